#include "di/resync.h"

#include "di/bind.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "hi/hilink.h"
#include "hi/rhcalls.h"
#include "objs/calllog.h"
#include "objs/vla.h"
#include "physrec.h"

namespace {

std::vector<ResyncComGroupCall>& callLog()
{
    static std::vector<ResyncComGroupCall> calls;
    return calls;
}

int32_t g_deleteCode = 0;

// The director of a host switch goes before the switch: its sockets first,
// then the director itself with the binding.
void releaseDirector(tagHSWITCH* hswitch)
{
    tagDIR* dir = hswitch->lpDir;
    if (dir == nullptr)
        return;
    while (vla_size(dir->vlaDirSocs) > 0)
        dirSoc_destroy(reinterpret_cast<tagDIRSOC*>(vla_getLast(dir->vlaDirSocs)));
    HSwitch_unbindFromDir(hswitch);
}

} // namespace

void resync_comGroupCableAdjust(OCL controllers, tagSUBSYSTEM* subsystem)
{
    ResyncComGroupCall call{subsystem, {}};
    for (int32_t i = 0; i < ocl_size(controllers); ++i)
        call.controllers.push_back(reinterpret_cast<tagCONTROLLER*>(ocl_at(controllers, i)));
    callLog().push_back(std::move(call));
}

const std::vector<ResyncComGroupCall>& resync_comGroupCableAdjustLog()
{
    return callLog();
}

void resync_clearComGroupCableAdjustLog()
{
    callLog().clear();
}

void resync_assignHDevsToString(OCL hostDevices, tagHOS* hos)
{
    PHYSREC_CHECK(hos, TYPE_HOS);
    for (int32_t i = 0; i < ocl_size(hostDevices); ++i) {
        const int32_t u = stringtp_getDeviceUnitIndex(hos->lpStringType, i);
        const int32_t at = u < 0 ? 0 : u;
        LOCALASSERT(at < vla_size(hos->vlaUnits));
        auto* unit = reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, at));
        HDev_bindToDevice(reinterpret_cast<tagHDEV*>(ocl_at(hostDevices, i)), device_createInUnit(unit));
    }
}

int32_t resync_deleteHObjs(HWND, OCL hobjs, int32_t deleteOnHost)
{
    calllog_record("resync_deleteHObjs(" + std::to_string(ocl_size(hobjs)) + "," + std::to_string(deleteOnHost) + ")");
    if (rh_failed(g_deleteCode))
        return g_deleteCode;
    for (int32_t i = 0; i < ocl_size(hobjs); ++i) {
        auto* hobj = reinterpret_cast<tagHEADER*>(ocl_at(hobjs, i));
        if (hobj->type == TYPE_HSWITCH)
            releaseDirector(reinterpret_cast<tagHSWITCH*>(hobj));
        hiHObj_isolateLogicallyAndDestroy(hobj);
    }
    return g_deleteCode;
}

void resync_setStandInDeleteCode(int32_t code)
{
    g_deleteCode = code;
}
