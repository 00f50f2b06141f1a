// Deletes of host objects: sent one request per object (the devices of a
// list in one ranged request at the end), or made in the model alone.
#include "hi/hidel.h"

#include <cstring>

#include "hi/hiframe.h"
#include "hi/hihostcalls.h"
#include "hi/hiimpupd.h"
#include "hi/hilink.h"
#include "hi/hisend.h"
#include "hi/histate.h"
#include "hi/hiuow.h"
#include "hi/hiupdate.h"
#include "hi/hobj.h"
#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "hi/rhcui.h"
#include "hi/rhdiag.h"
#include "hi/rhdvi.h"
#include "hi/rhfamily.h"
#include "hi/rhopsys.h"
#include "hi/rhproc.h"
#include "hi/rhsession.h"
#include "hi/rhswitch.h"
#include "hi/rhver.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"

namespace hidel {
namespace {

constexpr int32_t kDeleteTrace = 41210;
// The host level from which a switch delete reports what went with it.
constexpr int32_t kSwitchImpliedLevel = 5;

int32_t delRc(uint32_t rc)
{
    return static_cast<int32_t>(rc);
}

// The implied-change reply a delete may hold is let go before the next
// request, which must find it free.
int32_t sent(uint32_t rc)
{
    rhIDI_release();
    return delRc(rc);
}

int32_t deleteSwitch(tagHSWITCH* hswitch)
{
    uint32_t implied = 0;
    const int32_t rc = delRc(rhSWI_del(hswitch->ulSwitchNum, &implied));
    if (rh_failed(rc)) {
        rhSWI_release();
        return rc;
    }
    int32_t result = rc;
    if (implied > 0 && rhomSupports(kSwitchImpliedLevel)) {
        result = hiImpUpd_processRecords(implied);
    } else if (implied > 0 && getInHouse()) {
        // The host's reply, not this program, is at fault: traced, let go.
        obuTrace(kDeleteTrace, __FILE__, __LINE__, "switch %lX deleted with %lu implied records below level 5",
                 static_cast<unsigned long>(hswitch->ulSwitchNum), static_cast<unsigned long>(implied));
    }
    rhSWI_release();
    return result;
}

// The delete request of one object other than a device; a CHPID goes
// without one unless the flag says so.
int32_t sendDelete(tagHOBJ* object, int32_t sendChpids)
{
    uint32_t implied = 0;
    switch (object->hdr.type) {
    case TYPE_HCHPID: {
        if (sendChpids != 1)
            return 0;
        auto* chpid = reinterpret_cast<tagHCHPID*>(object);
        LOCALASSERT(chpid->lpChpidProc != nullptr);
        return sent(rhCPI_del(chpid->lpChpidProc->szProcId, chpid->ulCssId, chpid->ulChpid, &implied));
    }
    case TYPE_HPROC:
        return sent(rhPRI_del(reinterpret_cast<tagHPROC*>(object)->szProcId));
    case TYPE_HCS: {
        auto* css = reinterpret_cast<tagHCS*>(object);
        LOCALASSERT(css->lpHProc != nullptr);
        return sent(rhCSS_del(css->lpHProc->szProcId, css->ulCssId));
    }
    case TYPE_HPART: {
        auto* part = reinterpret_cast<tagHPART*>(object);
        LOCALASSERT(part->lpHProc != nullptr);
        return sent(rhPAI_del(part->lpHProc->szProcId, part->ulCssId, part->szName, &implied));
    }
    case TYPE_HCU:
        return sent(rhCUI_del(reinterpret_cast<tagHCU*>(object)->ulCuNumber, &implied));
    case TYPE_HOPSYS:
        return sent(rhOSI_del(reinterpret_cast<tagHOPSYS*>(object)->szId));
    case TYPE_HEDT: {
        auto* edt = reinterpret_cast<tagHEDT*>(object);
        LOCALASSERT(edt->lpHOpsys != nullptr);
        return sent(rhEDI_del(edt->lpHOpsys->szId, edt->szId));
    }
    case TYPE_HESOTERIC: {
        auto* esoteric = reinterpret_cast<tagHESOTERIC*>(object);
        LOCALASSERT(esoteric->lpHEDT != nullptr && esoteric->lpHEDT->lpHOpsys != nullptr);
        return sent(rhEGI_del(esoteric->lpHEDT->lpHOpsys->szId, esoteric->lpHEDT->szId, esoteric->szName));
    }
    case TYPE_HSWITCHCONFIG: {
        auto* config = reinterpret_cast<tagHSWITCHCONFIG*>(object);
        LOCALASSERT(config->lpHSwitch != nullptr);
        return sent(rhSCI_del(config->lpHSwitch->ulSwitchNum, config->szId));
    }
    case TYPE_HSWITCH:
        return deleteSwitch(reinterpret_cast<tagHSWITCH*>(object));
    default:
        // Links, attachments, templates and ports go only with their owners.
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

void removeLocally(void* object)
{
    HObj_unlinkAll(object);
    HObj_destroy(object);
}

// The collected devices in one ranged delete: the first in the request
// block, the others in a list when there are two or more.
int32_t deleteDevices(OCL devices)
{
    const int32_t n = ocl_size(devices);
    if (n == 0)
        return 0;
    const auto* first =
        reinterpret_cast<const tagHDEV*>(HObj_check(reinterpret_cast<void*>(ocl_at(devices, 0)), TYPE_HDEV));
    LHCII* list = n > 1 ? hiUpd_newDeviceList(devices) : nullptr;
    uint32_t implied = 0;
    const int32_t rc = sent(rhDVI_delRange(first->ulDevId, list, &implied));
    op_freeMem(list);
    if (rh_failed(rc))
        return rc;
    for (int32_t i = 0; i < n; ++i)
        removeLocally(reinterpret_cast<void*>(ocl_at(devices, i)));
    return rc;
}

int32_t deleteAll(OCL hobjs, int32_t sendChpids, OCL* devices)
{
    for (int32_t i = 0, n = ocl_size(hobjs); i < n; ++i) {
        tagHOBJ* object = HObj_check(reinterpret_cast<void*>(ocl_at(hobjs, i)));
        LOCALASSERT((object->wStatus & HOBJS_ACCESSED_FOR_UPDATE) == 0);
        undo_save(&object->hdr);
        if (const int32_t rc = hiImpUpd_markImpliedDeletes(object); rh_failed(rc))
            return rc;
        if (object->hdr.type == TYPE_HDEV) {
            *devices = ocl_add(*devices, reinterpret_cast<intptr_t>(object));
            continue;
        }
        if (const int32_t rc = sendDelete(object, sendChpids); rh_failed(rc))
            return rc;
        removeLocally(object);
    }
    return deleteDevices(*devices);
}

} // namespace
} // namespace hidel

using namespace hidel;

int32_t hiDelOnHost(OCL hobjs, int32_t sendChpids)
{
    hiSend_begin();
    int32_t rc = 0;
    if (ocl_size(hobjs) > 0)
        rc = delRc(hiUOWBeginHOMUpdate());
    OCL devices = ocl_new(8);
    if (!rh_failed(rc))
        rc = deleteAll(hobjs, sendChpids, &devices);
    ocl_del(devices);
    rh_release();
    return hiSend_end(rc);
}

int32_t hiDeleteHObjLocallyWithImpliedDels(void* hobj)
{
    HObj_check(hobj);
    LOCALASSERT(hi_getHostState() == HISTATE_IDLE);
    LOCALASSERT(GstaHiUpdates == nullptr);
    GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    hi_setHostState(HISTATE_IMPLIED);
    hiImpUpd_markForImpliedDelete(hobj);
    hiImpUpd_markImpliedDeletes(hobj);
    return delRc(HI_RC_IMPLIED_CHANGES);
}

// Once a session stands; without one the standalone answer.
int32_t HIHostCalls::hiDel(OCL hobjs, int32_t sendChpids)
{
    if (rhSessionHandle() == nullptr || getRunningStandalone())
        return StandaloneCalls::hiDel(hobjs, sendChpids);
    return hiDelOnHost(hobjs, sendChpids);
}
