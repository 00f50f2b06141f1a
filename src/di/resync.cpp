#include "di/resync.h"

#include "di/bind.h"
#include "di/join.h"
#include "di/stringtp.h"
#include "physrec.h"

namespace {

std::vector<ResyncComGroupCall>& callLog()
{
    static std::vector<ResyncComGroupCall> calls;
    return calls;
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
