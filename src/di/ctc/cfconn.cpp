#include "di/cfconn.h"

#include <cstring>

#include "di/dierror.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/path.h"
#include "di/relsets.h"
#include "di/resync.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hiframe.h"
#include "hi/hiimpupd.h"
#include "hi/histate.h"
#include "hi/hproc.h"
#include "hi/rhcalls.h"
#include "objs/imt.h"
#include "physrec.h"

namespace {

// Calls f with every CHPID of every processor in the current view.
template <class F> void forEachViewChpid(F f)
{
    OCL procs = ocl_new(8);
    HProc_allSet(&procs);
    for (int32_t p = 0; p < ocl_size(procs); ++p) {
        auto* proc = reinterpret_cast<tagHPROC*>(ocl_at(procs, p));
        if (!HProc_inCurrentView(proc))
            continue;
        for (int32_t c = 0; c < vla_size(proc->vlaHChpids); ++c)
            f(reinterpret_cast<tagHCHPID*>(vla_get(proc->vlaHChpids, c)));
    }
    ocl_del(procs);
}

void addInstanceOnce(OCL* set, const void* member)
{
    if (ocl_getIndex(*set, reinterpret_cast<intptr_t>(member)) < 0)
        *set = ocl_add(*set, reinterpret_cast<intptr_t>(member));
}

// The instance of a spanned CHPID in its lowest channel subsystem.
tagHCHPID* lowestInstance(tagHCHPID* chpid)
{
    if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return chpid;
    for (uint32_t css = 0; css < CSS_COUNT; ++css)
        if (obuChpidIsSpannedInCSS(chpid, css))
            if (tagHCHPID* instance = HChpid_instanceInCSS(chpid, css))
                return instance;
    return chpid;
}

// A side counts as logically connected when one of its CHPIDs in the view
// is a CF sender whose partner is bound to the other path.
bool logicallyConnectedTo(const tagPATH* path, const tagPATH* other)
{
    OCL chpids = ocl_new(4);
    path_HChpidSet(path, &chpids);
    bool connected = false;
    for (int32_t i = 0; i < ocl_size(chpids) && !connected; ++i) {
        const auto* chpid = reinterpret_cast<const tagHCHPID*>(ocl_at(chpids, i));
        connected = HChpid_isCFsenderType(chpid) && chpid->lpHChpidCF != nullptr && chpid->lpHChpidCF->lpPath == other;
    }
    ocl_del(chpids);
    return connected;
}

// A disconnect that claims success must leave an implied change holding
// the deleted objects and nothing added.
bool disconnectResultSound(int32_t code)
{
    if ((static_cast<uint32_t>(code) & HI_RC_IMPLIED_CHANGES) == 0)
        return false;
    STA* added = sta_new(1, HI_UPDATES_GROWTH, 0);
    const bool none = hiAddedHObjSet(&added) == 0;
    sta_del(added);
    return none;
}

void startAttrs(tagHCHPID* chpid, tagHCHPID** partner, uint32_t* cuNumber, uint32_t* deviceKey, int32_t* deviceCount)
{
    LOCALASSERT(chpid != nullptr && partner != nullptr && cuNumber != nullptr && deviceKey != nullptr &&
                deviceCount != nullptr);
    *partner = nullptr;
    *cuNumber = 0;
    *deviceKey = 0;
    *deviceCount = 0;
    RECORD_CHECK(chpid, TYPE_HCHPID);
    LOCALASSERT(chpid->lpHChpidCF != nullptr);
    *partner = chpid->lpHChpidCF;
}

} // namespace

int32_t CF_connectionHChpidSet(OCL* collection)
{
    LOCALASSERT(collection != nullptr && *collection != nullptr);
    forEachViewChpid([collection](tagHCHPID* chpid) {
        if (HChpid_isCFsenderType(chpid) && chpid->lpHChpidCF != nullptr && vla_size(chpid->vlaHCuChpids) > 0)
            *collection = ocl_add(*collection, reinterpret_cast<intptr_t>(chpid));
    });
    return ocl_size(*collection);
}

void CF_eligibleChpidSets(OCL* senders, OCL* receivers)
{
    LOCALASSERT(senders != nullptr && *senders != nullptr && receivers != nullptr && *receivers != nullptr);
    forEachViewChpid([senders, receivers](tagHCHPID* chpid) {
        tagHCHPID* instance = lowestInstance(chpid);
        if (HChpid_isCFsenderType(chpid))
            addInstanceOnce(senders, instance);
        if (HChpid_isCFreceiverType(chpid))
            addInstanceOnce(receivers, instance);
    });
}

