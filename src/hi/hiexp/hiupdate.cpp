// The one road by which a change of the logical configuration reaches the
// host: the entry with its checks and failure exit, and the updates of
// objects the model holds. The adds are in hiupdadd.cpp.
#include "hi/hiupdate.h"

#include <cstring>

#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hcuproc.h"
#include "hi/hdev.h"
#include "hi/hdevhost.h"
#include "hi/hdevostemp.h"
#include "hi/hedt.h"
#include "hi/hhobj.h"
#include "hi/hiframe.h"
#include "hi/hihostcalls.h"
#include "hi/hiimpupd.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/hopsys.h"
#include "hi/hopsyshost.h"
#include "hi/hpart.h"
#include "hi/hport.h"
#include "hi/hproc.h"
#include "hi/hsctc.h"
#include "hi/hswitch.h"
#include "hi/hswitchhost.h"
#include "hi/lhobj.h"
#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "hi/rhcui.h"
#include "hi/rhdvi.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhopsys.h"
#include "hi/rhproc.h"
#include "hi/rhsession.h"
#include "hi/rhswitch.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/set.h"
#include "objs/undo.h"

namespace {

constexpr int32_t kUpdateTrace = 41200;

// The host calls answer with unsigned codes, while everything from the entry down passes signed
// ones to rh_failed; the cast is the one place where they meet.
int32_t updateCode(uint32_t rc)
{
    return static_cast<int32_t>(rc);
}

// The update of a kind that needs nothing beyond its record: sent, cached
// and loaded.
template <typename Record, typename Object>
int32_t updatePlain(HHObj* handle, uint32_t (*send)(Record*), void* (*cache)(const void*),
                    int32_t (*load)(Object**, const Record*))
{
    // The handle carries both sides of the change: lpLHObj is the record with the new values,
    // lpHObj the object that still has the old ones.
    auto* record = static_cast<Record*>(handle->lpLHObj);
    if (const int32_t rc = updateCode(send(record)); rh_failed(rc))
        return rc;
    // Cached only after the host has accepted the record, so a refused update returns with neither
    // the cache nor the object changed here.
    cache(record);
    auto* object = reinterpret_cast<Object*>(handle->lpHObj);
    return load(&object, record);
}

// The assertion lets two cases through: the unit is already a channel-to-channel one, or its new
// type is not.
int32_t updateCu(HHObj* handle)
{
    // A unit becomes a channel-to-channel one only through its own road.
    LOCALASSERT(HCu_isCTC(reinterpret_cast<tagHCU*>(handle->lpHObj)) ||
                !HCuType_isCTC(static_cast<LHCUI*>(handle->lpLHObj)->szCuUnit));
    return updatePlain<LHCUI, tagHCU>(handle, rhCUI_update, lh_addLHCUI, HCu_updateFromLHCUI);
}

// The handle's devices: its set, which must hold exactly its range, or its
// device alone.
OCL devicesOf(HHObj* handle, bool* owned)
{
    // A range of 0 means the same as 1: the handle stands for a single device.
    const uint32_t range = handle->ulRange < 1 ? 1 : handle->ulRange;
    if (handle->oclHObjSet != nullptr) {
        LOCALASSERT(ocl_size(handle->oclHObjSet) == static_cast<int32_t>(range));
        *owned = false;
        return handle->oclHObjSet;
    }
    *owned = true;
    // A set made here belongs to the caller, which learns from owned whether to delete it; the
    // handle's own set must be left alone.
    return ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(handle->lpHObj));
}

