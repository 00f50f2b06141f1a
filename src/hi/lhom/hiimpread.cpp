/*
 * Applies the changes that the host made on its own as a consequence of a request, and brings the
 * model in line with them. A reply flagged with implied changes leads to a loop that reads the
 * records one at a time and dispatches them by object code: deletions are marked at once together
 * with their dependents, while processors, partitions and CHPIDs are read back from the host and
 * loaded. Added ports and the devices of a ranged add are set aside until the loop has ended,
 * because they are worked out from the records as a group. The objects touched gather in
 * GstaHiUpdates, which must exist before records are processed. A ranged add must have stored its
 * context beforehand, and processing the records clears it.
 */
#include <algorithm>
#include <cstring>

#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hdev.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hiimpupd.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/hlinkloaded.h"
#include "hi/hobj.h"
#include "hi/hpart.h"
#include "hi/hport.h"
#include "hi/hproc.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/status.h"
#include "objs/vla.h"

namespace {

constexpr int32_t kReceivingMsg = 6945;
constexpr int32_t kImpliedTrace = 41200;

// Object codes as they stand in alField0[2] of a record and in lCode of its qualifier groups.
constexpr int32_t OBJ_PROC = 5;
constexpr int32_t OBJ_PART = 7;
constexpr int32_t OBJ_CHPID = 8;
constexpr int32_t OBJ_SWITCH = 9;
constexpr int32_t OBJ_PORT = 11;
constexpr int32_t OBJ_CU = 13;
constexpr int32_t OBJ_DEV = 15;
constexpr int32_t OBJ_CSS = 28;
constexpr int32_t DEV_FLAG_YES = 'Y';

// Room for a host name of up to 8 characters and its terminator.
constexpr size_t kNameSize = 9;
// A name's slot in the record: its characters, terminator and padding.
constexpr size_t kSlotSize = 12;

// For a record whose form or content does not fit what is handled here, as opposed to absent(),
// which is for a well-formed record about an object that the model does not hold.
int32_t wrongShape()
{
    return static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
}

int32_t absent()
{
    return static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID);
}

// A refused record goes to the trace with what was wrong with it.
int32_t refused(const LHIDI& record, int32_t rc, const char* why)
{
    obuTrace(kImpliedTrace, __FILE__, __LINE__, "implied change refused (%s): function %ld, object %ld, number %ld",
             why, static_cast<long>(record.alField0[0]), static_cast<long>(record.alField0[2]),
             static_cast<long>(record.lField24));
    return rc;
}

// A host name read within its slot: the host may fill the slot without a
// terminator, and a name longer than the model keeps is not one.
bool nameOf(const char* slot, char (&name)[kNameSize])
{
    const size_t length = strnlen(slot, kSlotSize);
    // A length of 8 still fits with its terminator; 9 or more is refused, not cut short, since a
    // shortened name could match another object.
    if (length >= kNameSize)
        return false;
    std::memcpy(name, slot, length);
    name[length] = '\0';
    return true;
}

// The device record that a ranged add sent, and the number of devices it asked for. A count of 0
// means that no ranged add is under way.
struct RangeAddContext {
    LHDVI record;
    uint16_t count;
};
RangeAddContext g_range{};

bool isDelete(const LHIDI& record)
{
    return record.alField0[0] == HRB_DELETE;
}

// The records of one implied change that are applied after all are read.
struct Deferred {
    // Kept in the order of arrival, because hiImpUpd_addRangeDevices tells bases from exposures by
    // position.
    std::vector<LHIDI> devices;
    std::vector<LHIDI> ports;
    // The distinct switch numbers of the ports above.
    std::vector<uint32_t> switches;
};

// A non-zero rc ends the reading. A null object with rc 0 means that there is nothing to add to
// GstaHiUpdates yet: the record was deferred or passed over.
struct Applied {
    int32_t rc;
    void* object;
};

// Null when the key is not in the model; an object that is found is checked against the expected
// type before the cast.
template <typename T> T* found(const RHKey& key, uint32_t type)
{
    tagHOBJ* object = HFind(key);
    return object != nullptr ? reinterpret_cast<T*>(HObj_check(object, type)) : nullptr;
}

// The processor and channel-subsystem qualifiers that place a partition or
// a CHPID.
struct Place {
    char procId[kNameSize];
    uint32_t cssId;
};

