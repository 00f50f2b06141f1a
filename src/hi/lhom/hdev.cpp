#include "hi/hdev.h"

#include "hi/hifind.h"
#include "hi/hobj.h"

tagHDEV* HDev_saveNew(uint32_t devId)
{
    auto* device = reinterpret_cast<tagHDEV*>(HObj_saveNew(TYPE_HDEV));
    device->ulDevId = devId;
    HDev_indexAdd(device);
    return device;
}