// One host call changes the whole range. The reply then holds records for further devices and a
// count of implied changes, and both are worked off before the reply is released. Each step tests
// rc instead of returning, so that the releases at the end are reached after a failure too.
int32_t updateDevices(HHObj* handle, OCL* objects)
{
    auto* record = static_cast<LHDVI*>(handle->lpLHObj);
    auto* device = reinterpret_cast<tagHDEV*>(handle->lpHObj);
    LOCALASSERT(HDev_isSCTC(device) || !HDevType_isSCTC(record->szDevUnit));
    bool owned = false;
    OCL devices = devicesOf(handle, &owned);
    const int32_t n = ocl_size(devices);
    LHCII* list = nullptr;
    if (n > 1) {
        // The first device travels in the record itself and the rest in the list. With devices A,
        // B and C, ulDevId becomes that of A and the list holds B and C.
        list = hiUpd_newDeviceList(devices);
        auto* first = reinterpret_cast<tagHDEV*>(HObj_check(reinterpret_cast<void*>(ocl_at(devices, 0)), TYPE_HDEV));
        record->ulDevId = static_cast<int32_t>(first->ulDevId);
    }
    // Both counts start at 0, and the call fills them in from the reply.
    uint32_t further = 0;
    uint32_t implied = 0;
    int32_t rc = updateCode(rhDVI_updateRange(record, list, &further, &implied));
    op_freeMem(list);
    if (!rh_failed(rc)) {
        lh_addLHDVI(record);
        rc = HDev_updateFromLHDVI(&device, record);
    }
    if (!rh_failed(rc) && further > 0)
        rc = hiHDevs_applyRangeRecords(further);
    if (!rh_failed(rc)) {
        {
            // Starts at 1 because finish adds the handle's own object to the result. The inner
            // block ends the collector's life before the implied changes are applied.
            SetCollector updated(objects);
            for (int32_t i = 1; i < n; ++i)
                updated.add(ocl_at(devices, i));
        }
        rc = hiUpd_applyImplied(implied);
    }
    // The device records are read from the implied-change reply: both go.
    rhIDI_release();
    rhDVI_releaseFromHost();
    if (owned)
        ocl_del(devices);
    return rc;
}

// The link's template is set as a last step, from attributes checked out of the same record, so
// the host, the link and the template all follow one source.
int32_t updateDevOS(HHObj* handle)
{
    auto* record = static_cast<LHODI*>(handle->lpLHObj);
    uint32_t implied = 0;
    if (const int32_t rc = updateCode(rhODI_putlink(record, &implied)); rh_failed(rc))
        return rc;
    // No implied changes are expected for this kind. If the host reports some, their records are
    // dropped and the update fails, although the host has already taken the link.
    if (implied != 0) {
        rhIDI_release();
        return hiUpd_wrongShape("device-OS update with implied changes");
    }
    lh_addLHODI(record);
    auto* link = reinterpret_cast<tagHDEVOS*>(handle->lpHObj);
    // Any nonzero code ends the update here, not only those that rh_failed counts as failures.
    if (const int32_t rc = HDevOS_updateFromLHODI(&link, record, true))
        return rc;
    HDevOSAttrs attrs;
    if (const int32_t rc = HDevOSTemp_checkedAttrsFromLHODI(record, &attrs))
        return rc;
    // The template call works on a set, so the single link is wrapped in one for the length of the
    // call.
    OCL one = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(link));
    HDevOSSet_setTemplate(one, &attrs, attrs.ulSCHS);
    ocl_del(one);
    return 0;
}

// For a reserved partition the record is altered just for the host call and put back afterwards,
// so the cache and the object keep seeing the name the model uses.
int32_t updatePart(HHObj* handle)
{
    auto* record = static_cast<LHPAI*>(handle->lpLHObj);
    auto* part = reinterpret_cast<tagHPART*>(handle->lpHObj);
    // The host knows a reserved partition only under its substitute name.
    const bool reserved = HPart_isReserved(part);
    char name[sizeof record->szName];
    char newName[sizeof record->szNewName];
    // Whole fields are saved, not just the text, so that restoring brings back each byte.
    std::memcpy(name, record->szName, sizeof name);
    std::memcpy(newName, record->szNewName, sizeof newName);
    if (reserved) {
        char substitute[HPART_SUBSTITUTE_SIZE];
        HPart_substituteName(part, substitute);
        // The fields are cleared first because the substitute covers only HPART_SUBSTITUTE_SIZE
        // bytes; the tail of a longer name would otherwise stay behind it.
        std::memset(record->szName, 0, sizeof record->szName);
        std::memset(record->szNewName, 0, sizeof record->szNewName);
        std::memcpy(record->szName, substitute, sizeof substitute);
        std::memcpy(record->szNewName, substitute, sizeof substitute);
    }
    const int32_t rc = updateCode(rhPAI_update(record));
    // Restored before rc is looked at, so that a refused update also leaves the caller's record as
    // it was.
    if (reserved) {
        std::memcpy(record->szName, name, sizeof name);
        std::memcpy(record->szNewName, newName, sizeof newName);
    }
    if (rh_failed(rc))
        return rc;
    lh_addLHPAI(record);
    return HPart_updateFromLHPAI(&part, record);
}