// Both qualifiers must be present and the processor name must fit. On false, place may be partly
// filled and must not be used.
bool placeOf(const LHIDI& record, Place& place)
{
    const int32_t proc = hiImpUpd_findQualifier(record, OBJ_PROC);
    const int32_t css = hiImpUpd_findQualifier(record, OBJ_CSS);
    if (proc < 0 || css < 0 || !nameOf(record.aGroups[proc].szName, place.procId))
        return false;
    place.cssId = static_cast<uint32_t>(record.aGroups[css].lNumber);
    return true;
}

// The record merely names the processor; its data is read from the host into a fresh cache record,
// from which the model object is made or updated. Deletions of processors are refused.
Applied applyProcessor(const LHIDI& record)
{
    char procId[kNameSize];
    if (isDelete(record) || !nameOf(record.szField12, procId))
        return {refused(record, wrongShape(), "processor"), nullptr};
    ROItem* item = ll_newRecord(&lhPRICache);
    auto* lh = static_cast<LHPRI*>(item->lpLHObj);
    const int32_t rc = rhPRI_get(procId, lh);
    if (rh_failed(rc)) {
        // The record was taken from the cache before the read, so a failed read has to give it
        // back, or an unfilled record would stay there.
        ll_giveBackHead(item, &lhPRICache);
        return {rc, nullptr};
    }
    tagHPROC* proc = nullptr;
    return {HProc_updateFromLHPRI(&proc, lh), proc};
}

// Works as applyProcessor does, with the partition placed by its processor and channel subsystem.
// A deletion is refused here too.
Applied applyPartition(const LHIDI& record)
{
    Place place{};
    char name[kNameSize];
    if (isDelete(record) || !placeOf(record, place) || !nameOf(record.szField12, name))
        return {refused(record, wrongShape(), "partition"), nullptr};
    ROItem* item = ll_newRecord(&lhPAICache);
    auto* lh = static_cast<LHPAI*>(item->lpLHObj);
    const int32_t rc = rhPAI_get(place.procId, place.cssId, name, lh);
    if (rh_failed(rc)) {
        ll_giveBackHead(item, &lhPAICache);
        return {rc, nullptr};
    }
    tagHPART* part = nullptr;
    if (const int32_t loaded = HPart_updateFromLHPAI(&part, lh))
        return {loaded, nullptr};
    // Just a partition without a processor is linked; one that the model already held keeps its
    // link and is not linked a second time.
    return {part->lpHProc == nullptr ? HPart_linkLoaded(part, lh) : 0, part};
}

// A deletion needs the object in the model and marks it; anything else is read from the host and
// loaded, then linked if it has no processor yet.
Applied applyChpid(const LHIDI& record)
{
    Place place{};
    if (!placeOf(record, place))
        return {refused(record, wrongShape(), "CHPID"), nullptr};
    const auto number = static_cast<uint32_t>(record.lField24);
    if (isDelete(record)) {
        RHKey key;
        // The key takes the number before the channel subsystem, whereas rhCPI_get below takes
        // them the other way round. Both are plain integers, so a swap would compile unnoticed.
        RHKey_chpid(key, place.procId, number, place.cssId);
        auto* chpid = found<tagHCHPID>(key, TYPE_HCHPID);
        if (chpid == nullptr)
            return {refused(record, absent(), "CHPID absent"), nullptr};
        // Marks the CHPID alone. Its dependents are marked by readRecords, once the object has
        // been returned to it.
        hiImpUpd_markForImpliedDelete(chpid);
        return {0, chpid};
    }
    ROItem* item = ll_newRecord(&lhCPICache);
    auto* lh = static_cast<LHCPI*>(item->lpLHObj);
    const int32_t rc = rhCPI_get(place.procId, place.cssId, number, lh);
    if (rh_failed(rc)) {
        ll_giveBackHead(item, &lhCPICache);
        return {rc, nullptr};
    }
    tagHCHPID* chpid = nullptr;
    if (const int32_t loaded = HChpid_updateFromLHCPI(&chpid, lh))
        return {loaded, nullptr};
    return {chpid->lpChpidProc == nullptr ? HChpid_linkLoaded(chpid, lh) : 0, chpid};
}

