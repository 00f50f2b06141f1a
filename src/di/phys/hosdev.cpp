#include "di/hosdev.h"

#include "di/relsets.h"
#include "physrec.h"

namespace {

struct IdRange {
    uint32_t lowest;
    uint32_t highest;
};

// Takes the list and frees it.
IdRange rangeOf(OCL devices)
{
    IdRange range{};
    device_idRange(devices, &range.lowest, &range.highest);
    ocl_del(devices);
    return range;
}

IdRange stringRange(const tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    OCL devices = ocl_new(32);
    hos_deviceSet(hos, &devices);
    return rangeOf(devices);
}

} // namespace

void device_idRange(OCL devices, uint32_t* lowest, uint32_t* highest)
{
    *lowest = 0xFFFFFFFFu;
    *highest = 0;
    for (int32_t i = 0; i < ocl_size(devices); ++i) {
        const tagHDEV* hdev = reinterpret_cast<const tagDEVICE*>(ocl_at(devices, i))->lpHDev;
        if (hdev == nullptr)
            continue;
        *lowest = hdev->ulDevId < *lowest ? hdev->ulDevId : *lowest;
        *highest = hdev->ulDevId > *highest ? hdev->ulDevId : *highest;
    }
}

uint32_t hos_lowestDevId(const tagHOS* hos)
{
    return stringRange(hos).lowest;
}

uint32_t hos_highestDevId(const tagHOS* hos)
{
    return stringRange(hos).highest;
}

uint32_t unit_lowestDevId(const tagUNIT* unit)
{
    return rangeOf(unit_deviceList(unit)).lowest;
}

uint32_t unit_highestDevId(const tagUNIT* unit)
{
    return rangeOf(unit_deviceList(unit)).highest;
}

OCL unit_deviceList(const tagUNIT* unit)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    OCL devices = ocl_new(16);
    for (int32_t i = 0; i < vla_size(unit->vlaDevices); ++i)
        devices = ocl_add(devices, vla_get(unit->vlaDevices, i));
    return devices;
}
