// The list cache of the device list, whose every entry stands for a group
// of devices. Until the device list's grouping is built, each entry is the
// group of its own object alone; the grouping overrides the two queries.
#pragma once

#include <cstdint>

#include "main/listcache.h"

struct tagHDEV;

class DeviceListCache : public ListCache {
public:
    virtual int32_t getGroupSize(int32_t position) const { return getObject(position) != nullptr ? 1 : 0; }
    virtual const tagHDEV* getGroupDevice(int32_t position, int32_t index) const
    {
        return index == 0 ? static_cast<const tagHDEV*>(getObject(position)) : nullptr;
    }
};
