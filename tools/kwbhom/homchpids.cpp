// The CHPIDs of the UPKO in their partition lists and beyond: the
// CHPID-partition links ("CHI ") connected, disconnected and read one by
// one, or set as whole lists of one or more CHPIDs; the CHPIDs a change of
// type or mode affects, and the change itself; the CHPIDs an aggregation
// affects, and the aggregation, which moves the sources' control-unit
// connections to the target; and the change of a CHPID's link-address
// format, which rewrites the link address of each of its control-unit
// connections; the plain update of CHPIDs; and the range add, which makes
// the CHPIDs that its one "CPI " record and count describe, numbers and
// PCHIDs counting up (an absent PCHID, 0xFFFF, stays), and answers all
// their records.
// Whatever the request names is checked before the store changes; a
// refused request leaves it as it was.
#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "homlinks.h"
#include "homserver.h"
#include "homwire.h"

using namespace homwire;

namespace {

constexpr uint32_t QUAL_TYPE_MODE = 87;
constexpr uint32_t QUAL_AGGREGATE = 98;
constexpr uint32_t QUAL_TWO_BYTE_LA = 109;
constexpr uint32_t QUAL_ONE_BYTE_LA = 110;
constexpr uint32_t QUAL_CHI_RANGE = 119;
constexpr uint32_t ID_WIDTH = 8;

// Host layouts, local form.
constexpr uint32_t CHI_CHPID = 8, CHI_PROC = 12, CHI_PART = 20, CHI_CSS = 32, CHI_KEYED = 36;
constexpr uint32_t CPI_CHPID = 8, CPI_PROC = 12, CPI_TYPE = 20, CPI_MODE = 24, CPI_CSS = 108, CPI_KEYED = 112;
constexpr uint32_t CPI_SIZE = 240;
constexpr uint32_t CPI_PCHID_FLAG = 31, CPI_PCHID = 88, CPI_NEW_CHPID = 68;
constexpr uint32_t LAST_CHPID = 0xFF, NO_PCHID = 0xFFFF;
constexpr uint32_t CPI_MASK = 101;
constexpr uint32_t MODE_SPANNED = 4;
constexpr uint32_t CSS_COUNT = 8;
constexpr uint32_t CPI_DYNAMIC_SWITCH_GIVEN = 28, CPI_DYNAMIC_SWITCH = 32;
constexpr uint32_t COI_CHPID = 8, COI_PROC = 12, COI_CU = 20, COI_CSS = 36, COI_KEYED = 40;
constexpr uint32_t COI_LINK_ADDRESS = 24, COI_LINK_ADDRESS_GIVEN = 32, COI_TWO_BYTE = 33;
constexpr uint32_t SWI_ADDRESS_GIVEN = 70, SWI_ADDRESS = 80;
constexpr uint32_t CX2_COUNT = 128, CX2_ENTRIES = 132;
constexpr uint32_t CX2_ENTRY = 12, CX2_ENTRY_NR = 8;

std::string idAt(const HomRecord& r, uint32_t at)
{
    return trimmedText(r.data() + at, ID_WIDTH);
}
bool isRecord(const HomRecord& r, const char* type, uint32_t keyed)
{
    return r.size() >= keyed && std::memcmp(r.data(), type, 4) == 0;
}

std::string pathName(const uint8_t* hrb, uint32_t field, uint32_t entry)
{
    return trimmedText(hrb + field + entry * HRB_ENTRY_SIZE + HRB_PATH_NAME, HRB_NAME_LEN);
}
uint32_t pathNumber(const uint8_t* hrb, uint32_t field, uint32_t entry)
{
    return hrb32(hrb, field + entry * HRB_ENTRY_SIZE + HRB_PATH_NR);
}
// The CHPID the request block names.
HomChpidId chpidNamed(const uint8_t* hrb)
{
    return {pathName(hrb, HRB_OBJ_PATH, 0), pathNumber(hrb, HRB_OBJ_PATH, 1), hrb32(hrb, HRB_OBJ_NR)};
}
HomChpidId chpidOfCPI(const HomRecord& cpi)
{
    return {idAt(cpi, CPI_PROC), numberAt(cpi, CPI_CSS), numberAt(cpi, CPI_CHPID)};
}

HomRecord* storedChpid(HomUpko& upko, const HomChpidId& id)
{
    for (auto& [key, cpi] : upko.families["CPI "])
        if (cpi.size() >= CPI_KEYED && chpidOfCPI(cpi) == id)
            return &cpi;
    return nullptr;
}

std::string chpidText(const HomChpidId& id)
{
    return line("CHPID %02X of CSS %u", std::get<2>(id), std::get<1>(id)) + " of " + std::get<0>(id);
}

// A list record ("CX2 ") of CHPIDs of one processor and CSS, local form.
HomRecord chpidList(const std::string& proc, uint32_t css, const std::vector<uint32_t>& ids)
{
    std::vector<HomListEntry> entries;
    for (uint32_t id : ids)
        entries.push_back({"", id});
    return cx2Record(HRB_CHPID, proc, css, entries);
}

// The CHPIDs of a list record; false when its count runs past the record.
bool idsOfList(const HomRecord& cx2, std::vector<uint32_t>& ids)
{
    if (!isRecord(cx2, "CX2 ", CX2_ENTRIES))
        return false;
    const uint32_t count = numberAt(cx2, CX2_COUNT);
    if (count > (cx2.size() - CX2_ENTRIES) / CX2_ENTRY)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        ids.push_back(numberAt(cx2, CX2_ENTRIES + i * CX2_ENTRY + CX2_ENTRY_NR));
    return true;
}

// Works on a copy of the UPKO, kept only when the answer is a success.
template <typename Work> HomReply onTrial(HomServer& server, Work work)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    HomUpko trial = *upko;
    HomReply reply = work(trial);
    if (reply.returnCode == HOM_OK)
        *upko = std::move(trial);
    return reply;
}