int32_t updatePort(HHObj* handle, OCL* objects)
{
    // A handle with a chain stands for several ports and takes the range road, which gets objects
    // to report them.
    if (handle->lpChain != nullptr)
        return HPort_updateRange(handle, objects);
    auto* record = static_cast<LHPOI*>(handle->lpLHObj);
    uint32_t implied = 0;
    if (const int32_t rc = updateCode(rhPOI_update(record, &implied)); rh_failed(rc))
        return rc;
    lh_addLHPOI(record);
    // The implied changes come before the port's own record is loaded; if they fail, the object
    // does not get its new values here.
    if (const int32_t rc = hiUpd_applyImplied(implied); rh_failed(rc))
        return rc;
    auto* port = reinterpret_cast<tagHPORT*>(handle->lpHObj);
    return HPort_updateFromLHPOI(&port, record);
}

bool sameText(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

// The object is compared with copies taken at the start, and the stored shared-channel answer is
// worked out again only if type, model or support level differs.
int32_t updateProc(HHObj* handle)
{
    auto* record = static_cast<LHPRI*>(handle->lpLHObj);
    auto* proc = reinterpret_cast<tagHPROC*>(handle->lpHObj);
    // What the processor was before: a reload of implied changes may bring
    // the new type in before the update's own record does.
    char unit[sizeof proc->szProcUnit];
    char model[sizeof proc->szProcModel];
    char level[sizeof proc->szSupportLevel];
    std::memcpy(unit, proc->szProcUnit, sizeof unit);
    std::memcpy(model, proc->szProcModel, sizeof model);
    std::memcpy(level, proc->szSupportLevel, sizeof level);
    uint32_t renumbered = 0;
    // A CHPID renumbering still pending goes to the host in the same call as the processor, so
    // both are accepted or refused together. A null pointer means that none is pending.
    const LHCPI* renumbering = HProc_pendingChpidRecords(&renumbered);
    uint32_t implied = 0;
    if (const int32_t rc = updateCode(rhPRI_update(record, renumbering, renumbered, &implied)); rh_failed(rc))
        return rc;
    lh_addLHPRI(record);
    // The model is renumbered only once the host has agreed, and before the implied changes are
    // applied to it.
    if (renumbering != nullptr) {
        HChpids_applyRenumbering();
        HProc_updateCleanup();
    }
    // Kept to the end: a code that is not a failure, yet not 0 either, must still reach the caller
    // after the processor has been loaded.
    const int32_t impliedRc = hiUpd_applyImplied(implied);
    if (rh_failed(impliedRc))
        return impliedRc;
    if (const int32_t rc = HProc_updateFromLHPRI(&proc, record))
        return rc;
    // The stored shared-channel answer holds for one type, model and level.
    if (!sameText(unit, proc->szProcUnit) || !sameText(model, proc->szProcModel) ||
        !sameText(level, proc->szSupportLevel))
        HProc_updateOXIMFlag(proc);
    return impliedRc;
}

// The reply can bring control units and devices along with the switch. They are fetched one at a
// time, as many as the counts say, control units first.
int32_t updateSwitch(HHObj* handle)
{
    auto* record = static_cast<LHSWI*>(handle->lpLHObj);
    uint32_t implied = 0;
    uint32_t cus = 0;
    uint32_t devices = 0;
    if (const int32_t rc = updateCode(rhSWI_update(record, &implied, &cus, &devices, 1)); rh_failed(rc))
        return rc;
    lh_addLHSWI(record);
    auto* hswitch = reinterpret_cast<tagHSWITCH*>(handle->lpHObj);
    int32_t rc = HSwitch_updateFromLHSWI(&hswitch, record);
    // The first failure stops both loops and skips the implied changes, but control still reaches
    // the release at the end.
    for (uint32_t i = 0; i < cus && !rh_failed(rc); ++i) {
        LHCUI cu{};
        rhSWI_nextCUI(&cu);
        // No object is at hand for a record that came with the reply, so the load starts from
        // null. It reads the cached record that lh_addLHCUI returns, not the local one.
        tagHCU* hcu = nullptr;
        rc = HCu_updateFromLHCUI(&hcu, static_cast<const LHCUI*>(lh_addLHCUI(&cu)));
    }
    for (uint32_t i = 0; i < devices && !rh_failed(rc); ++i) {
        LHDVI dev{};
        rhSWI_nextDVI(&dev);
        tagHDEV* hdev = nullptr;
        rc = HDev_updateFromLHDVI(&hdev, static_cast<const LHDVI*>(lh_addLHDVI(&dev)));
    }
    if (!rh_failed(rc))
        rc = hiUpd_applyImplied(implied);
    // Covers each path after an accepted update. When rhSWI_update itself fails, the release is
    // done by the failure exit of hiUpdateOnHost.
    rhSWI_release();
    return rc;
}

// Frees the handle and hands its object on, once, no longer accessed.
void finish(HHObj* handle, tagHOBJ* object, OCL* objects)
{
    // The object is passed in separately because the handle, and with it lpHObj, is gone after
    // this line.
    HHObj_destroy(handle);
    HObj_check(object);
    object->wStatus &= static_cast<uint16_t>(~HOBJS_ACCESSED_FOR_UPDATE);
    *objects = set_add(*objects, reinterpret_cast<intptr_t>(object));
}

// Releases all three kinds of reply whatever the failing kind was, so the update functions may
// return early without doing so. Handles are not freed here, and objects finished earlier stay in
// the caller's set.
int32_t failed(int32_t rc)
{
    if (GstaHiUpdates != nullptr)
        GstaHiUpdates = sta_del(GstaHiUpdates);
    // The entry asserts an idle host, so leaving another state behind would trip the next update.
    hi_setHostState(HISTATE_IDLE);
    rhSWI_release();
    rhDVI_releaseFromHost();
    rhIDI_release();
    return rc;
}

} // namespace

