#include "hi/hdev.h"

#include "hi/hifind.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "objs/op.h"
#include "objs/vla.h"

tagHDEV* HDev_saveNew(uint32_t devId)
{
    auto* device = reinterpret_cast<tagHDEV*>(HObj_saveNew(TYPE_HDEV));
    device->ulDevId = devId;
    HDev_indexAdd(device);
    return device;
}

void HDev_breakCFChpidDevLinks(tagHDEV* device)
{
    if (device != nullptr)
        HObj_check(device, TYPE_HDEV);
    for (tagHEADER* record : op_recordsOf(TYPE_HCHPID)) {
        auto* chpid = reinterpret_cast<tagHCHPID*>(record);
        for (int32_t i = vla_size(chpid->vlaCFHDevs) - 1; i >= 0; --i) {
            auto* entry = reinterpret_cast<void*>(vla_get(chpid->vlaCFHDevs, i));
            if (device == nullptr || entry == device)
                HObjs_unlink(chpid, entry);
        }
    }
}