// A CHPID-partition link named by the request block: the CHPID, the
// partition as its second object.
std::string linkKeyNamed(const uint8_t* hrb)
{
    RHKey key;
    const HomChpidId chpid = chpidNamed(hrb);
    RHKey_chpidPart(key, std::get<0>(chpid).c_str(), std::get<2>(chpid), std::get<1>(chpid),
                    trimmedText(hrb + HRB_SOBJ_NAME, HRB_NAME_LEN).c_str());
    return hostKey(key);
}

bool namesPartition(const HomRequest& request)
{
    return hrb32(request.hrb, HRB_SOBJ_CODE) == HRB_PART;
}

// Port connections of CHPIDs are not served here.
HomReply notAPartition()
{
    return HomReply::failed(HOM_FAILED, "the second object of a CHPID connection must be a partition");
}

HomReply connectPartition(HomServer& server, const HomRequest& request)
{
    if (!namesPartition(request))
        return notAPartition();
    return onTrial(server, [&](HomUpko& upko) {
        if (request.records.size() != 1 || !isRecord(request.records[0], "CHI ", CHI_KEYED))
            return HomReply::failed(HOM_BAD_INPUT, "a partition connection needs one \"CHI \" record");
        const HomRecord& chi = request.records[0];
        const HomChpidId chpid{idAt(chi, CHI_PROC), numberAt(chi, CHI_CSS), numberAt(chi, CHI_CHPID)};
        if (!storedChpid(upko, chpid))
            return HomReply::failed(HOM_FAILED, chpidText(chpid) + " is not defined");
        auto& links = upko.families["CHI "];
        const std::string key = recordKey(chi);
        if (links.count(key) != 0)
            return HomReply::failed(HOM_FAILED,
                                    chpidText(chpid) + " is connected to " + idAt(chi, CHI_PART) + " already");
        links[key] = chi;
        HomReply reply;
        reply.records.push_back(chi);
        return reply;
    });
}

HomReply disconnectPartition(HomServer& server, const HomRequest& request)
{
    if (!namesPartition(request))
        return notAPartition();
    return onTrial(server, [&](HomUpko& upko) {
        if (upko.families["CHI "].erase(linkKeyNamed(request.hrb)) == 0)
            return HomReply::failed(HOM_FAILED, chpidText(chpidNamed(request.hrb)) + " is not connected to " +
                                                    trimmedText(request.hrb + HRB_SOBJ_NAME, HRB_NAME_LEN));
        return HomReply();
    });
}

