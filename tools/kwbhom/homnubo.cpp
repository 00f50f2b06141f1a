// The discovery of the stand-in host: DISCOVER answers the controllers of
// the fabric ("DNLI"), PROPOSE a controller's proposal area (an "LSHI",
// then an "LSRI" and an "LSCI" per logical subsystem, then the records of
// the proposed control units and devices), RECALC_PROPOSE the area again
// after the workstation's changes in the copy it sends back, and TERMNUBO
// ends the session. The proposal of each controller is kept while the
// change is open; a commit makes the accepted control units and devices,
// a backout drops them. Every area the workstation sends is read through
// its own lengths and counts before any field of it is used.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "hi/rhtrans.h"
#include "homfabric.h"
#include "homserver.h"
#include "homwire.h"
#include "objs/lebytes.h"

using namespace homwire;

namespace homnubo {
namespace {

// Codes that a RECALC_PROPOSE request carries among its qualifiers; they decide whether the
// changes to units, to device ranges or to both are taken from the area.
constexpr uint32_t RECALC_CU = 130;
constexpr uint32_t RECALC_DEVICES = 131;
constexpr uint32_t REASON_NOTHING = 3;

constexpr uint32_t NDRI_SCOPES = 12;
constexpr uint32_t NDRI_CU = 16;
constexpr uint32_t PNDI_INDEX = 12;
constexpr uint32_t PNDI_FULL = 16;

constexpr uint32_t DNLI_SIZE = 128;
// Node descriptor fields: type, model, manufacturer, plant, sequence.
constexpr uint32_t DNLI_DESCRIPTOR = 16;
constexpr uint32_t DNLI_NEW = 52;
// In the order type, model, manufacturer, plant, sequence: 6 + 3 + 3 + 2 + 12 gives the 26 bytes
// of DESCRIPTOR_SIZE, and the two must stay in step.
constexpr uint32_t DESCRIPTOR_WIDTHS[] = {6, 3, 3, 2, 12};
constexpr uint32_t DESCRIPTOR_SIZE = 26;

constexpr uint32_t LSHI_NLSS = 12;
constexpr uint32_t LSHI_LACCESS = 16;
constexpr uint32_t LSHI_NSWCONN = 24;
constexpr uint32_t LSHI_DESCRIPTOR = 32;
constexpr uint32_t LSHI_SWITCHES = 92;
constexpr uint32_t SWITCH_ENTRY = 8;

constexpr uint32_t LSRI_CUADD = 12;
constexpr uint32_t LSRI_NEW = 13;
constexpr uint32_t LSRI_CUID = 16;
// A new number is read from here, and only under CU_NEW_ID. LSRI_CUID is only written, so a change
// made there has no effect. Group and description, in contrast, are read back from the fields they
// were sent in.
constexpr uint32_t LSRI_CHG_ID = 18;
constexpr uint32_t LSRI_TYPE = 20;
constexpr uint32_t LSRI_CHG_TYPE = 33;
constexpr uint32_t LSRI_DESC = 46;
constexpr uint32_t LSRI_NDEV = 80;
constexpr uint32_t LSRI_TDEV = 82;
constexpr uint32_t LSRI_LACCESS = 84;
constexpr uint32_t LSRI_OACCESS = 92;
constexpr uint32_t LSRI_STATUS = 100;
constexpr uint32_t LSRI_FLAGS2 = 101;
constexpr uint32_t LSRI_RANGES = 120;
constexpr uint32_t RANGE_SIZE = 100;
constexpr uint8_t CU_NEW_ID = 0x80;
constexpr uint8_t CU_NEW_LPGRP = 0x20;
constexpr uint8_t CU_NEW_DESC = 0x10;

constexpr uint32_t RANGE_DEVICE = 0;
constexpr uint32_t RANGE_COUNT = 4;
constexpr uint32_t RANGE_CHG_COUNT = 6;
constexpr uint32_t RANGE_UA = 8;
constexpr uint32_t RANGE_TYPE = 12;
constexpr uint32_t RANGE_CHG_TYPE = 25;
constexpr uint32_t RANGE_PAV = 40;
constexpr uint32_t RANGE_DESC = 48;
constexpr uint32_t RANGE_OACCESS = 80;
constexpr uint32_t RANGE_STATUS = 88;
constexpr uint32_t RANGE_FLAGS2 = 89;
constexpr uint8_t DV_NEW_RNG = 0x80;
constexpr uint8_t DV_NEW_OSGRP = 0x20;
constexpr uint8_t DV_NEW_DESC = 0x10;

constexpr uint32_t LSCI_NCSS = 8;
constexpr uint32_t LSCI_HEAD = 44;
// The fixed part, then eight connection entries of 12 bytes: 132 bytes, behind which the device
// list of the area begins.
constexpr uint32_t AREA_SIZE = 36 + 8 * 12;
constexpr uint32_t AREA_CONNECTIONS = 36;
constexpr uint32_t CONNECTION_SIZE = 12;
constexpr uint32_t DEVICE_ITEM = 6;
// Room behind the last area, so that every offset the workstation checks
// lies well inside the record.
constexpr uint32_t LSCI_TAIL = 4;

constexpr uint32_t CUI_SIZE = 124;
constexpr uint32_t DVI_SIZE = 140;
constexpr uint32_t ACCESS_WIDTH = 8;
constexpr uint32_t TEXT_WIDTH = 13;
constexpr uint32_t DESC_WIDTH = 32;
constexpr uint32_t SERIAL_WIDTH = 10;
// The host keeps whether the CU address was given in EBCDIC ('Y').
constexpr uint8_t CUADD_GIVEN = 0xE8;

// Pads on the left only: "123" at width 6 becomes "000123". A longer text comes back whole, and
// descriptorOf then cuts it at its right end.
std::string zeroPadded(const std::string& text, size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
}

// The node descriptor as the host writes it: 26 bytes.
std::string descriptorOf(const HomFabricController& c)
{
    const std::string parts[] = {zeroPadded(c.type, 6), c.model, c.manufacturer, c.plant, zeroPadded(c.sequence, 12)};
    std::string out;
    for (size_t k = 0; k < std::size(parts); ++k) {
        std::string part = parts[k];
        // Each part is blank-padded or cut to its exact width, so that the next one starts at its
        // fixed offset. Recalculation compares these bytes to find the controller again, hence any
        // change here must hold for both directions.
        part.resize(DESCRIPTOR_WIDTHS[k], ' ');
        out += part;
    }
    return out;
}

void putDescriptor(HomRecord& r, uint32_t at, const HomFabricController& c)
{
    const std::string d = descriptorOf(c);
    std::memcpy(r.data() + at, d.data(), DESCRIPTOR_SIZE);
}

// HOM_DELETED outweighs HOM_PROPOSE: a rejected unit or range keeps its propose bit, so it can
// still be accepted later, but counts as not proposed meanwhile.
bool proposed(uint8_t status)
{
    return (status & HOM_PROPOSE) != 0 && (status & HOM_DELETED) == 0;
}

// Stricter than `proposed`: the commit makes only what also carries HOM_ADDED.
bool accepted(uint8_t status)
{
    return proposed(status) && (status & HOM_ADDED) != 0;
}

std::string serialOf(const HomFabricController& c)
{
    std::string s = c.sequence;
    // Leading characters go and the last ten stay, so a twelve-character "000000012345" becomes
    // "0000012345".
    while (s.size() > SERIAL_WIDTH)
        s.erase(0, 1);
    return s;
}

// The channel subsystems that the controller's CHPIDs reach, in order.
std::vector<std::pair<std::string, uint32_t>> channelSubsystems(const HomFabricController& c)
{
    // Kept in the order of first appearance without duplicates. A list is searched instead of
    // sorting, as this order is also the order of the areas in the "LSCI" and of the attachments.
    std::vector<std::pair<std::string, uint32_t>> out;
    for (const HomFabricChpid& chpid : c.chpids)
        if (std::find(out.begin(), out.end(), std::make_pair(chpid.proc, chpid.css)) == out.end())
            out.emplace_back(chpid.proc, chpid.css);
    return out;
}

HomRecord lshi(const HomFabricController& c)
{
    HomRecord r = blankRecord("LSHI", LSHI_SWITCHES + SWITCH_ENTRY * static_cast<uint32_t>(c.switches.size()));
    // Must equal the number of "LSRI" and "LSCI" pairs that `area` appends, because readArea walks
    // the returned records by this count.
    le_put32(r.data() + LSHI_NLSS, static_cast<uint32_t>(c.lss.size()));
    // The header has one group field for the whole controller; it shows the access group of the
    // first subsystem, as the fabric has it, or an empty text when there is none.
    putText(r, LSHI_LACCESS, ACCESS_WIDTH, c.lss.empty() ? "" : c.lss.front().lpAccess);
    le_put32(r.data() + LSHI_NSWCONN, static_cast<uint32_t>(c.switches.size()));
    putDescriptor(r, LSHI_DESCRIPTOR, c);
    for (size_t k = 0; k < c.switches.size(); ++k) {
        uint8_t* entry = r.data() + LSHI_SWITCHES + k * SWITCH_ENTRY;
        entry[1] = static_cast<uint8_t>(c.switches[k].switchAddress);
        entry[2] = static_cast<uint8_t>(c.switches[k].port);
    }
    return r;
}

// The ranges of `lss` and of `state` run in parallel: firstProposal makes one state per fabric
// range in the same order, and both are read by the same index here. Address and type come from
// the fabric, count and decisions from the state.
HomRecord lsri(const HomFabricLss& lss, const HomProposedLss& state)
{
    const auto ranges = static_cast<uint32_t>(lss.ranges.size());
    HomRecord r = blankRecord("LSRI", LSRI_RANGES + RANGE_SIZE * ranges);
    r[LSRI_CUADD] = static_cast<uint8_t>(lss.cuadd);
    r[LSRI_NEW] = lss.exists ? 'N' : 'Y';
    le_put16(r.data() + LSRI_CUID, static_cast<uint16_t>(state.cu));
    putText(r, LSRI_TYPE, TEXT_WIDTH, lss.type);
    putText(r, LSRI_CHG_TYPE, TEXT_WIDTH, "");
    putText(r, LSRI_DESC, DESC_WIDTH, state.description);
    le_put16(r.data() + LSRI_NDEV, static_cast<uint16_t>(ranges));
    // Adds the proposed counts rather than those of the fabric: two ranges of 16 devices, one
    // lowered to 8, give 24.
    uint32_t total = 0;
    for (const HomProposedRange& range : state.ranges)
        total += range.count;
    le_put16(r.data() + LSRI_TDEV, static_cast<uint16_t>(total));
    putText(r, LSRI_LACCESS, ACCESS_WIDTH, state.lpAccess);
    putText(r, LSRI_OACCESS, ACCESS_WIDTH, lss.osAccess);
    // HOM_PROCESSED goes out on every status but is not kept in the state. A record that comes
    // back without it is taken as changed by the workstation.
    r[LSRI_STATUS] = state.status | HOM_PROCESSED;
    for (uint32_t k = 0; k < ranges; ++k) {
        uint8_t* at = r.data() + LSRI_RANGES + k * RANGE_SIZE;
        const HomFabricRange& range = lss.ranges[k];
        const HomProposedRange& rs = state.ranges[k];
        le_put16(at + RANGE_DEVICE, static_cast<uint16_t>(range.device));
        le_put16(at + RANGE_COUNT, static_cast<uint16_t>(rs.count));
        // The count a change asked for is read back from here.
        le_put16(at + RANGE_CHG_COUNT, static_cast<uint16_t>(rs.count));
        at[RANGE_UA] = static_cast<uint8_t>(range.unitAddress);
        // The same place as `at`, but as an offset, since putText takes the record and a position
        // in it.
        const uint32_t offset = LSRI_RANGES + k * RANGE_SIZE;
        putText(r, offset + RANGE_TYPE, TEXT_WIDTH, range.type);
        putText(r, offset + RANGE_CHG_TYPE, TEXT_WIDTH, "");
        putText(r, offset + RANGE_PAV, 2, "NN");
        putText(r, offset + RANGE_DESC, DESC_WIDTH, rs.description);
        putText(r, offset + RANGE_OACCESS, ACCESS_WIDTH, rs.osAccess);
        at[RANGE_STATUS] = rs.status | HOM_PROCESSED;
    }
    return r;
}

// One area per channel subsystem that the controller's CHPIDs reach, with
// its connections and one device item per range.
HomRecord lsci(const HomFabricController& c, const HomProposedLss& state)
{
    const auto css = channelSubsystems(c);
    const auto items = static_cast<uint32_t>(state.ranges.size());
    // The list is a four-byte length and one item per range; without ranges it is dropped together
    // with its length field. Three ranges give 4 + 3 * 6 = 22 bytes and thus areas of 132 + 22 =
    // 154.
    const uint32_t list = items > 0 ? 4 + DEVICE_ITEM * items : 0;
    const uint32_t areaLength = AREA_SIZE + list;
    HomRecord r = blankRecord("LSCI", LSCI_HEAD + areaLength * static_cast<uint32_t>(css.size()) + LSCI_TAIL);
    le_put16(r.data() + LSCI_NCSS, static_cast<uint16_t>(css.size()));
    for (size_t k = 0; k < css.size(); ++k) {
        const uint32_t at = LSCI_HEAD + areaLength * static_cast<uint32_t>(k);
        uint8_t* a = r.data() + at;
        std::memcpy(a, "CSSA", 4);
        le_put32(a + 4, areaLength);
        putText(r, at + 8, ACCESS_WIDTH, css[k].first);
        a[16] = static_cast<uint8_t>(css[k].second);
        a[18] = state.status | HOM_PROCESSED;
        // Offsets count from the start of the record, not of the area. With areas of 154 bytes the
        // first lies at 44 and names 198 as the next; the last one names 0, which ends the chain.
        le_put32(a + 24, k + 1 < css.size() ? at + areaLength : 0);
        // Where the device list of this area begins, for the first area 44 + 132 = 176; 0 tells
        // that there is no list.
        le_put32(a + 28, list > 0 ? at + AREA_SIZE : 0);
        uint32_t connections = 0;
        for (const HomFabricChpid& chpid : c.chpids) {
            if (chpid.proc != css[k].first || chpid.css != css[k].second)
                continue;
            uint8_t* entry = a + AREA_CONNECTIONS + connections * CONNECTION_SIZE;
            entry[0] = static_cast<uint8_t>(chpid.chpid);
            entry[1] = 'N';
            entry[4] = state.status | HOM_PROCESSED;
            ++connections;
        }
        // The count is known only after the loop, as only the CHPIDs of this one channel subsystem
        // are entered.
        a[17] = static_cast<uint8_t>(connections);
        if (list == 0)
            continue;
        le_put32(a + AREA_SIZE, list);
        // The items carry no device number; the position of an item in the list ties it to its
        // range.
        for (uint32_t i = 0; i < items; ++i)
            a[AREA_SIZE + 4 + i * DEVICE_ITEM] = state.ranges[i].status | HOM_PROCESSED;
    }
    return r;
}

// Cuts at the first dash: "ABCD-12" gives unit "ABCD" and model "12". Without a dash the whole
// text is the unit and the model is empty. A part too long for its buffer is cut, and both end in
// a null.
void splitType(const std::string& type, char* unit, size_t unitSize, char* model, size_t modelSize)
{
    const size_t dash = type.find('-');
    std::snprintf(unit, unitSize, "%s", type.substr(0, dash).c_str());
    std::snprintf(model, modelSize, "%s", dash == std::string::npos ? "" : type.substr(dash + 1).c_str());
}

// Filled in the local form and then converted to the host's. Number and description come from the
// proposal, so a change by the workstation shows here, while type and serial come from the fabric.
HomRecord unitRecord(const HomFabricController& c, const HomFabricLss& lss, const HomProposedLss& state)
{
    LHCUI lh{};
    lh.ulCuNumber = static_cast<int32_t>(state.cu);
    for (int32_t& flag : lh.alFlags4)
        flag = 'N';
    splitType(lss.type, lh.szCuUnit, sizeof lh.szCuUnit, lh.szCuModel, sizeof lh.szCuModel);
    std::snprintf(lh.szDescription, sizeof lh.szDescription, "%s", state.description.c_str());
    std::snprintf(lh.szSerial, sizeof lh.szSerial, "%s", serialOf(c).c_str());
    lh.eCFFlag = 'N';
    HomRecord r = blankRecord("CUI ", CUI_SIZE);
    lh2rh_CUI(&lh, r.data());
    return r;
}

HomRecord deviceRecord(uint32_t device, const HomFabricRange& range, const HomProposedRange& state)
{
    LHDVI lh{};
    // The device number sits in the upper half of the identifier: device 1234 becomes 12340000.
    // The links and attachments made in `definitions` shift in the same way and must agree with
    // it.
    lh.ulDevId = static_cast<int32_t>(device << 16);
    splitType(range.type, lh.szDevUnit, sizeof lh.szDevUnit, lh.szDevModel, sizeof lh.szDevModel);
    std::snprintf(lh.szDescription, sizeof lh.szDescription, "%s", state.description.c_str());
    lh.eMultExpFlag = lh.eGroupDevFlag = 'N';
    lh.eCFFlag = 'N';
    HomRecord r = blankRecord("DVI ", DVI_SIZE);
    lh2rh_DVI(&lh, r.data());
    return r;
}

// The host records of what a logical subsystem proposes: its control unit
// with its CHPID links and attachments, then its proposed devices with
// their links to the unit and their attachments.
std::vector<HomRecord> definitions(const HomFabricController& c, const HomFabricLss& lss, const HomProposedLss& state,
                                   bool devicesToo)
{
    std::vector<HomRecord> out;
    // A unit that is not proposed yields nothing at all, whatever its ranges say, since its
    // devices would have no unit to belong to.
    if (!proposed(state.status))
        return out;
    const auto css = channelSubsystems(c);
    out.push_back(unitRecord(c, lss, state));
    for (const HomFabricChpid& chpid : c.chpids)
        out.push_back(cfConnection(chpid.proc, chpid.css, chpid.chpid, state.cu));
    // The attachment takes one span from the lowest to the highest unit address, gaps included: 16
    // devices at 00 and 8 at 20 (hex) give first 00, last 27 and a size of 40. It uses the
    // fabric's counts, so lowering a proposed count does not shrink it.
    uint32_t first = 0xFF, last = 0;
    for (const HomFabricRange& range : lss.ranges) {
        first = std::min(first, range.unitAddress);
        last = std::max(last, range.unitAddress + range.count - 1);
    }
    // One attachment per channel subsystem, not per CHPID, as several CHPIDs may lie in the same
    // one. A unit without ranges gets address 0 and size 0, because `first` and `last` then still
    // hold their starting values.
    for (const auto& [proc, id] : css)
        out.push_back(unitAttachment(proc, id, state.cu, lss.ranges.empty() ? 0 : first,
                                     lss.ranges.empty() ? 0 : last - first + 1, lss.cuadd, CUADD_GIVEN));
    for (size_t k = 0; k < lss.ranges.size(); ++k) {
        const HomFabricRange& range = lss.ranges[k];
        const HomProposedRange& rs = state.ranges[k];
        // The commit passes true and gets only accepted ranges; a reply passes false and shows all
        // that are proposed.
        if (!(devicesToo ? accepted(rs.status) : proposed(rs.status)))
            continue;
        // Runs over the proposed count, so a range of 16 lowered to 8 makes its first eight
        // devices. Device number and unit address advance together from the start of the range.
        for (uint32_t d = 0; d < rs.count; ++d) {
            const uint32_t device = range.device + d;
            out.push_back(deviceRecord(device, range, rs));
            out.push_back(cfDeviceUnitLink(device << 16, state.cu));
            for (const auto& [proc, id] : css)
                out.push_back(deviceAttachment(proc, id, device << 16, range.unitAddress + d));
        }
    }
    return out;
}

// The reply of a proposal: the area, then the definitions (without the
// stand-in's own device-to-unit links, which the host does not send).
std::vector<HomRecord> area(const HomFabricController& c, const HomProposal& proposal)
{
    std::vector<HomRecord> out{lshi(c)};
    for (size_t k = 0; k < c.lss.size(); ++k) {
        out.push_back(lsri(c.lss[k], proposal.lss[k]));
        out.push_back(lsci(c, proposal.lss[k]));
    }
    // A second loop, since all pairs of "LSRI" and "LSCI" must directly follow the "LSHI";
    // readArea finds them by position and ignores what comes after them.
    for (size_t k = 0; k < c.lss.size(); ++k)
        for (HomRecord& r : definitions(c, c.lss[k], proposal.lss[k], false))
            if (std::memcmp(r.data(), "DCU ", 4) != 0)
                out.push_back(std::move(r));
    return out;
}

// Declared ahead because firstProposal below already needs it.
bool cuInUse(HomServer& server, size_t controller, size_t lss, uint32_t cu);

// A new unit whose number is taken meanwhile is proposed under the next
// free number.
HomProposal firstProposal(HomServer& server, size_t index, bool full)
{
    const HomFabricController& c = server.fabric().controllers[index];
    HomProposal p;
    for (const HomFabricLss& lss : c.lss) {
        HomProposedLss s;
        // A new subsystem starts out proposed and accepted. An existing one is only shown as
        // initial, unless the full proposal is asked for, which offers it as well.
        s.status = lss.exists ? (full ? HOM_PROPOSE | HOM_INITIAL | HOM_ADDED : HOM_INITIAL) : HOM_PROPOSE | HOM_ADDED;
        s.cu = lss.cu;
        // Existing units keep their number and skip the search. The size of `p.lss` is the index
        // of the subsystem being built, which cuInUse leaves out, so that it does not collide with
        // itself. If no number up to the highest is free, the fabric's own stays.
        for (uint32_t cu = lss.cu; !lss.exists && cu <= HOM_CU_MAX; ++cu)
            if (!cuInUse(server, index, p.lss.size(), cu)) {
                s.cu = cu;
                break;
            }
        s.description = lss.description;
        s.lpAccess = lss.lpAccess;
        // No range is proposed yet, even under an accepted unit, so the first reply defines no
        // devices; recalculate turns them on once the unit has been decided.
        for (const HomFabricRange& range : lss.ranges)
            s.ranges.push_back({static_cast<uint8_t>(lss.exists ? HOM_INITIAL : 0), range.count, "", lss.osAccess});
        p.lss.push_back(std::move(s));
    }
    return p;
}

// Returns null with `failure` filled in, or the single record, which points into the request.
// `size` is a minimum, and a longer record passes.
const HomRecord* onlyRecord(const HomRequest& request, const char* type, uint32_t size, HomReply& failure)
{
    if (request.records.size() != 1 || std::memcmp(request.records[0].data(), type, 4) != 0 ||
        request.records[0].size() < size) {
        failure = HomReply::failed(HOM_FAILED, std::string("the request needs one \"") + type + "\" record of " +
                                                   std::to_string(size) + " bytes");
        return nullptr;
    }
    return &request.records[0];
}

HomReply discover(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    const HomRecord* ndri = onlyRecord(request, "NDRI", NDRI_CU + 4, failure);
    if (!ndri)
        return failure;
    // Exactly one of three flag bytes must be 'Y': the first asks for new controllers, the second
    // for all of them, the third for the one with the given control-unit number.
    int scope = -1;
    for (int k = 0; k < 3; ++k)
        if ((*ndri)[NDRI_SCOPES + k] == 'Y') {
            if (scope >= 0)
                return HomReply::failed(HOM_FAILED, "the discovery names more than one scope");
            scope = k;
        }
    if (scope < 0)
        return HomReply::failed(HOM_FAILED, "the discovery names no scope");
    const uint32_t cu = le_get32(ndri->data() + NDRI_CU);
    HomDiscovery& d = server.discovery();
    const HomFabric& fabric = server.fabric();
    // Positions in later requests refer to the latest discovery only, so the old order is dropped.
    // Proposals already kept are not touched; they are stored by fabric index and stay valid.
    d.order.clear();
    for (size_t k = 0; k < fabric.controllers.size(); ++k) {
        const HomFabricController& c = fabric.controllers[k];
        bool wanted = scope == 1 || (scope == 0 && c.isNew);
        for (const HomFabricLss& lss : c.lss)
            wanted = wanted || (scope == 2 && lss.cu == cu);
        if (wanted)
            d.order.push_back(k);
    }
    // The session opens even when nothing is found; a proposal request then fails on its position
    // and not for want of a session.
    d.open = true;
    HomReply reply;
    if (d.order.empty()) {
        reply.returnCode = HOM_WARNING;
        reply.reasonCode = REASON_NOTHING;
        reply.messages.push_back("no storage controller was found");
        return reply;
    }
    // The order of these records is what the workstation counts by: the first "DNLI" is position 1
    // in a later proposal request.
    for (size_t k : d.order) {
        const HomFabricController& c = fabric.controllers[k];
        HomRecord dnli = blankRecord("DNLI", DNLI_SIZE);
        putDescriptor(dnli, DNLI_DESCRIPTOR, c);
        dnli[DNLI_NEW] = c.isNew ? 'Y' : 'N';
        reply.records.push_back(std::move(dnli));
    }
    return reply;
}

// The controller of a proposal request's position, or null with the failure.
const HomFabricController* discovered(HomServer& server, uint32_t position, size_t& index, HomReply& failure)
{
    const HomDiscovery& d = server.discovery();
    if (!d.open) {
        failure = HomReply::failed(HOM_FAILED, "no discovery session is open");
        return nullptr;
    }
    // Positions start at 1. Zero has to be refused before the subtraction below, which would wrap
    // around in unsigned arithmetic.
    if (position == 0 || position > d.order.size()) {
        failure = HomReply::failed(HOM_FAILED, line("controller %u was not found by the discovery", position));
        return nullptr;
    }
    index = d.order[position - 1];
    return &server.fabric().controllers[index];
}

HomReply propose(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    const HomRecord* pndi = onlyRecord(request, "PNDI", PNDI_FULL + 1, failure);
    if (!pndi)
        return failure;
    size_t index = 0;
    const HomFabricController* c = discovered(server, le_get32(pndi->data() + PNDI_INDEX), index, failure);
    if (!c)
        return failure;
    HomProposal p = firstProposal(server, index, (*pndi)[PNDI_FULL] == 'Y');
    auto& pending = server.discovery().pending;
    // Happens when every subsystem exists and the full proposal was not asked for. A proposal kept
    // from before is dropped too, so that a commit does not act on it.
    if (std::none_of(p.lss.begin(), p.lss.end(), [](const HomProposedLss& s) { return proposed(s.status); })) {
        pending.erase(index);
        HomReply reply;
        reply.returnCode = HOM_WARNING;
        reply.reasonCode = REASON_NOTHING;
        reply.messages.push_back("nothing is proposed for the controller");
        return reply;
    }
    HomReply reply;
    // The reply is built before `p` is moved into the session. A repeated request starts afresh
    // and replaces the earlier proposal with the changes made to it.
    reply.records = area(*c, p);
    pending[index] = std::move(p);
    return reply;
}

// The area the workstation sends back: its "LSHI" and the "LSRI" of each
// logical subsystem, each read only inside its own length.
struct SentArea {
    // These pointers lead into the records of the request, so a SentArea must not outlive it.
    const HomRecord* lshi = nullptr;
    std::vector<const HomRecord*> lsris;
};

bool isType(const HomRecord& r, const char* type)
{
    return std::memcmp(r.data(), type, 4) == 0;
}

// Returns the reason for a refusal, or an empty text when the area is whole. Once it has passed,
// callers may use the counts in the "LSRI" records without checking them again.
std::string readArea(const std::vector<HomRecord>& records, SentArea& sent)
{
    if (records.empty() || !isType(records[0], "LSHI") || records[0].size() < LSHI_SWITCHES)
        return "the proposal does not begin with a whole \"LSHI\" record";
    sent.lshi = &records[0];
    const uint32_t switches = le_get32(records[0].data() + LSHI_NSWCONN);
    // Divides the room instead of multiplying the count, so a huge count cannot overflow: a record
    // of 108 bytes has room for (108 - 92) / 8 = 2 switches. The size test above keeps the
    // subtraction from going below zero.
    if (switches > (records[0].size() - LSHI_SWITCHES) / SWITCH_ENTRY)
        return line("the \"LSHI\" names %u switch connections, more than it holds", switches);
    const uint32_t subsystems = le_get32(records[0].data() + LSHI_NLSS);
    // Every subsystem needs two records behind the first, so seven records hold at most three.
    // This also keeps both indexes in the loop inside the vector.
    if (subsystems > (records.size() - 1) / 2)
        return line("the \"LSHI\" names %u logical subsystems, more than the request holds", subsystems);
    for (uint32_t k = 0; k < subsystems; ++k) {
        const HomRecord& r = records[1 + 2 * k];
        if (!isType(r, "LSRI") || r.size() < LSRI_RANGES)
            return line("record %u is not a whole \"LSRI\"", 2 + 2 * k);
        // The number of records in messages counts from 1, so the "LSRI" at index 1 is called
        // record 2.
        const uint32_t ranges = le_get16(r.data() + LSRI_NDEV);
        if (ranges > (r.size() - LSRI_RANGES) / RANGE_SIZE)
            return line("the \"LSRI\" of logical subsystem %u names %u device ranges, more than it holds", k + 1,
                        ranges);
        if (!isType(records[2 + 2 * k], "LSCI"))
            return line("record %u is not the \"LSCI\" of logical subsystem %u", 3 + 2 * k, k + 1);
        sent.lsris.push_back(&r);
    }
    return "";
}

// Why a group cannot be taken, or empty: it must be defined in the UPKO.
std::string groupRefusal(HomServer& server, uint32_t kind, const std::string& name)
{
    // Without an open UPKO, or with an empty name, the group is refused as well; a change cannot
    // clear a group.
    HomUpko* upko = server.openUpko();
    if (upko && !name.empty() && homGroup(*upko, kind, name))
        return "";
    char text[96];
    std::snprintf(text, sizeof text, "the %s group %s is not defined", kind == HRB_LPGROUP ? "LP" : "OS", name.c_str());
    return text;
}

// Looks first at what the UPKO defines, then at every other subsystem of the fabric. `controller`
// and `lss` name the one that asks, which is passed over only in the fabric, not in the UPKO.
bool cuInUse(HomServer& server, size_t controller, size_t lss, uint32_t cu)
{
    if (HomUpko* upko = server.openUpko()) {
        RHKey key;
        RHKey_cu(key, cu);
        if (upko->families["CUI "].count(hostKey(key)) != 0)
            return true;
    }
    const HomFabric& fabric = server.fabric();
    const auto& pending = server.discovery().pending;
    for (size_t c = 0; c < fabric.controllers.size(); ++c)
        for (size_t k = 0; k < fabric.controllers[c].lss.size(); ++k) {
            if (c == controller && k == lss)
                continue;
            const auto found = pending.find(c);
            // A kept proposal outweighs the fabric: if a unit the fabric knows as 1000 is proposed
            // as 2000, then 2000 is taken, and the fabric no longer holds 1000.
            const uint32_t number = found != pending.end() ? found->second.lss[k].cu : fabric.controllers[c].lss[k].cu;
            if (number == cu)
                return true;
        }
    return false;
}

// Accept (ADDED) or reject (DELETED) as the sent status asks.
void decide(uint8_t sent, uint8_t& status)
{
    // Rejection wins when both bits are sent, and each decision clears the other's bit so that the
    // two never stand together. With neither bit sent the earlier decision stays.
    if (sent & HOM_DELETED)
        status = static_cast<uint8_t>((status | HOM_DELETED) & ~HOM_ADDED);
    else if (sent & HOM_ADDED)
        status = static_cast<uint8_t>((status | HOM_ADDED) & ~HOM_DELETED);
}

std::string unitChanges(HomServer& server, size_t controller, size_t k, const HomRecord& r, HomProposedLss& s)
{
    const uint8_t flags = r[LSRI_FLAGS2];
    // Only what was offered can be accepted or rejected; the status sent for an existing unit that
    // is merely shown is ignored.
    if (s.status & HOM_PROPOSE)
        decide(r[LSRI_STATUS], s.status);
    if (flags & CU_NEW_ID) {
        const uint32_t cu = le_get16(r.data() + LSRI_CHG_ID);
        if (cu > HOM_CU_MAX)
            return line("the control-unit number %04X is above FFFE", cu);
        // The unit's present number is let through without a lookup, because for a unit the UPKO
        // already defines the lookup would find the unit itself.
        if (cu != s.cu && cuInUse(server, controller, k, cu))
            return line("the control-unit number %04X is in use", cu);
        s.cu = cu;
    }
    if (flags & CU_NEW_LPGRP) {
        const std::string group = trimmedText(r.data() + LSRI_LACCESS, ACCESS_WIDTH);
        // The group is checked before it is stored. A refusal leaves `s` partly changed, which
        // does no harm as the caller works on a copy and discards it.
        if (std::string what = groupRefusal(server, HRB_LPGROUP, group); !what.empty())
            return what;
        s.lpAccess = group;
    }
    if (flags & CU_NEW_DESC)
        s.description = trimmedText(r.data() + LSRI_DESC, DESC_WIDTH);
    return "";
}

std::string rangeChanges(HomServer& server, const HomFabricLss& lss, const HomRecord& r, HomProposedLss& s)
{
    const uint32_t sent = le_get16(r.data() + LSRI_NDEV);
    for (uint32_t k = 0; k < sent; ++k) {
        const uint8_t* at = r.data() + LSRI_RANGES + k * RANGE_SIZE;
        // Here the bit counts for each range on its own, so untouched ranges are passed over even
        // when the unit was changed.
        if (at[RANGE_STATUS] & HOM_PROCESSED)
            continue;
        // The number of ranges stands for "not found". Ranges are matched by unit address rather
        // than by position, so the workstation may send them in another order or only some of
        // them.
        size_t found = lss.ranges.size();
        for (size_t i = 0; i < lss.ranges.size(); ++i)
            if (lss.ranges[i].unitAddress == at[RANGE_UA])
                found = i;
        if (found == lss.ranges.size())
            return line("control unit %04X has no device range at unit address %02X", s.cu, at[RANGE_UA]);
        HomProposedRange& range = s.ranges[found];
        const uint8_t flags = at[RANGE_FLAGS2];
        if (range.status & HOM_PROPOSE)
            decide(at[RANGE_STATUS], range.status);
        const uint32_t offset = LSRI_RANGES + k * RANGE_SIZE;
        if (flags & DV_NEW_RNG) {
            const uint32_t count = le_get16(at + RANGE_CHG_COUNT);
            // The limit is the fabric's count and not the present one: a range of 16 lowered to 8
            // may grow back to 16, but 0 and 17 are refused.
            if (count == 0 || count > lss.ranges[found].count)
                return line("the device range at unit address %02X cannot hold %u devices", at[RANGE_UA], count);
            range.count = count;
        }
        if (flags & DV_NEW_OSGRP) {
            const std::string group = trimmedText(r.data() + offset + RANGE_OACCESS, ACCESS_WIDTH);
            if (std::string what = groupRefusal(server, HRB_OSGROUP, group); !what.empty())
                return what;
            range.osAccess = group;
        }
        if (flags & DV_NEW_DESC)
            range.description = trimmedText(r.data() + offset + RANGE_DESC, DESC_WIDTH);
    }
    return "";
}

// True when any of the qualifier entries in the request block carries the code; its place among
// them does not matter.
bool asks(const uint8_t* hrb, uint32_t code)
{
    for (uint32_t e = 0; e < HRB_QUAL_ENTRIES; ++e)
        if (hrb32(hrb, HRB_QUAL + e * HRB_ENTRY_SIZE + HRB_QUAL_CODE) == code)
            return true;
    return false;
}

HomReply recalculate(HomServer& server, const HomRequest& request)
{
    SentArea sent;
    if (std::string what = readArea(request.records, sent); !what.empty())
        return HomReply::failed(HOM_FAILED, what);
    if (!server.discovery().open)
        return HomReply::failed(HOM_FAILED, "no discovery session is open");
    const std::string descriptor(reinterpret_cast<const char*>(sent.lshi->data() + LSHI_DESCRIPTOR), DESCRIPTOR_SIZE);
    const HomFabric& fabric = server.fabric();
    auto& pending = server.discovery().pending;
    // The number of controllers stands for "none". The descriptor must match and a proposal must
    // be kept, so a controller that was only discovered cannot be recalculated.
    size_t index = fabric.controllers.size();
    for (size_t k = 0; k < fabric.controllers.size(); ++k)
        if (descriptorOf(fabric.controllers[k]) == descriptor && pending.count(k) != 0)
            index = k;
    if (index == fabric.controllers.size())
        return HomReply::failed(HOM_FAILED, "the proposal is not one of a controller proposed in this session");
    const HomFabricController& c = fabric.controllers[index];
    // All changes go into a copy. A refusal at any later record returns before the copy is stored,
    // so the kept proposal is changed as a whole or not at all.
    HomProposal p = pending[index];
    const bool units = asks(request.hrb, RECALC_CU);
    const bool devices = asks(request.hrb, RECALC_DEVICES);
    for (const HomRecord* r : sent.lsris) {
        // Matched by control-unit address, as the number of the unit may itself be what changes.
        size_t k = c.lss.size();
        for (size_t i = 0; i < c.lss.size(); ++i)
            if (c.lss[i].cuadd == (*r)[LSRI_CUADD])
                k = i;
        if (k == c.lss.size())
            return HomReply::failed(HOM_FAILED, line("the controller has no logical subsystem %02X", (*r)[LSRI_CUADD]));
        HomProposedLss& s = p.lss[k];
        const bool changed = ((*r)[LSRI_STATUS] & HOM_PROCESSED) == 0;
        // Units come before ranges, because the step below needs the unit's new decision to know
        // whether its ranges may be proposed.
        if (units && changed)
            if (std::string what = unitChanges(server, index, k, *r, s); !what.empty())
                return HomReply::failed(HOM_FAILED, what);
        if (devices) {
            if (std::string what = rangeChanges(server, c.lss[k], *r, s); !what.empty())
                return HomReply::failed(HOM_FAILED, what);
            // The ranges of an accepted unit are proposed, those of a
            // rejected one are not.
            for (HomProposedRange& range : s.ranges) {
                // A unit that is rejected, or merely shown, takes the propose and added bits from
                // all its ranges. When a changed unit is accepted, ranges not yet offered are
                // turned on; one that already has its propose bit keeps its own decision, so a
                // rejected range stays rejected.
                if (!accepted(s.status))
                    range.status &= static_cast<uint8_t>(~(HOM_PROPOSE | HOM_ADDED));
                else if (changed && !(range.status & HOM_PROPOSE))
                    range.status |= HOM_PROPOSE | HOM_ADDED;
            }
        }
    }
    HomReply reply;
    reply.records = area(c, p);
    // Stored only after the reply has been built from it; the next recalculation starts from this
    // state.
    pending[index] = std::move(p);
    return reply;
}

// Ends the session but leaves the kept proposals, so a commit that follows still makes the
// accepted units.
HomReply terminate(HomServer& server, const HomRequest&)
{
    server.discovery().open = false;
    server.discovery().order.clear();
    return HomReply();
}

} // namespace
} // namespace homnubo