int32_t hiUpd_applyImplied(uint32_t count)
{
    return count == 0 ? 0 : hiImpUpd_processRecords(count);
}

// Like hiUpd_wrongShape, this only traces and picks the code; releasing the reply stays with the
// caller.
int32_t hiUpd_absent(const char* what)
{
    obuTrace(kUpdateTrace, __FILE__, __LINE__, "host reply without %s", what);
    return updateCode(HI_RC_UNEXPECTED_OBJECT_ID);
}

int32_t hiUpd_wrongShape(const char* what)
{
    obuTrace(kUpdateTrace, __FILE__, __LINE__, "host reply of the wrong shape: %s", what);
    return updateCode(HI_RC_UNEXPECTED_OUTPUT);
}

// The answer is the position counted from 1, so that 0 is free to mean an unlisted type: "CXI"
// gives 2.
int32_t storageDescriptor(const char* recordType)
{
    LOCALASSERT(recordType != nullptr);
    static const char* const kinds[] = {"CII", "CXI", "CX2"};
    for (int32_t i = 0; i < 3; ++i)
        if (std::strcmp(recordType, kinds[i]) == 0)
            return i + 1;
    return 0;
}

// The first device is left out because updateDevices puts it into the record. The caller frees the
// list with op_freeMem.
LHCII* hiUpd_newDeviceList(OCL devices)
{
    const int32_t n = ocl_size(devices);
    LOCALASSERT(n > 1);
    // The division comes first and drops the remainder: five others give 5 / 4 * 64 + 80 = 144
    // bytes, three give 80. At most three entries are lost by rounding, which the four extra
    // cover.
    const auto others = static_cast<uint32_t>(n - 1);
    // Room for four entries more than the count rounded down to four.
    const uint32_t size = others / 4 * 64 + 80;
    auto* list = static_cast<LHCII*>(op_allocMem(size));
    std::memset(list, 0, size);
    std::memcpy(list->szType, "CII", 3);
    list->lObjCode = HRB_DEV;
    list->ulCount = others;
    for (uint32_t i = 0; i < others; ++i) {
        const auto* device =
            reinterpret_cast<const tagHDEV*>(HObj_check(reinterpret_cast<void*>(ocl_at(devices, i + 1)), TYPE_HDEV));
        // Entry i takes device i + 1, since device 0 is not in the list.
        set_LHCII_OBJ_NR(list, i, device->ulDevId);
    }
    return list;
}