HomReply getPartitionLink(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const auto& links = upko->families["CHI "];
    const auto found = links.find(linkKeyNamed(request.hrb));
    if (found == links.end())
        return HomReply::failed(HOM_FAILED, "the CHI record is not defined");
    HomReply reply;
    reply.records.push_back(found->second);
    return reply;
}

// The lists of the CHPIDs the records name (and those of the CX2 list,
// which get the first CHPID's lists) replaced by the records, in the
// request's CSS and the CSSs of the records; a record without a partition
// only empties its CHPID's lists.
HomReply setPartitionLists(HomServer& server, const HomRequest& request)
{
    return onTrial(server, [&](HomUpko& upko) {
        std::vector<HomRecord> chis;
        std::vector<uint32_t> listed;
        for (const HomRecord& r : request.records) {
            if (isRecord(r, "CHI ", CHI_KEYED))
                chis.push_back(r);
            else if (!idsOfList(r, listed))
                return HomReply::failed(HOM_BAD_INPUT, "a partition list holds only \"CHI \" records and a list");
        }
        if (chis.empty())
            return HomReply::failed(HOM_BAD_INPUT, "a partition list needs a \"CHI \" record");
        const std::string proc = idAt(chis[0], CHI_PROC);
        const uint32_t first = numberAt(chis[0], CHI_CHPID);
        std::set<uint32_t> chpids(listed.begin(), listed.end());
        std::set<uint32_t> csss{pathNumber(request.hrb, HRB_OBJ_PATH, 1)};
        for (const HomRecord& chi : chis) {
            if (idAt(chi, CHI_PROC) != proc)
                return HomReply::failed(HOM_BAD_INPUT, "the records of a partition list name two processors");
            chpids.insert(numberAt(chi, CHI_CHPID));
            csss.insert(numberAt(chi, CHI_CSS));
        }
        // A spanned CHPID's lists are those of its instances in every CSS
        // of its mask.
        if (const HomRecord* cpi = storedChpid(upko, chpidNamed(request.hrb));
            cpi && numberAt(*cpi, CPI_MODE) == MODE_SPANNED)
            for (uint32_t css = 0; css < CSS_COUNT; ++css)
                if (((*cpi)[CPI_MASK] & (0x80u >> css)) != 0)
                    csss.insert(css);
        auto& links = upko.families["CHI "];
        std::erase_if(links, [&](const auto& entry) {
            const HomRecord& chi = entry.second;
            return chi.size() >= CHI_KEYED && idAt(chi, CHI_PROC) == proc && chpids.count(numberAt(chi, CHI_CHPID)) &&
                   csss.count(numberAt(chi, CHI_CSS));
        });
        HomReply reply;
        for (const HomRecord& chi : chis) {
            if (idAt(chi, CHI_PART).empty())
                continue;
            std::vector<uint32_t> owners{numberAt(chi, CHI_CHPID)};
            if (owners[0] == first)
                owners.insert(owners.end(), listed.begin(), listed.end());
            for (uint32_t owner : owners) {
                HomRecord kept = chi;
                le_put32(kept.data() + CHI_CHPID, owner);
                links[recordKey(kept)] = kept;
                reply.records.push_back(kept);
            }
        }
        return reply;
    });
}

// The CPI record sent, as the change would leave it, then those of the
// CHPIDs the seeded table names under the new type and mode.
HomReply queryTypeChange(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    if (request.records.size() != 1 || !isRecord(request.records[0], "CPI ", CPI_KEYED))
        return HomReply::failed(HOM_BAD_INPUT, "a type change needs one \"CPI \" record");
    const HomRecord& changed = request.records[0];
    if (!storedChpid(*upko, chpidOfCPI(changed)))
        return HomReply::failed(HOM_FAILED, chpidText(chpidOfCPI(changed)) + " is not defined");
    HomReply reply;
    reply.records.push_back(changed);
    const auto seeded = server.settings().typeChangeAffects.find(chpidOfCPI(changed));
    if (seeded == server.settings().typeChangeAffects.end())
        return reply;
    for (const HomChpidId& id : seeded->second) {
        const HomRecord* other = storedChpid(*upko, id);
        if (!other)
            return HomReply::failed(HOM_FAILED, chpidText(id) + " is not defined");
        HomRecord affected = *other;
        affected.resize(std::max<size_t>(affected.size(), CPI_SIZE), 0);
        le_put32(affected.data() + 4, static_cast<uint32_t>(affected.size()));
        le_put32(affected.data() + CPI_TYPE, numberAt(changed, CPI_TYPE));
        le_put32(affected.data() + CPI_MODE, numberAt(changed, CPI_MODE));
        reply.records.push_back(affected);
    }
    return reply;
}

