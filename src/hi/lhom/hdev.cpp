#include "hi/hdev.h"

#include <cstring>

#include "hi/hifind.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/hobjload.h"
#include "lhtext.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

constexpr uint32_t DEV_FLAG_YES = 'Y';
constexpr uint32_t DEV_FLAG_NO = 'N';

tagHOBJ* saveNewDevice(const void* record)
{
    return reinterpret_cast<tagHOBJ*>(HDev_saveNew(static_cast<uint32_t>(static_cast<const LHDVI*>(record)->ulDevId)));
}

void copyDevice(tagHOBJ* object, const void* lh)
{
    auto* device = reinterpret_cast<tagHDEV*>(object);
    const auto* record = static_cast<const LHDVI*>(lh);
    copyLHText(device->szDevUnit, record->szDevUnit);
    copyLHText(device->szDevModel, record->szDevModel);
    device->eMultExpFlag = static_cast<uint32_t>(record->eMultExpFlag);
    device->eGroupDevFlag = static_cast<uint32_t>(record->eGroupDevFlag);
    device->eCFFlag = static_cast<uint32_t>(record->eCFFlag);
    if (HDev_hasExposures(device) && device->vlaExposures == nullptr)
        device->vlaExposures = vla_saveNewLONG(0);
    if (!HDev_hasExposures(device) && device->vlaExposures != nullptr) {
        vla_destroy(device->vlaExposures);
        device->vlaExposures = nullptr;
    }
}

constexpr HObjLoader kDeviceLoader = {TYPE_HDEV, LHT_DVI, saveNewDevice, copyDevice};

} // namespace

tagHDEV* HDev_saveNew(uint32_t devId)
{
    auto* device = reinterpret_cast<tagHDEV*>(HObj_saveNew(TYPE_HDEV));
    device->ulDevId = devId;
    device->eMultExpFlag = DEV_FLAG_NO;
    device->eGroupDevFlag = DEV_FLAG_NO;
    HDev_indexAdd(device);
    return device;
}

bool HDev_hasExposures(const tagHDEV* device)
{
    return device->eMultExpFlag == DEV_FLAG_YES || device->eGroupDevFlag == DEV_FLAG_YES;
}

int32_t HDev_updateFromLHDVI(tagHDEV** device, const LHDVI* record)
{
    LOCALASSERT(device != nullptr);
    auto* object = reinterpret_cast<tagHOBJ*>(*device);
    const int32_t rc = HObj_updateFromLH(&object, kDeviceLoader, record);
    *device = reinterpret_cast<tagHDEV*>(object);
    return rc;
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
