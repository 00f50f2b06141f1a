#include "di/offending.h"

#include "di/diagstat.h"
#include "di/hiterat.h"
#include "hi/hdev.h"
#include "hi/hsctc.h"
#include "objs/vla.h"
#include "physrec.h"
#include "relset.h"

namespace {

template <class Accept> tagHDEV* firstShownDevice(OCL hostCus, Accept accept)
{
    for (int32_t i = 0; i < ocl_size(hostCus); ++i) {
        RelTemp devices;
        HCu_HDevSet(reinterpret_cast<const tagHCU*>(ocl_at(hostCus, i)), devices.handle());
        for (int32_t d = 0; d < ocl_size(devices.get()); ++d) {
            auto* device = reinterpret_cast<tagHDEV*>(ocl_at(devices.get(), d));
            if (diagstat_currentStatus(device) != 0 && accept(device))
                return device;
        }
    }
    return nullptr;
}

} // namespace

tagHDEV* controller_findOffendingHDev(const tagCONTROLLER* controller)
{
    PHYSREC_CHECK(controller, TYPE_CONTROLLER);
    RelTemp hostCus;
    controller_HCuSet(controller, hostCus.handle());
    return firstShownDevice(hostCus.get(), [](const tagHDEV*) { return true; });
}

tagHDEV* unit_findOffendingHDev(const tagUNIT* unit)
{
    PHYSREC_CHECK(unit, TYPE_UNIT);
    RelTemp devices;
    unit_HDevSet(unit, devices.handle());
    for (int32_t d = 0; d < ocl_size(devices.get()); ++d) {
        auto* device = reinterpret_cast<tagHDEV*>(ocl_at(devices.get(), d));
        if (diagstat_currentStatus(device) != 0)
            return device;
    }
    return nullptr;
}

tagHDEV* HChpid_findOffendingSCTCHDev(const tagHCHPID* chpid)
{
    if (chpid == nullptr)
        return nullptr;
    RelTemp hostCus;
    for (int32_t i = 0; i < vla_size(chpid->vlaHCuChpids); ++i) {
        const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i));
        if (link != nullptr && link->lpHCu != nullptr)
            *hostCus.handle() = ocl_add(hostCus.get(), reinterpret_cast<intptr_t>(link->lpHCu));
    }
    return firstShownDevice(hostCus.get(), [](const tagHDEV* device) { return HDev_isSCTC(device); });
}