int32_t hiUpd_sendUpdate(HHObj* handle, OCL* objects)
{
    tagHOBJ* object = HObj_check(handle->lpHObj, handle->wType);
    LOCALASSERT((object->wStatus & HOBJS_ACCESSED_FOR_UPDATE) != 0);
    // Saved before any branch runs, because the loads below write the host's answer into the
    // object.
    undo_save(&object->hdr);
    switch (handle->wType) {
    case TYPE_HCHPID:
        return updatePlain<LHCPI, tagHCHPID>(handle, rhCPI_update, lh_addLHCPI, HChpid_updateFromLHCPI);
    case TYPE_HCU:
        return updateCu(handle);
    case TYPE_HCUPROC:
        return updatePlain<LHCAI, tagHCUPROC>(handle, rhCAI_putlink, lh_addLHCAI, HCuProc_updateFromLHCAI);
    // Devices and ports are the kinds that get objects as well: a range changes more objects than
    // the one finish reports.
    case TYPE_HDEV:
        return updateDevices(handle, objects);
    case TYPE_HDEVOS:
        return updateDevOS(handle);
    case TYPE_HEDT:
        return updatePlain<LHEDI, tagHEDT>(handle, rhEDI_update, lh_addLHEDI, HEDT_updateFromLHEDI);
    case TYPE_HESOTERIC:
        return updatePlain<LHEGI, tagHESOTERIC>(handle, rhEGI_update, lh_addLHEGI, HEsoteric_updateFromLHEGI);
    case TYPE_HOPSYS:
        return updatePlain<LHOSI, tagHOPSYS>(handle, rhOSI_update, lh_addLHOSI, HOpsys_updateFromLHOSI);
    case TYPE_HPART:
        return updatePart(handle);
    case TYPE_HPORT:
        return updatePort(handle, objects);
    case TYPE_HPROC:
        return updateProc(handle);
    case TYPE_HSWITCH:
        return updateSwitch(handle);
    case TYPE_HSWITCHCONFIG:
        return updatePlain<LHSCI, tagHSWITCHCONFIG>(handle, rhSCI_update, lh_addLHSCI, HSwitchConfig_updateFromLHSCI);
    case TYPE_HCS:
        return updatePlain<LHCSSI, tagHCS>(handle, rhCSS_update, lh_addLHCSS, HCS_updateFromLHCSS);
    default:
        // CU-CHPID links, templates, their parameters and device attachments
        // are changed through their own operations only.
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// Handles are worked off in order, and the first failure ends the run. An empty list starts no
// unit of work but still processes pending device type changes.
int32_t hiUpdateOnHost(OCL handles, OCL* objects)
{
    LOCALASSERT(objects != nullptr);
    LOCALASSERT(ocl_size(*objects) == 0);
    LOCALASSERT(hi_getHostState() == HISTATE_IDLE);
    if (GstaHiUpdates == nullptr)
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    // Must be empty at the start, because its size at the end decides between 0 and
    // HI_RC_IMPLIED_CHANGES.
    LOCALASSERT(sta_size(GstaHiUpdates) == 0);
    const int32_t n = ocl_size(handles);
    if (n > 0)
        if (const int32_t rc = updateCode(hiUOWBeginHOMUpdate()); rh_failed(rc))
            return failed(rc);
    for (int32_t i = 0; i < n; ++i) {
        auto* handle = reinterpret_cast<HHObj*>(ocl_at(handles, i));
        LOCALASSERT(handle != nullptr);
        // A handle without an object asks for an add, and hiUpd_sendAdd fills in the local
        // pointer. From here on finish works with that pointer.
        tagHOBJ* object = handle->lpHObj;
        const int32_t rc =
            object != nullptr ? hiUpd_sendUpdate(handle, objects) : hiUpd_sendAdd(handle, &object, objects);
        if (rh_failed(rc))
            return failed(rc);
        finish(handle, object, objects);
    }
    if (const int32_t rc = hiProcessHDevTypeChanges(); rh_failed(rc))
        return failed(rc);
    // An empty table is deleted at once. A filled one stays in GstaHiUpdates for whoever handles
    // HI_RC_IMPLIED_CHANGES, and must be emptied or deleted before the next update.
    if (sta_size(GstaHiUpdates) == 0) {
        GstaHiUpdates = sta_del(GstaHiUpdates);
        return 0;
    }
    return updateCode(HI_RC_IMPLIED_CHANGES);
}

// Once a session stands; without one the standalone answer.
int32_t HIHostCalls::hiUpdate(OCL copies, OCL* results)
{
    // Standalone mode takes the standalone answer even if a session handle exists.
    if (rhSessionHandle() == nullptr || getRunningStandalone())
        return StandaloneCalls::hiUpdate(copies, results);
    return hiUpdateOnHost(copies, results);
}
