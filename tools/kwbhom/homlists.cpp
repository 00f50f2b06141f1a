// The object-name list records ("CII ", "CX2 ") that the stand-in writes
// behind a record, and the lists that follow each CHPID's "CPI " in a get
// with lists: its partitions with their link values ("CHI "), its coupling
// partner, and the devices of the coupling-facility unit it is connected
// to ("COI ", "DCU "). The store is indexed once per reply, not once per
// CHPID, so a UPKO of thousands of CHPIDs answers in one pass.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "hi/rhtrans.h"
#include "homserver.h"
#include "homwire.h"

namespace homlists {
namespace {

using namespace homwire;

constexpr uint32_t ID_WIDTH = 8;
constexpr uint32_t LISTED = 4; // entries a list record has room for at least
constexpr uint32_t ENTRY = 12, ENTRY_NR = 8;
constexpr uint32_t CII_CODE = 8, CII_COUNT = 12, CII_ENTRIES = 16;
constexpr uint32_t CX2_CODE = 8, CX2_PROC = 12, CX2_PATH_CODE = 24, CX2_CSS = 36, CX2_COUNT = 128, CX2_ENTRIES = 132;
// Host layouts, local form.
constexpr uint32_t CPI_CHPID = 8, CPI_PROC = 12, CPI_CSS = 108, CPI_KEYED = 112;
// The stand-in's own fields behind the host's: the partner's processor,
// CSS and CHPID + 1 (0: none).
constexpr uint32_t CPI_PARTNER_PROC = 240, CPI_PARTNER_CSS = 248, CPI_PARTNER_CHPID = 252, CPI_PARTNERED = 256;
constexpr uint32_t CHI_CHPID = 8, CHI_PROC = 12, CHI_PART = 20, CHI_TYPE = 28, CHI_CSS = 32, CHI_KEYED = 36;
constexpr uint32_t COI_CHPID = 8, COI_PROC = 12, COI_CU = 20, COI_CSS = 36, COI_KEYED = 40;
constexpr uint32_t DCU_DEVICE = 8, DCU_CU = 12, DCU_KEYED = 16;
constexpr uint32_t CUI_SIZE = 124;
constexpr uint8_t CF_YES = 'Y';

// Reserves room for at least LISTED entries, so a short list still gives a record of fixed minimum
// size: two "CX2 " entries take 132 + 4 * 12 = 180 bytes, five take 192. The caller writes the
// true count itself.
HomRecord listRecord(const char* type, uint32_t entriesAt, size_t count)
{
    const auto size = entriesAt + ENTRY * static_cast<uint32_t>(std::max<size_t>(count, LISTED));
    return blankRecord(type, size);
}

HomChpidId chpidAt(const HomRecord& r, uint32_t procAt, uint32_t cssAt, uint32_t chpidAt)
{
    return {trimmedText(r.data() + procAt, ID_WIDTH), numberAt(r, cssAt), numberAt(r, chpidAt)};
}

// `keyed` is the end of the last field the caller will read, so a record that passes can be read
// up to there. The size is tested first, which keeps the type comparison inside the record.
bool isRecord(const HomRecord& r, const char* type, uint32_t keyed)
{
    return r.size() >= keyed && std::memcmp(r.data(), type, 4) == 0;
}

// A unit that the UPKO does not define, or whose record is too short, counts as no coupling unit,
// so its devices are left out of the lists.
bool isCouplingUnit(HomUpko& upko, uint32_t cu)
{
    RHKey key;
    RHKey_cu(key, cu);
    const auto& units = upko.families["CUI "];
    const auto found = units.find(hostKey(key));
    // The conversion gets only a pointer and no length, so the size has to be checked here.
    if (found == units.end() || found->second.size() < CUI_SIZE)
        return false;
    LHCUI lh{};
    rh2lh_CUI(found->second.data(), &lh);
    return lh.eCFFlag == CF_YES;
}

// What the lists of the CHPIDs name, by CHPID.
struct Index {
    // Entries stand in the order in which indexOf meets the records of the family.
    std::map<HomChpidId, std::vector<HomListEntry>> partitions;
    std::map<HomChpidId, std::vector<uint32_t>> devices;
};

// Of the CHPIDs wanted only, as a reply names a few of many.
Index indexOf(HomUpko& upko, const std::set<HomChpidId>& wanted)
{
    Index index;
    for (const auto& [key, chi] : upko.families["CHI "]) {
        if (!isRecord(chi, "CHI ", CHI_KEYED))
            continue;
        const HomChpidId id = chpidAt(chi, CHI_PROC, CHI_CSS, CHI_CHPID);
        if (wanted.count(id) != 0)
            index.partitions[id].push_back({trimmedText(chi.data() + CHI_PART, ID_WIDTH), numberAt(chi, CHI_TYPE)});
    }
    // Devices are grouped by unit first, so that each "COI " record below finds its devices by one
    // lookup instead of another pass over the links.
    std::map<uint32_t, std::vector<uint32_t>> unitDevices;
    for (const auto& [key, link] : upko.families["DCU "])
        if (isRecord(link, "DCU ", DCU_KEYED))
            unitDevices[numberAt(link, DCU_CU)].push_back(numberAt(link, DCU_DEVICE));
    // Each unit is converted and tested once here, however many CHPIDs connect to it. A unit
    // without devices never gets in, as it would add nothing to a list.
    std::set<uint32_t> coupling;
    for (const auto& [cu, devices] : unitDevices)
        if (isCouplingUnit(upko, cu))
            coupling.insert(cu);
    for (const auto& [key, coi] : upko.families["COI "])
        if (isRecord(coi, "COI ", COI_KEYED) && coupling.count(numberAt(coi, COI_CU)) != 0 &&
            wanted.count(chpidAt(coi, COI_PROC, COI_CSS, COI_CHPID)) != 0) {
            // Appends, as a CHPID may be connected to several coupling units: with devices 1, 2 on
            // one and 3 on the other its list becomes 1, 2, 3. Nothing is sorted or merged.
            auto& devices = index.devices[chpidAt(coi, COI_PROC, COI_CSS, COI_CHPID)];
            // The unit is in `coupling`, which was filled from the keys of this map, so the lookup
            // finds an entry and adds none.
            const auto& more = unitDevices[numberAt(coi, COI_CU)];
            devices.insert(devices.end(), more.begin(), more.end());
        }
    return index;
}

HomRecord cx2(uint32_t code, const std::string& proc, uint32_t css, const std::vector<HomListEntry>& entries)
{
    HomRecord r = listRecord("CX2 ", CX2_ENTRIES, entries.size());
    le_put32(r.data() + CX2_CODE, code);
    putText(r, CX2_PROC, ID_WIDTH, proc);
    le_put32(r.data() + CX2_PATH_CODE, HRB_CSS);
    le_put32(r.data() + CX2_CSS, css);
    // The count is the number of real entries, not the room: one entry gives 1 here although
    // listRecord made room for four.
    le_put32(r.data() + CX2_COUNT, static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        // A name longer than eight bytes is cut so that it cannot run into the number behind it; a
        // shorter one leaves the rest of the field as blankRecord made it.
        std::memcpy(r.data() + CX2_ENTRIES + i * ENTRY, entries[i].name.data(),
                    std::min<size_t>(entries[i].name.size(), ID_WIDTH));
        le_put32(r.data() + CX2_ENTRIES + i * ENTRY + ENTRY_NR, entries[i].number);
    }
    return r;
}

HomRecord cii(uint32_t code, const std::vector<uint32_t>& numbers)
{
    HomRecord r = listRecord("CII ", CII_ENTRIES, numbers.size());
    le_put32(r.data() + CII_CODE, code);
    le_put32(r.data() + CII_COUNT, static_cast<uint32_t>(numbers.size()));
    // Only the number of an entry is filled, at its offset 8; the name part in front of it stays
    // as blankRecord made it.
    for (size_t i = 0; i < numbers.size(); ++i)
        le_put32(r.data() + CII_ENTRIES + i * ENTRY + ENTRY_NR, numbers[i]);
    return r;
}

void setPartner(HomRecord& cpi, const HomChpidId* partner)
{
    // A record as the host lays it out ends before the partner fields. It is grown once, and the
    // length it carries at 4 must follow its new size; a record that is long enough keeps both.
    if (cpi.size() < CPI_PARTNERED) {
        cpi.resize(CPI_PARTNERED, 0);
        le_put32(cpi.data() + 4, CPI_PARTNERED);
    }
    putText(cpi, CPI_PARTNER_PROC, ID_WIDTH, partner ? std::get<0>(*partner) : "");
    le_put32(cpi.data() + CPI_PARTNER_CSS, partner ? std::get<1>(*partner) : 0);
    // CHPID 0 is a valid partner, so the number is kept one higher: CHPID 00 is stored as 1 and 1F
    // as 20, while 0 means no partner. A null partner clears all three fields.
    le_put32(cpi.data() + CPI_PARTNER_CHPID, partner ? std::get<2>(*partner) + 1 : 0);
}

void answer(HomUpko& upko, const std::vector<const HomRecord*>& cpis, std::vector<HomRecord>& out)
{
    // All wanted CHPIDs are collected before indexOf runs, which lets one pass over the store
    // serve the whole reply.
    std::set<HomChpidId> wanted;
    for (const HomRecord* cpi : cpis)
        if (cpi->size() >= CPI_KEYED)
            wanted.insert(chpidAt(*cpi, CPI_PROC, CPI_CSS, CPI_CHPID));
    const Index index = indexOf(upko, wanted);
    for (const HomRecord* cpi : cpis) {
        out.push_back(*cpi);
        // A record too short to name its CHPID is still answered itself, but without lists.
        if (cpi->size() < CPI_KEYED)
            continue;
        const HomChpidId id = chpidAt(*cpi, CPI_PROC, CPI_CSS, CPI_CHPID);
        if (const auto parts = index.partitions.find(id); parts != index.partitions.end())
            out.push_back(cx2(HRB_PART, std::get<0>(id), std::get<1>(id), parts->second));
        if (cpi->size() >= CPI_PARTNERED && numberAt(*cpi, CPI_PARTNER_CHPID) != 0) {
            const HomChpidId partner = chpidAt(*cpi, CPI_PARTNER_PROC, CPI_PARTNER_CSS, CPI_PARTNER_CHPID);
            // The partner goes out as a single entry without a name, under the partner's own
            // processor and CSS; the 1 that setPartner added is taken off again.
            out.push_back(cx2(HRB_CHPID, std::get<0>(partner), std::get<1>(partner), {{"", std::get<2>(partner) - 1}}));
        }
        if (const auto devices = index.devices.find(id); devices != index.devices.end())
            out.push_back(cii(HRB_DEV, devices->second));
    }
}

} // namespace
} // namespace homlists

HomRecord homwire::cx2Record(uint32_t code, const std::string& proc, uint32_t css,
                             const std::vector<HomListEntry>& entries)
{
    return homlists::cx2(code, proc, css, entries);
}

HomRecord homwire::ciiRecord(uint32_t code, const std::vector<uint32_t>& numbers)
{
    return homlists::cii(code, numbers);
}

void homSetCouplingPartner(HomRecord& cpi, const HomChpidId* partner)
{
    homlists::setPartner(cpi, partner);
}

void homAnswerChpidsWithLists(HomUpko& upko, const std::vector<const HomRecord*>& cpis, std::vector<HomRecord>& out)
{
    homlists::answer(upko, cpis, out);
}