// Each CPI record sent replaces the CHPID's.
HomReply applyTypeChange(HomServer& server, const HomRequest& request)
{
    return onTrial(server, [&](HomUpko& upko) {
        if (request.records.empty())
            return HomReply::failed(HOM_BAD_INPUT, "a type change needs \"CPI \" records");
        for (const HomRecord& cpi : request.records) {
            if (!isRecord(cpi, "CPI ", CPI_KEYED))
                return HomReply::failed(HOM_BAD_INPUT, "a type change holds only \"CPI \" records");
            HomRecord* kept = storedChpid(upko, chpidOfCPI(cpi));
            if (!kept)
                return HomReply::failed(HOM_FAILED, chpidText(chpidOfCPI(cpi)) + " is not defined");
            *kept = cpi;
        }
        HomReply reply;
        reply.records = request.records;
        return reply;
    });
}

// The CHPIDs an aggregation onto the target affects: the seeded table's,
// else the sources.
std::vector<uint32_t> affectedByAggregation(HomServer& server, const HomChpidId& target,
                                            const std::vector<uint32_t>& sources)
{
    const auto seeded = server.settings().aggregationAffects.find(target);
    if (seeded == server.settings().aggregationAffects.end())
        return sources;
    std::vector<uint32_t> ids;
    for (const HomChpidId& id : seeded->second)
        ids.push_back(std::get<2>(id));
    return ids;
}

HomReply queryAggregation(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    std::vector<uint32_t> sources;
    if (request.records.size() != 2 || !isRecord(request.records[0], "CPI ", CPI_KEYED) ||
        !idsOfList(request.records[1], sources))
        return HomReply::failed(HOM_BAD_INPUT, "an aggregation query needs a \"CPI \" record and a list");
    const HomChpidId target = chpidOfCPI(request.records[0]);
    if (!storedChpid(*upko, target))
        return HomReply::failed(HOM_FAILED, chpidText(target) + " is not defined");
    HomReply reply;
    reply.records = request.records;
    reply.records.push_back(
        chpidList(std::get<0>(target), std::get<1>(target), affectedByAggregation(server, target, sources)));
    return reply;
}

// The sources' control-unit connections move to the target; the answer
// holds the target's record and its connections as they now are.
HomReply aggregate(HomServer& server, const HomRequest& request)
{
    return onTrial(server, [&](HomUpko& upko) {
        std::vector<uint32_t> sources;
        if (request.records.size() != 1 || !idsOfList(request.records[0], sources))
            return HomReply::failed(HOM_BAD_INPUT, "an aggregation needs a list of CHPIDs");
        const HomChpidId target = chpidNamed(request.hrb);
        const HomRecord* targetRecord = storedChpid(upko, target);
        if (!targetRecord)
            return HomReply::failed(HOM_FAILED, chpidText(target) + " is not defined");
        HomReply reply;
        reply.records.push_back(*targetRecord);
        auto& cois = upko.families["COI "];
        std::vector<HomRecord> moved;
        std::erase_if(cois, [&](const auto& entry) {
            const HomRecord& coi = entry.second;
            const bool source = coi.size() >= COI_KEYED && idAt(coi, COI_PROC) == std::get<0>(target) &&
                                numberAt(coi, COI_CSS) == std::get<1>(target) &&
                                std::find(sources.begin(), sources.end(), numberAt(coi, COI_CHPID)) != sources.end();
            if (source)
                moved.push_back(coi);
            return source;
        });
        for (HomRecord& coi : moved) {
            le_put32(coi.data() + COI_CHPID, std::get<2>(target));
            cois.emplace(recordKey(coi), coi);
        }
        for (const auto& [key, coi] : cois)
            if (coi.size() >= COI_KEYED && idAt(coi, COI_PROC) == std::get<0>(target) &&
                numberAt(coi, COI_CSS) == std::get<1>(target) && numberAt(coi, COI_CHPID) == std::get<2>(target))
                reply.records.push_back(coi);
        return reply;
    });
}