// Deletions are marked at once. Other records are kept, since the port data is read from the host
// switch by switch and not port by port.
Applied applyPort(const LHIDI& record, Deferred& deferred)
{
    const int32_t sw = hiImpUpd_findQualifier(record, OBJ_SWITCH);
    if (sw < 0)
        return {refused(record, wrongShape(), "port without switch"), nullptr};
    const auto switchNum = static_cast<uint32_t>(record.aGroups[sw].lNumber);
    if (isDelete(record)) {
        RHKey key;
        RHKey_port(key, switchNum, static_cast<uint32_t>(record.lField24));
        auto* port = found<tagHPORT>(key, TYPE_HPORT);
        if (port == nullptr)
            return {refused(record, absent(), "port absent"), nullptr};
        hiImpUpd_markForImpliedDelete(port);
        return {0, port};
    }
    deferred.ports.push_back(record);
    // A switch is noted once however many of its ports are reported, so that its ports are read
    // from the host a single time.
    if (std::find(deferred.switches.begin(), deferred.switches.end(), switchNum) == deferred.switches.end())
        deferred.switches.push_back(switchNum);
    return {0, nullptr};
}

// Deletion is the one change of a control unit that is accepted; any other function is refused.
Applied applyCu(const LHIDI& record)
{
    if (!isDelete(record))
        return {refused(record, wrongShape(), "control unit not deleted"), nullptr};
    tagHCU* cu = hiHCu_find(static_cast<uint32_t>(record.lField24));
    if (cu == nullptr)
        return {refused(record, absent(), "control unit absent"), nullptr};
    HObj_check(cu, TYPE_HCU);
    hiImpUpd_markForImpliedDelete(cu);
    return {0, cu};
}

// Outside a ranged add, a record that is not a deletion is passed over with success. Within one it
// is kept for hiImpUpd_addRangeDevices.
Applied applyDevice(const LHIDI& record, Deferred& deferred)
{
    if (isDelete(record)) {
        tagHDEV* device = hiHDev_find(static_cast<uint32_t>(record.lField24));
        if (device == nullptr)
            return {refused(record, absent(), "device absent"), nullptr};
        hiImpUpd_markForImpliedDelete(device);
        return {0, device};
    }
    // Only a ranged add made the further devices the host reports.
    if (g_range.count != 0)
        deferred.devices.push_back(record);
    return {0, nullptr};
}

// Object codes without a case, such as a switch or a channel subsystem, are passed over with
// success and do not stop the records that follow.
Applied apply(const LHIDI& record, Deferred& deferred)
{
    switch (record.alField0[2]) {
    case OBJ_PROC:
        return applyProcessor(record);
    case OBJ_PART:
        return applyPartition(record);
    case OBJ_CHPID:
        return applyChpid(record);
    case OBJ_PORT:
        return applyPort(record, deferred);
    case OBJ_CU:
        return applyCu(record);
    case OBJ_DEV:
        return applyDevice(record, deferred);
    default:
        return {0, nullptr};
    }
}

bool hasExposures(const LHDVI& record)
{
    return record.eMultExpFlag == DEV_FLAG_YES || record.eGroupDevFlag == DEV_FLAG_YES;
}

tagHDEV* deviceOf(uint32_t devId)
{
    RHKey key;
    RHKey_dev(key, devId);
    return found<tagHDEV>(key, TYPE_HDEV);
}

// Reads and applies the records; 0 or the first failing code.
int32_t readRecords(uint32_t n, Deferred& deferred)
{
    for (uint32_t i = 0; i < n; ++i) {
        LHIDI record{};
        const int32_t rc = rhIDI_next(&record);
        if (rh_failed(rc))
            return rc;
        const Applied applied = apply(record, deferred);
        // Any non-zero code stops here, not just one that rh_failed reports, and the remaining
        // records are not read.
        if (applied.rc != 0)
            return applied.rc;
        if (applied.object == nullptr)
            continue;
        // A deleted object was already entered when it was marked; adding it as to a set keeps it
        // from being listed twice.
        GstaHiUpdates = sta_setAdd(GstaHiUpdates, applied.object);
        if (isDelete(record)) {
            const int32_t marked = hiImpUpd_markImpliedDeletes(applied.object);
            // Marking returns HI_RC_IMPLIED_CHANGES when all went well, so a test for non-zero
            // would take success for failure.
            if (rh_failed(marked))
                return marked;
        }
    }
    // The devices and ports follow the loop because the range can be divided only when the number
    // of its records is known, and because the ports are matched against the full list.
    if (!deferred.devices.empty()) {
        if (const int32_t rc = hiImpUpd_addRangeDevices(deferred.devices))
            return rc;
    }
    if (!deferred.ports.empty())
        return hiImpUpd_addSwitchPorts(deferred.switches, deferred.ports);
    return 0;
}

} // namespace

