// The host devices of strings: the range of their identifiers.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// The smallest and largest host-device identifier over the physical devices
// of the list that are bound, compared unsigned; 0xFFFFFFFF and 0 when none
// is bound.
void device_idRange(OCL devices, uint32_t* lowest, uint32_t* highest);
// The same over the string's (the unit's) devices.
uint32_t hos_lowestDevId(const tagHOS* hos);
uint32_t hos_highestDevId(const tagHOS* hos);
uint32_t unit_lowestDevId(const tagUNIT* unit);
uint32_t unit_highestDevId(const tagUNIT* unit);
// The unit's devices in order, in a new list.
OCL unit_deviceList(const tagUNIT* unit);