// The address of the switch the CHPID enters (its dynamic switch), when
// both are given.
std::optional<uint32_t> entrySwitchAddress(HomUpko& upko, const HomRecord& cpi)
{
    if (cpi.size() < CPI_DYNAMIC_SWITCH + 4 || cpi[CPI_DYNAMIC_SWITCH_GIVEN] != 'Y')
        return std::nullopt;
    RHKey key;
    RHKey_switch(key, numberAt(cpi, CPI_DYNAMIC_SWITCH));
    const auto& switches = upko.families["SWI "];
    const auto found = switches.find(hostKey(key));
    if (found == switches.end() || found->second.size() < SWI_ADDRESS + 4 || found->second[SWI_ADDRESS_GIVEN] != 'Y')
        return std::nullopt;
    return numberAt(found->second, SWI_ADDRESS) & 0xFFu;
}

// The CHPID's record and its control-unit connections sent back under the
// format's qualifier, each connection with a link address in the new form:
// two bytes put the address of the switch the CHPID enters before the
// port, one byte keeps the port, which reaches only that switch's own
// ports. A connection the form cannot address refuses the whole change.
HomReply changeLinkAddressFormat(HomServer& server, const HomRequest& request)
{
    const bool twoByte = hrb32(request.hrb, HRB_QUAL + HRB_QUAL_CODE) == QUAL_TWO_BYTE_LA;
    return onTrial(server, [&](HomUpko& upko) {
        if (request.records.size() != 1 || !isRecord(request.records[0], "CPI ", CPI_KEYED))
            return HomReply::failed(HOM_BAD_INPUT, "a link-address format change needs one \"CPI \" record");
        const HomChpidId id = chpidOfCPI(request.records[0]);
        const HomRecord* kept = storedChpid(upko, id);
        if (!kept)
            return HomReply::failed(HOM_FAILED, chpidText(id) + " is not defined");
        const std::optional<uint32_t> switchAddress = entrySwitchAddress(upko, *kept);
        HomReply reply;
        reply.records.push_back(*kept);
        for (auto& [key, coi] : upko.families["COI "]) {
            if (!isRecord(coi, "COI ", COI_KEYED) || idAt(coi, COI_PROC) != std::get<0>(id) ||
                numberAt(coi, COI_CSS) != std::get<1>(id) || numberAt(coi, COI_CHPID) != std::get<2>(id))
                continue;
            if (coi[COI_LINK_ADDRESS_GIVEN] == 'Y' && (coi[COI_TWO_BYTE] == 'Y') != twoByte) {
                const uint32_t address = numberAt(coi, COI_LINK_ADDRESS);
                const uint32_t cu = numberAt(coi, COI_CU);
                if (twoByte && !switchAddress)
                    return HomReply::failed(HOM_FAILED, chpidText(id) + " enters no switch with an address");
                if (!twoByte && switchAddress && address >> 8 != *switchAddress)
                    return HomReply::failed(
                        HOM_FAILED,
                        line("link address %04X of control unit %04X lies behind another switch", address, cu));
                le_put32(coi.data() + COI_LINK_ADDRESS,
                         twoByte ? *switchAddress << 8 | (address & 0xFFu) : address & 0xFFu);
                coi[COI_TWO_BYTE] = twoByte ? 'Y' : 'N';
            }
            reply.records.push_back(coi);
        }
        return reply;
    });
}

HomReply addChpidRange(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    if (request.records.size() != 1 || !isRecord(request.records[0], "CPI ", CPI_KEYED))
        return HomReply::failed(HOM_BAD_INPUT, "a range of CHPIDs is added with one \"CPI \" record");
    const HomRecord& first = request.records[0];
    const uint32_t count = std::max(1u, hrb32(request.hrb, HRB_OBJ_COUNT));
    const uint32_t chpid = numberAt(first, CPI_CHPID);
    if (chpid > LAST_CHPID || count - 1 > LAST_CHPID - chpid)
        return HomReply::failed(HOM_FAILED, line("a range of %u CHPIDs from %02X passes CHPID FF", count, chpid));
    const uint32_t pchid = numberAt(first, CPI_PCHID);
    const bool counting = first[CPI_PCHID_FLAG] == 'Y' && pchid != NO_PCHID;
    std::vector<HomRecord> made;
    for (uint32_t k = 0; k < count; ++k) {
        HomRecord r = first;
        le_put32(r.data() + CPI_CHPID, chpid + k);
        if (counting)
            le_put32(r.data() + CPI_PCHID, pchid + k);
        made.push_back(std::move(r));
    }
    HomReply reply = homStoreRange(*upko, "CPI ", made, true);
    if (reply.returnCode == HOM_OK)
        reply.records = std::move(made);
    return reply;
}

