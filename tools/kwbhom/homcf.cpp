// Coupling-facility connections of two CHPIDs, named by the request block
// as its object and second object. The query answers, per end, the CF
// control unit the connection would use as implied changes ("IDI "): the
// unit the end's CHPID is connected to already with its devices, else the
// new numbers the settings' table holds for the end, else none (0xFFFF).
// The connect takes per end a "CUI " record and its "DVI " records (the
// source's first; a unit numbered 0xFFFF makes nothing), makes what is
// missing (the unit, its devices, a connection for the CHPID or each
// instance of a spanned one, the unit's attachment and the devices'
// attachments there) and answers the new unit, every device, the
// connections and the device attachments. The disconnect takes the
// connections of both CHPIDs (and their instances) away; a unit left
// without any goes with its devices and attachments, each unit and device
// answered as an implied delete.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "hi/rhtrans.h"
#include "homserver.h"
#include "homwire.h"

namespace homcf {
namespace {

using namespace homwire;

// Also a placeholder in a connect: a group with this number still takes its end's place in the
// list, so a request can skip the first end and give a unit to the second alone.
constexpr uint32_t NO_CU = 0xFFFF;
constexpr uint32_t ACCESS_SPANNED = 4;
constexpr uint32_t CSS_COUNT = 8;
// Host layouts.
constexpr uint32_t CUI_SIZE = 124;
constexpr uint32_t DVI_SIZE = 140;
constexpr uint32_t COI_SIZE = 52;
constexpr uint32_t DCU_SIZE = 16;
constexpr uint32_t NUMBER = 8; // of a CUI, DVI, DAI, CAI and DCU
constexpr uint32_t COI_CHPID = 8;
constexpr uint32_t COI_PROC = 12;
constexpr uint32_t COI_CU = 20;
constexpr uint32_t COI_CSS = 36;
constexpr uint32_t DCU_CU = 12;
constexpr uint32_t ID_WIDTH = 8;
constexpr uint32_t DEVICE_NUMBERS = 0x10000;

// One end: a CHPID of a processor's channel subsystem.
struct End {
    std::string proc;
    uint32_t css = 0;
    uint32_t chpid = 0;
};

// The processor's name comes from the first path entry and the subsystem from the number of the
// entry after it, HRB_ENTRY_SIZE further on. The CHPID is the object's own number. secondEnd reads
// the second object the same way.
End objectEnd(const uint8_t* hrb)
{
    return {trimmedText(hrb + HRB_OBJ_PATH + HRB_PATH_NAME, HRB_NAME_LEN),
            hrb32(hrb, HRB_OBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NR), hrb32(hrb, HRB_OBJ_NR)};
}

End secondEnd(const uint8_t* hrb)
{
    return {trimmedText(hrb + HRB_SOBJ_PATH + HRB_PATH_NAME, HRB_NAME_LEN),
            hrb32(hrb, HRB_SOBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NR), hrb32(hrb, HRB_SOBJ_NR)};
}

// Null when the CHPID is not defined in that very subsystem. The pointer leads into the family
// itself, so changes made through it, as by homSetCouplingPartner, change the stored record.
HomRecord* chpidRecord(HomUpko& upko, const End& end)
{
    RHKey key;
    RHKey_chpid(key, end.proc.c_str(), end.chpid, end.css);
    auto& cpis = upko.families["CPI "];
    const auto found = cpis.find(hostKey(key));
    return found == cpis.end() ? nullptr : &found->second;
}

// The end itself, or every instance of a spanned CHPID that is defined.
std::vector<End> instancesOf(HomUpko& upko, const End& end)
{
    // An empty result means there is nothing to work on: connect turns it into a failure, while
    // disconnect just passes over the end.
    const HomRecord* cpi = chpidRecord(upko, end);
    if (cpi == nullptr)
        return {};
    LHCPI lh{};
    rh2lh_CPI(cpi->data(), &lh);
    if (static_cast<uint32_t>(lh.ulAccessMode) != ACCESS_SPANNED)
        return {end};
    std::vector<End> instances;
    // The mask's highest bit stands for subsystem 0: a mask of 0xA0 names subsystems 0 and 2. A
    // subsystem in the mask still needs a CHPID record of its own to count.
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        const End instance{end.proc, css, end.chpid};
        if ((lh.bCssMask & (0x80u >> css)) != 0 && chpidRecord(upko, instance) != nullptr)
            instances.push_back(instance);
    }
    return instances;
}

// All three parts must match, the subsystem included, so a connection of one instance of a spanned
// CHPID does not match another instance.
bool connects(const HomRecord& coi, const End& end)
{
    return numberAt(coi, COI_CHPID) == end.chpid && numberAt(coi, COI_CSS) == end.css &&
           trimmedText(coi.data() + COI_PROC, ID_WIDTH) == end.proc;
}

// The unit an end's CHPID is connected to, NO_CU for none.
uint32_t connectedUnit(HomUpko& upko, const End& end)
{
    // The first match in the family's order decides. Only the named subsystem is looked at, not
    // the other instances of a spanned CHPID.
    for (const auto& [key, coi] : upko.families["COI "])
        if (connects(coi, end))
            return numberAt(coi, COI_CU);
    return NO_CU;
}

// The unit's devices, by the stand-in's device-to-unit links, as keys.
std::vector<uint32_t> devicesOf(HomUpko& upko, uint32_t cu)
{
    std::vector<uint32_t> devices;
    for (const auto& [key, link] : upko.families["DCU "])
        if (numberAt(link, DCU_CU) == cu)
            devices.push_back(numberAt(link, NUMBER));
    return devices;
}

HomReply query(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    HomReply reply;
    // The object's changes come before the second object's, and within an end the unit comes
    // before its devices. An undefined CHPID at either end fails the whole query, so changes
    // gathered for the first end are dropped.
    for (const End& end : {objectEnd(request.hrb), secondEnd(request.hrb)}) {
        if (chpidRecord(*upko, end) == nullptr)
            return HomReply::failed(HOM_FAILED, line("CHPID %02X of CSS %u is not defined", end.chpid, end.css));
        const uint32_t cu = connectedUnit(*upko, end);
        if (cu != NO_CU) {
            reply.records.push_back(impliedChange(HRB_ADD, HRB_PCU, cu));
            for (uint32_t device : devicesOf(*upko, cu))
                reply.records.push_back(impliedChange(HRB_ADD, HRB_DEV, device));
            continue;
        }
        // The settings are asked only when the CHPID has no connection yet; an existing unit takes
        // precedence over the numbers held there.
        const auto seeded = server.settings().couplingUnits.find({end.proc, end.css, end.chpid});
        if (seeded == server.settings().couplingUnits.end()) {
            reply.records.push_back(impliedChange(HRB_ADD, HRB_PCU, NO_CU));
            continue;
        }
        reply.records.push_back(impliedChange(HRB_ADD, HRB_PCU, seeded->second.cu));
        // A device key carries the device number in its upper half. With firstDevice 0x1000 and
        // two devices the answers are 0x10000000 and 0x10010000.
        for (uint32_t k = 0; k < seeded->second.devices; ++k)
            reply.records.push_back(impliedChange(HRB_ADD, HRB_DEV, (seeded->second.firstDevice + k) << 16));
    }
    return reply;
}

// One end's unit and devices as the connect carries them.
struct Group {
    uint32_t cu = NO_CU;
    std::vector<uint32_t> devices; // keys
};

// The order of the records carries the grouping: a device belongs to the last unit before it. A
// device ahead of any unit, a record of another type, one too short to hold its number, no unit at
// all or more than two units make the request invalid.
bool readGroups(const std::vector<HomRecord>& records, std::vector<Group>& groups)
{
    for (const HomRecord& r : records) {
        if (r.size() >= NUMBER + 4 && std::memcmp(r.data(), "CUI ", 4) == 0) {
            groups.push_back({numberAt(r, NUMBER), {}});
            continue;
        }
        if (r.size() < NUMBER + 4 || std::memcmp(r.data(), "DVI ", 4) != 0 || groups.empty())
            return false;
        groups.back().devices.push_back(numberAt(r, NUMBER));
    }
    return !groups.empty() && groups.size() <= 2;
}

// The record into its family; a copy for the reply.
const HomRecord& keep(HomUpko& upko, HomRecord record)
{
    // The key and the family name are taken from the record's bytes, so both must be read before
    // the record is moved away.
    const std::string key = recordKey(record);
    auto& family = upko.families[std::string(reinterpret_cast<const char*>(record.data()), 4)];
    // A record with the same key is replaced. The reference returned is to the stored record;
    // callers that answer it copy it into the reply.
    return family[key] = std::move(record);
}

// Builds the record through the LH form and its translation, without storing it; connectEnd stores
// it and cfUnitRecord hands out the same form.
HomRecord unitRecord(uint32_t cu)
{
    LHCUI lh{};
    lh.ulCuNumber = static_cast<int32_t>(cu);
    for (int32_t& flag : lh.alFlags4)
        flag = 'N';
    std::strcpy(lh.szCuUnit, "CFP");
    lh.eCFFlag = 'Y';
    HomRecord r = blankRecord("CUI ", CUI_SIZE);
    lh2rh_CUI(&lh, r.data());
    return r;
}

// Takes a device key, with the number in the upper half, not a bare device number.
HomRecord deviceRecord(uint32_t key)
{
    LHDVI lh{};
    lh.ulDevId = static_cast<int32_t>(key);
    std::strcpy(lh.szDevUnit, "CFP");
    lh.eMultExpFlag = lh.eGroupDevFlag = 'N';
    lh.eCFFlag = 'Y';
    HomRecord r = blankRecord("DVI ", DVI_SIZE);
    lh2rh_DVI(&lh, r.data());
    return r;
}

HomRecord connection(const End& end, uint32_t cu)
{
    HomRecord r = blankRecord("COI ", COI_SIZE);
    le_put32(r.data() + COI_CHPID, end.chpid);
    putText(r, COI_PROC, ID_WIDTH, end.proc);
    le_put32(r.data() + COI_CU, cu);
    r[32] = r[33] = 'N';
    le_put32(r.data() + COI_CSS, end.css);
    return r;
}

HomRecord deviceUnitLink(uint32_t key, uint32_t cu)
{
    HomRecord r = blankRecord("DCU ", DCU_SIZE);
    le_put32(r.data() + NUMBER, key);
    le_put32(r.data() + DCU_CU, cu);
    return r;
}

bool defined(HomUpko& upko, const char* type, const RHKey& key)
{
    return upko.families[type].count(hostKey(key)) != 0;
}

// Makes one end's unit, devices, connections and attachments.
void connectEnd(HomUpko& upko, const std::vector<End>& instances, const Group& group, HomReply& reply)
{
    RHKey unitKey;
    RHKey_cu(unitKey, group.cu);
    // A unit that exists already is left as it is and not answered, whereas the devices below are
    // answered whether they are new or not.
    if (!defined(upko, "CUI ", unitKey))
        reply.records.push_back(keep(upko, unitRecord(group.cu)));
    for (uint32_t device : group.devices) {
        RHKey key;
        RHKey_dev(key, device);
        reply.records.push_back(defined(upko, "DVI ", key) ? upko.families["DVI "].at(hostKey(key))
                                                           : keep(upko, deviceRecord(device)));
        keep(upko, deviceUnitLink(device, group.cu));
    }
    for (const End& instance : instances) {
        reply.records.push_back(keep(upko, connection(instance, group.cu)));
        RHKey key;
        RHKey_cuProc(key, group.cu, instance.proc.c_str(), instance.css);
        // The unit's attachment is stored but does not go into the reply. The devices are covered
        // as 0 to count - 1, so three devices give 2; the test for an empty list keeps the
        // unsigned subtraction from wrapping.
        if (!defined(upko, "CAI ", key))
            keep(upko,
                 unitAttachment(instance.proc, instance.css, group.cu, 0,
                                group.devices.empty() ? 0 : static_cast<uint32_t>(group.devices.size()) - 1, 0, 'N'));
        // The position k in the group goes into the attachment, so the order in which the request
        // lists the devices matters. An attachment that exists is neither changed nor answered.
        for (size_t k = 0; k < group.devices.size(); ++k) {
            RHKey devKey;
            RHKey_devProc(devKey, group.devices[k], instance.proc.c_str(), instance.css);
            if (!defined(upko, "DAI ", devKey))
                reply.records.push_back(keep(
                    upko, deviceAttachment(instance.proc, instance.css, group.devices[k], static_cast<uint32_t>(k))));
        }
    }
}

HomReply connect(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    std::vector<Group> groups;
    if (!readGroups(request.records, groups))
        return HomReply::failed(HOM_BAD_INPUT,
                                "a CF connect carries a \"CUI \" record and its \"DVI \" records per end");
    // Groups and ends are paired by position: the first group belongs to the object, the second to
    // the second object. A request with one group makes records for the object's end only, yet
    // both CHPIDs must be defined.
    const End ends[] = {objectEnd(request.hrb), secondEnd(request.hrb)};
    std::vector<End> instances[2];
    for (size_t i = 0; i < 2; ++i) {
        instances[i] = instancesOf(*upko, ends[i]);
        if (instances[i].empty())
            return HomReply::failed(HOM_FAILED,
                                    line("CHPID %02X of CSS %u is not defined", ends[i].chpid, ends[i].css));
        // A coupled CHPID is refused only if its group brings a unit. With 0xFFFF, or with no
        // group for that end, the existing connection stays and the request goes on.
        if (connectedUnit(*upko, ends[i]) != NO_CU && i < groups.size() && groups[i].cu != NO_CU)
            return HomReply::failed(HOM_FAILED, line("CHPID %02X is coupled already", ends[i].chpid));
    }
    // The checks for both ends are finished before the first record is stored, so a refused
    // connect leaves no half-made coupling behind.
    for (const Group& group : groups) {
        if (group.cu != NO_CU && group.cu > 0xFFFF)
            return HomReply::failed(HOM_BAD_INPUT, line("control unit %X is no CU number", group.cu));
        for (uint32_t device : group.devices)
            if ((device & 0xFFFFu) != 0 || (device >> 16) >= DEVICE_NUMBERS)
                return HomReply::failed(HOM_BAD_INPUT, line("device key %08X is no device number", device));
    }
    HomReply reply;
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].cu != NO_CU)
            connectEnd(*upko, instances[i], groups[i], reply);
    // Each end's record gets the other end as its partner, even where no unit was made for it. The
    // pointer cannot be null here, since an end without a CHPID record has no instances and was
    // refused above.
    for (size_t i = 0; i < 2; ++i) {
        const End& other = ends[1 - i];
        const HomChpidId partner{other.proc, other.css, other.chpid};
        homSetCouplingPartner(*chpidRecord(*upko, ends[i]), &partner);
    }
    // The records in reply order: units, devices, connections, attachments.
    std::stable_sort(reply.records.begin(), reply.records.end(), [](const HomRecord& a, const HomRecord& b) {
        // connectEnd appends its records end by end, so two ends give unit, devices, connections,
        // attachments and then the same again. Ranking by type brings the two units together, then
        // the devices and so on; the stable sort keeps the first end's records ahead within a
        // type.
        const auto rank = [](const HomRecord& r) {
            for (int i = 0; const char* type : {"CUI ", "DVI ", "COI ", "DAI "}) {
                if (std::memcmp(r.data(), type, 4) == 0)
                    return i;
                ++i;
            }
            return 4;
        };
        return rank(a) < rank(b);
    });
    return reply;
}