// Gives the index of the first group with this code, or -1. Callers must test for -1 before they
// index aGroups.
int32_t hiImpUpd_findQualifier(const LHIDI& record, int32_t objectCode)
{
    for (int32_t k = 0; k < static_cast<int32_t>(std::size(record.aGroups)); ++k) {
        if (record.aGroups[k].lCode == objectCode)
            return k;
    }
    return -1;
}

// Called with a record and its count before a ranged add, and with null and 0 to clear. A context
// must be cleared before the next is set. The record is copied, so the caller's own need not
// outlive the call.
int32_t hiImpUpd_setRangeAddContext(const LHDVI* record, uint16_t count)
{
    if (record == nullptr) {
        LOCALASSERT(count == 0);
        g_range = RangeAddContext{};
        return 0;
    }
    LOCALASSERT(count != 0 && g_range.count == 0);
    g_range = RangeAddContext{*record, count};
    return 0;
}

// Reads n records and returns HI_RC_IMPLIED_CHANGES when GstaHiUpdates ends up with entries, 0
// when it stays empty, or the first failing code. The host state stays at HISTATE_IMPLIED in the
// first case and is put back in the other two.
int32_t hiImpUpd_processRecords(uint32_t n)
{
    LOCALASSERT(GstaHiUpdates != nullptr);
    const HISTATE kept = hi_getHostState();
    msgstack_pushMessage(RingString(kReceivingMsg));
    hi_setHostState(HISTATE_IMPLIED);
    Deferred deferred;
    const int32_t rc = readRecords(n, deferred);
    // Done before the result is looked at, so that a failure leaves neither the host's records
    // held nor a range context that the next set would trip over.
    rhIDI_release();
    hiImpUpd_setRangeAddContext(nullptr, 0);
    if (rc != 0) {
        // The marks already set go with the caller's backout.
        GstaHiUpdates = sta_del(GstaHiUpdates);
        hi_setHostState(kept);
        msgstack_popMessage();
        return rc;
    }
    const bool implied = sta_size(GstaHiUpdates) > 0;
    if (!implied)
        hi_setHostState(kept);
    msgstack_popMessage();
    return implied ? static_cast<int32_t>(HI_RC_IMPLIED_CHANGES) : 0;
}

// Filters the code of a host operation: failures and replies without the implied bit pass through
// unchanged. Otherwise the records are taken over from the context and applied, and the bit in the
// result tells whether there are changes to follow up.
int32_t hiImpUpd_processReply(rhCtxt* ctxt, int32_t rc)
{
    if (rh_failed(rc) || (static_cast<uint32_t>(rc) & HI_RC_IMPLIED_CHANGES) == 0)
        return rc;
    const uint32_t n = rhCtxt_handOverImplied(ctxt);
    // Records the host sends must never find the change missing: opened as
    // the sending operations open it, and not left open empty.
    const bool opened = GstaHiUpdates == nullptr;
    if (opened)
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    const int32_t implied = hiImpUpd_processRecords(n);
    // No array is left to tidy here, since hiImpUpd_processRecords deletes it when it fails.
    if (rh_failed(implied))
        return implied;
    if (opened && implied == 0)
        GstaHiUpdates = sta_del(GstaHiUpdates);
    // The bit from the host is replaced by the outcome of the processing, while the other bits of
    // the reply are kept.
    return (rc & ~static_cast<int32_t>(HI_RC_IMPLIED_CHANGES)) | implied;
}