int32_t CF_physOnlyPathSet(OCL* collection)
{
    LOCALASSERT(collection != nullptr && *collection != nullptr);
    OCL machines = ocl_new(4);
    machine_allSet(&machines);
    for (int32_t m = 0; m < ocl_size(machines); ++m) {
        OCL paths = ocl_new(16);
        machine_pathSet(reinterpret_cast<const tagMACHINE*>(ocl_at(machines, m)), &paths);
        for (int32_t i = 0; i < ocl_size(paths); ++i) {
            auto* path = reinterpret_cast<tagPATH*>(ocl_at(paths, i));
            const tagPATH* partner = path_otherCFPath(path);
            if (partner == nullptr || ocl_getIndex(*collection, reinterpret_cast<intptr_t>(partner)) >= 0)
                continue;
            if (!logicallyConnectedTo(path, partner) && !logicallyConnectedTo(partner, path))
                *collection = ocl_add(*collection, reinterpret_cast<intptr_t>(path));
        }
        ocl_del(paths);
    }
    ocl_del(machines);
    return ocl_size(*collection);
}

void CF_getConnectionAttrs(tagHCHPID* chpid, tagHCHPID** partner, uint32_t* cuNumber, uint32_t* deviceKey,
                           int32_t* deviceCount, int32_t* ztk)
{
    startAttrs(chpid, partner, cuNumber, deviceKey, deviceCount);
    LOCALASSERT(vla_size(chpid->vlaHCuChpids) == 1);
    *cuNumber = reinterpret_cast<const tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, 0))->lpHCu->ulCuNumber;
    const bool timingOnly = CF_isTimingOnlyEnd(chpid);
    if (ztk != nullptr)
        *ztk = timingOnly ? 1 : 0;
    if (timingOnly)
        return;
    LOCALASSERT(vla_size(chpid->vlaCFHDevs) > 0);
    *deviceCount = vla_size(chpid->vlaCFHDevs);
    *deviceKey = reinterpret_cast<const tagHDEV*>(vla_get(chpid->vlaCFHDevs, 0))->ulDevId;
}

bool CF_isTimingOnlyEnd(const tagHCHPID* chpid)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    if (chpid->vlaHCuChpids == nullptr || vla_size(chpid->vlaHCuChpids) == 0)
        return false;
    const tagHCU* hostCu = reinterpret_cast<const tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, 0))->lpHCu;
    return std::strcmp(hostCu->szCuUnit, "ZTK") == 0;
}

void CF_getReConnectionAttrs(tagHCHPID* chpid, tagHCHPID** partner, uint32_t* cuNumber, uint32_t* deviceKey,
                             int32_t* deviceCount)
{
    startAttrs(chpid, partner, cuNumber, deviceKey, deviceCount);
    // Host data or a file may leave either list out.
    *cuNumber = chpid->vlaHCuChpids != nullptr && vla_size(chpid->vlaHCuChpids) > 0
                    ? reinterpret_cast<const tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, 0))->lpHCu->ulCuNumber
                    : CF_NO_CU;
    *deviceCount = chpid->vlaCFHDevs != nullptr ? vla_size(chpid->vlaCFHDevs) : 0;
    if (*deviceCount > 0)
        *deviceKey = reinterpret_cast<const tagHDEV*>(vla_get(chpid->vlaCFHDevs, 0))->ulDevId;
}

bool CF_makeDisconnection(tagHCHPID* chpid, HWND window)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    LOCALASSERT(chpid->lpHChpidCF != nullptr && chpid->lpHChpidCF->lpHChpidCF == chpid && window != nullptr);
    int32_t code = hiCFDisconnect(chpid);
    if (!rh_failed(code)) {
        // Refused before anything physical goes: the unit of work's backout
        // restores what the host interface marked.
        if (!disconnectResultSound(code)) {
            obuTrace(CF_TRACE_ID, __FILE__, __LINE__, "%s: unsound disconnect result %08x", "CF_makeDisconnection",
                     static_cast<uint32_t>(code));
            hiImpUpdate_drop();
            diDisplayHIError(window, static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
            return false;
        }
        resync_processDeletions(window);
        code = hiImpUpdate_cleanup();
        if (!rh_failed(code))
            return true;
    }
    diDisplayHIError(window, static_cast<uint32_t>(code));
    return false;
}

void assignHCusAndHDevs(tagHCHPID* chpid)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    obuTrace(CF_TRACE_ID, __FILE__, __LINE__, "%s: lpHChpid = %s", "assignHCusAndHDevs", HChpid_szChpid(chpid));
    for (int32_t i = 0; i < vla_size(chpid->vlaHCuChpids); ++i) {
        tagHCU* hostCu = reinterpret_cast<tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i))->lpHCu;
        if (hostCu->lpCtrlunit == nullptr)
            resync_placeHCu(hostCu);
        OCL loose = ocl_new(8);
        for (int32_t d = 0; d < vla_size(hostCu->vlaHDevs); ++d) {
            auto* device = reinterpret_cast<tagHDEV*>(vla_get(hostCu->vlaHDevs, d));
            if (HDev_findHos(device) == nullptr)
                loose = ocl_add(loose, reinterpret_cast<intptr_t>(device));
        }
        if (ocl_size(loose) > 0) {
            auto* first = reinterpret_cast<tagHDEV*>(ocl_removeFirst(loose));
            tagHOS* hos = resync_createStringForHDev(first);
            if (hos != nullptr && ocl_size(loose) > 0)
                resync_assignHDevsToString(loose, hos);
        }
        ocl_del(loose);
    }
}