// Removes the records of the family whose number at `offset` is the unit's.
void dropUnitRecords(HomUpko& upko, const char* type, uint32_t offset, uint32_t cu)
{
    // Erasing gives the next position, so the loop steps forward itself only when it keeps a
    // record.
    auto& records = upko.families[type];
    for (auto it = records.begin(); it != records.end();)
        it = numberAt(it->second, offset) == cu ? records.erase(it) : std::next(it);
}

void dropDevice(HomUpko& upko, uint32_t key)
{
    RHKey devKey;
    RHKey_dev(devKey, key);
    upko.families["DVI "].erase(hostKey(devKey));
    // The helper merely compares numbers, so with the NUMBER offset and a device key it clears the
    // device's attachments in every subsystem.
    dropUnitRecords(upko, "DAI ", NUMBER, key);
}

HomReply disconnect(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    // A set, so that a unit used by several instances or by both ends is examined and answered
    // once.
    std::set<uint32_t> units;
    auto& cois = upko->families["COI "];
    for (const End& end : {objectEnd(request.hrb), secondEnd(request.hrb)}) {
        // The partner is cleared even if the CHPID has no connection. An undefined CHPID is no
        // error here, and a disconnect that finds nothing answers an empty reply.
        if (HomRecord* cpi = chpidRecord(*upko, end))
            homSetCouplingPartner(*cpi, nullptr);
        for (const End& instance : instancesOf(*upko, end))
            for (auto it = cois.begin(); it != cois.end();) {
                if (!connects(it->second, instance)) {
                    ++it;
                    continue;
                }
                // The unit's number must be read before the erase, which destroys the record
                // holding it.
                units.insert(numberAt(it->second, COI_CU));
                it = cois.erase(it);
            }
    }
    HomReply reply;
    for (uint32_t cu : units) {
        bool connected = false;
        // This test waits until the connections of both ends are gone; made earlier, it would find
        // a unit shared by the two ends still in use. A connection from any other CHPID keeps the
        // unit and its devices.
        for (const auto& [key, coi] : cois)
            connected = connected || numberAt(coi, COI_CU) == cu;
        if (connected)
            continue;
        // The devices are found through the DCU links, so they must be collected before those
        // links are dropped below.
        const std::vector<uint32_t> devices = devicesOf(*upko, cu);
        RHKey unitKey;
        RHKey_cu(unitKey, cu);
        upko->families["CUI "].erase(hostKey(unitKey));
        dropUnitRecords(*upko, "CAI ", NUMBER, cu);
        dropUnitRecords(*upko, "DCU ", DCU_CU, cu);
        reply.records.push_back(impliedDelete(HRB_PCU, cu));
        for (uint32_t device : devices) {
            dropDevice(*upko, device);
            reply.records.push_back(impliedDelete(HRB_DEV, device));
        }
    }
    return reply;
}

} // namespace
} // namespace homcf

