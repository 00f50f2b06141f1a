#include "di/offending.h"

#include <vector>

#include "di/diagstat.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/sort.h"
#include "di/viswarn.h"
#include "physrec.h"
#include "relset.h"

namespace {

tagHDEV* mostUrgent(const std::vector<tagHDEV*>& devices)
{
    RelTemp sorted;
    for (tagHDEV* device : devices)
        *sorted.handle() = ocl_add(sorted.get(), reinterpret_cast<intptr_t>(device));
    sort_HDevSetById(sorted.get());
    if (ocl_size(sorted.get()) == 0)
        return nullptr;
    tagHDEV* found = nullptr;
    int32_t best = VISWARN_KINDS;
    for (int32_t i = 0; i < ocl_size(sorted.get()); ++i) {
        auto* device = reinterpret_cast<tagHDEV*>(ocl_at(sorted.get(), i));
        const int32_t index = visualWarningIndex(HDev_statusWarnings(device));
        if (index > 0 && index < best) {
            best = index;
            found = device;
        }
    }
    return found != nullptr ? found : reinterpret_cast<tagHDEV*>(ocl_at(sorted.get(), 0));
}

} // namespace

tagHDEV* controller_findOffendingHDev(const tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    std::vector<tagHDEV*> devices;
    controller_HDevList(controller, devices);
    return mostUrgent(devices);
}

tagHDEV* unit_findOffendingHDev(const tagUNIT* unit)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    std::vector<tagHDEV*> devices;
    unit_HDevList(unit, devices);
    return mostUrgent(devices);
}

tagHDEV* HChpid_findOffendingSCTCHDev(const tagHCHPID* chpid)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    std::vector<tagHDEV*> devices;
    HChpid_representativeSCTCHDevList(chpid, devices);
    std::vector<tagHDEV*> asked;
    for (tagHDEV* device : devices)
        if (!(device->wStatusState & DIAGSTAT_UNDEFINED))
            asked.push_back(device);
    return mostUrgent(asked.empty() ? devices : asked);
}