// Writes every accepted new subsystem into the UPKO and brings the fabric up to date with it.
// False with `error` set means that a record was already defined or could not be stored; the kept
// proposals are then not cleared.
bool homCommitProposals(HomServer& server, HomUpko& upko, HomFabric& fabric, std::string& error)
{
    using namespace homnubo;
    for (const auto& [index, proposal] : server.discovery().pending) {
        if (index >= fabric.controllers.size())
            continue;
        HomFabricController& c = fabric.controllers[index];
        for (size_t k = 0; k < c.lss.size(); ++k) {
            HomFabricLss& lss = c.lss[k];
            const HomProposedLss& s = proposal.lss[k];
            // A unit that exists already is not made again, even when the full proposal offered it
            // and it was accepted.
            if (!accepted(s.status) || lss.exists)
                continue;
            // What the UPKO got meanwhile is not overwritten.
            for (const HomRecord& r : definitions(c, lss, s, true)) {
                const char* type = reinterpret_cast<const char*>(r.data());
                // Only units and devices are looked up first; links and attachments go straight to
                // the store. Unlike a reply, the commit also stores the "DCU " links, from which
                // the device lists of coupling units are built.
                if ((isType(r, "CUI ") || isType(r, "DVI ")) &&
                    upko.families[std::string(type, 4)].count(recordKey(r))) {
                    // Both records have their number at 8, but a device number must be brought
                    // down from the upper half: 12340000 is reported as 1234.
                    error = line(isType(r, "CUI ") ? "control unit %04X is defined already"
                                                   : "device %04X is defined already",
                                 isType(r, "CUI ") ? numberAt(r, 8) : numberAt(r, 8) >> 16);
                    return false;
                }
                if (!HomStore::put(upko, r.data(), static_cast<uint32_t>(r.size()), error))
                    return false;
            }
            // Set only after all records of the subsystem are stored. From then on a new proposal
            // shows it as existing, with the number, texts and group that were accepted here.
            lss.exists = true;
            lss.cu = s.cu;
            lss.description = s.description;
            lss.lpAccess = s.lpAccess;
        }
        // The controller stays new as long as one of its subsystems is not defined, so a discovery
        // of new controllers finds it again after a partial acceptance.
        c.isNew = std::any_of(c.lss.begin(), c.lss.end(), [](const HomFabricLss& l) { return !l.exists; });
    }
    // Rejected proposals go as well; what was not accepted has to be proposed again.
    server.discovery().pending.clear();
    return true;
}

// The handlers depend on the order of calls: DISCOVER opens the session, PROPOSE needs it open,
// RECALC_PROPOSE needs a proposal kept from it too, and TERMNUBO closes it. Each handler checks
// this itself, so the order in which the routes are added has no bearing on it.
void homAddNuboRoutes(HomServer& server)
{
    using namespace homnubo;
    server.route({HRB_DISCOVER, {}, {}, {}, {}, discover});
    server.route({HRB_PROPOSE, {}, {}, {}, {}, propose});
    server.route({HRB_RECALC_PROPOSE, {}, {}, {}, {}, recalculate});
    server.route({HRB_TERMNUBO, {}, {}, {}, {}, terminate});
}