// This and the three functions after it give code outside this namespace the same record forms
// that the connect stores.
HomRecord homwire::cfUnitRecord(uint32_t cu)
{
    return homcf::unitRecord(cu);
}

HomRecord homwire::cfDeviceRecord(uint32_t key)
{
    return homcf::deviceRecord(key);
}

HomRecord homwire::cfDeviceUnitLink(uint32_t key, uint32_t cu)
{
    return homcf::deviceUnitLink(key, cu);
}

HomRecord homwire::cfConnection(const std::string& proc, uint32_t css, uint32_t chpid, uint32_t cu)
{
    return homcf::connection({proc, css, chpid}, cu);
}

bool homIsCouplingRequest(const HomLoggedRequest& request)
{
    // The size is tested before the second object's code is read, so a logged block that is too
    // short is never read past its end.
    return request.object == HRB_CHPID && request.hrb.size() >= HRB_SIZE &&
           (request.function == HRB_QUERY || request.function == HRB_CONNECT || request.function == HRB_DISCONNECT) &&
           homwire::hrb32(request.hrb.data(), HRB_SOBJ_CODE) == HRB_CHPID;
}

void homAddCouplingRoutes(HomServer& server)
{
    using namespace homcf;
    // These are the same three functions that homIsCouplingRequest recognises; a coupling function
    // added here has to be added there as well to be recognised.
    server.route({HRB_QUERY, HRB_CHPID, {}, {}, {}, query, HRB_CHPID});
    server.route({HRB_CONNECT, HRB_CHPID, {}, {}, {}, connect, HRB_CHPID});
    server.route({HRB_DISCONNECT, HRB_CHPID, {}, {}, {}, disconnect, HRB_CHPID});
}