// Turns the records of a ranged add into devices and exposures. With the device that was sent, the
// records must divide evenly into count groups of g numbers. For a count of 4 and 7 records, 8
// numbers give g = 2: records 0, 2, 4 and 6 are exposures, and 1, 3 and 5 are new bases. For 3
// records g is 1 and each is a plain device; 6 records do not divide and are refused.
int32_t hiImpUpd_addRangeDevices(const std::vector<LHIDI>& records)
{
    LOCALASSERT(g_range.count != 0);
    const LHDVI& templ = g_range.record;
    const auto last = static_cast<uint32_t>(records.size());
    const uint32_t g = (last + 1) / g_range.count;
    // The host reports the range less the device that was sent.
    if (g == 0 || g * g_range.count != last + 1)
        return refused(records.empty() ? LHIDI{} : records.front(), wrongShape(), "range does not divide");
    tagHDEV* base = nullptr;
    if (g > 1) {
        if (!hasExposures(templ))
            return refused(records.front(), wrongShape(), "exposures of a plain device");
        // The first g - 1 records are exposures of the device that was sent, so the walk starts
        // with that device's base.
        base = deviceOf(static_cast<uint32_t>(templ.ulBaseDevId));
    }
    for (uint32_t i = 0; i < last; ++i) {
        const LHIDI& record = records[i];
        if (record.alField0[2] != OBJ_DEV)
            return refused(record, wrongShape(), "not a device in a range");
        const auto number = static_cast<uint32_t>(record.lField24);
        if ((i + 1) % g != 0) {
            if (!hasExposures(templ) || base == nullptr || base->vlaExposures == nullptr)
                return refused(record, absent(), "exposure without base");
            // An exposure becomes a number in its base's list and gets no device object of its
            // own.
            vla_appendUnique(base->vlaExposures, number);
            continue;
        }
        LHDVI lh = templ;
        lh.ulDevId = static_cast<int32_t>(number);
        // The template still names the base of the device that was sent; a new base has to name
        // itself, or its exposures would belong to the first one.
        if (g > 1)
            lh.ulBaseDevId = static_cast<int32_t>(number);
        tagHDEV* device = nullptr;
        if (const int32_t rc = HDev_updateFromLHDVI(&device, static_cast<const LHDVI*>(lh_addLHDVI(&lh))))
            return rc;
        // The exposures that follow in the records belong to this device until the next base
        // comes.
        if (HDev_hasExposures(device))
            base = device;
        GstaHiUpdates = sta_setAdd(GstaHiUpdates, device);
    }
    return 0;
}

// The records give little more than port numbers, so the ports of each switch are read from the
// host in full and just those that a record names are loaded. A switch must already be in the
// model.
int32_t hiImpUpd_addSwitchPorts(const std::vector<uint32_t>& switches, const std::vector<LHIDI>& records)
{
    if (records.empty())
        return 0;
    LOCALASSERT(!switches.empty());
    for (const uint32_t switchNum : switches) {
        RHKey key;
        RHKey_switch(key, switchNum);
        auto* hswitch = found<tagHSWITCH>(key, TYPE_HSWITCH);
        if (hswitch == nullptr)
            return refused(records.front(), absent(), "switch of ports absent");
        uint32_t count = 0;
        int32_t rc = rhPOI_all(switchNum, &count);
        for (uint32_t i = 0; !rh_failed(rc) && i < count; ++i) {
            LHPOI lh{};
            rc = rhPOI_next(&lh);
            if (rh_failed(rc))
                break;
            // The switch is compared as well as the port number, because the records may cover
            // several switches that use the same port numbers.
            const auto match = std::find_if(records.begin(), records.end(), [&](const LHIDI& record) {
                const int32_t sw = hiImpUpd_findQualifier(record, OBJ_SWITCH);
                return record.lField24 == lh.ulPortNum && sw >= 0 && record.aGroups[sw].lNumber == lh.ulSwitchNum;
            });
            if (match == records.end())
                continue;
            tagHPORT* port = nullptr;
            rc = HPort_updateFromLHPOI(&port, static_cast<const LHPOI*>(lh_addLHPOI(&lh)));
            // A port that already has its switch is left linked as it is.
            if (rc == 0 && port->lpHSwitch == nullptr)
                rc = HObjs_link(hswitch, port);
            if (rc == 0)
                GstaHiUpdates = sta_setAdd(GstaHiUpdates, port);
        }
        // Reached after a failed read or load as well, as the loop is left by break or by its
        // condition and never by a return.
        rhPOI_release();
        if (rc != 0 && rh_failed(rc))
            return rc;
    }
    return 0;
}