// A CHPID update of one or more "CPI " records: each kept in place of the
// stored one, under the new number it names when that differs, all checked
// before the first is kept, and answered.
HomReply updateChpids(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    if (request.records.empty())
        return HomReply::failed(HOM_BAD_INPUT, "a CHPID update needs \"CPI \" records");
    auto& family = upko->families["CPI "];
    std::vector<std::pair<std::string, HomRecord>> kept;
    std::vector<std::string> replaced;
    for (const HomRecord& sent : request.records) {
        if (!isRecord(sent, "CPI ", CPI_KEYED))
            return HomReply::failed(HOM_BAD_INPUT, "a CHPID update holds only \"CPI \" records");
        HomRecord record = sent;
        const HomChpidId id = chpidOfCPI(record);
        const auto stored = std::find_if(family.begin(), family.end(), [&id](const auto& entry) {
            return entry.second.size() >= CPI_KEYED && chpidOfCPI(entry.second) == id;
        });
        if (stored == family.end())
            return HomReply::failed(HOM_FAILED, chpidText(id) + " is not defined");
        const uint32_t renumbered = numberAt(record, CPI_NEW_CHPID);
        if (renumbered != std::get<2>(id)) {
            if (renumbered > LAST_CHPID || storedChpid(*upko, {std::get<0>(id), std::get<1>(id), renumbered}))
                return HomReply::failed(HOM_FAILED,
                                        line("CHPID %02X cannot be renumbered to %02X", std::get<2>(id), renumbered));
            le_put32(record.data() + CPI_CHPID, renumbered);
        }
        std::string key, error;
        if (!HomStore::keyOf(record.data(), static_cast<uint32_t>(record.size()), key, error))
            return HomReply::failed(HOM_BAD_INPUT, error);
        replaced.push_back(stored->first);
        kept.emplace_back(std::move(key), std::move(record));
    }
    HomReply reply;
    for (const std::string& key : replaced)
        family.erase(key);
    for (auto& [key, record] : kept) {
        reply.records.push_back(record);
        family[key] = std::move(record);
    }
    return reply;
}

} // namespace

void homAddChpidRoutes(HomServer& server)
{
    server.route({HRB_ADD, HRB_CHPID, {}, 1u, {}, addChpidRange});
    server.route({HRB_CONNECT, HRB_CHPID, {}, {}, {}, connectPartition});
    server.route({HRB_DISCONNECT, HRB_CHPID, {}, {}, {}, disconnectPartition});
    server.route({HRB_GETLINK, HRB_CHPID, {}, {}, {}, getPartitionLink});
    server.route({HRB_SET, HRB_CHPID, QUAL_CHI_RANGE, {}, {}, setPartitionLists});
    server.route({HRB_QUERY, HRB_CHPID, {}, {}, {}, queryTypeChange});
    server.route({HRB_SET, HRB_CHPID, QUAL_TYPE_MODE, {}, {}, applyTypeChange});
    server.route({HRB_QUERY, HRB_CHPID, QUAL_AGGREGATE, {}, {}, queryAggregation});
    server.route({HRB_SET, HRB_CHPID, QUAL_AGGREGATE, {}, {}, aggregate});
    // Registered before the link-address formats, whose qualified routes
    // are then tried first.
    server.route({HRB_UPDATE, HRB_CHPID, {}, {}, {}, updateChpids});
    for (uint32_t qualifier : {QUAL_TWO_BYTE_LA, QUAL_ONE_BYTE_LA})
        server.route({HRB_UPDATE, HRB_CHPID, qualifier, {}, {}, changeLinkAddressFormat});
}
