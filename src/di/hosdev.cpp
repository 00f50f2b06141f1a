#include "di/hosdev.h"

#include "di/relsets.h"
#include "physrec.h"

uint32_t hos_lowestDevId(const tagHOS* hos)
{
    PHYSREC_CHECK(hos, TYPE_HOS);
    OCL devices = ocl_new(32);
    hos_deviceSet(hos, &devices);
    uint32_t lowest = 0xFFFFFFFFu;
    for (int32_t i = 0; i < ocl_size(devices); ++i) {
        const tagHDEV* hdev = reinterpret_cast<const tagDEVICE*>(ocl_at(devices, i))->lpHDev;
        if (hdev != nullptr && hdev->ulDevId < lowest)
            lowest = hdev->ulDevId;
    }
    ocl_del(devices);
    return lowest;
}
