// The new devices of a director's internal switch string given to the
// switch's internal control units inside the creation's unit of work; a
// failure makes the devices again for the creation to back out.
#include "main/ctrl/devcre6.h"

#include <plat/text.h>

#include "di/gen.h"
#include "di/hiterat.h"
#include "di/pcuquery.h"
#include "di/sort.h"
#include "main/ctrl/devcre4.h"
#include "main/ctrl/stringcus.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/vla.h"

namespace {

// The string interface and the device interface the new devices' string
// hangs on, down to the switch's internal controller.
struct SwitchPath {
    tagHOS* hos;
    tagHOSINT* hosInt;
    tagDEVINT* devInt;
};

SwitchPath pathOf(const tagHDEV* first)
{
    RECORD_CHECK(first, TYPE_HDEV);
    const tagDEVICE* device = first->lpDevice;
    RECORD_CHECK(device, TYPE_DEVICE);
    RECORD_CHECK(device->lpUnit, TYPE_UNIT);
    tagHOS* hos = device->lpUnit->lpHos;
    RECORD_CHECK(hos, TYPE_HOS);
    LOCALASSERT(vla_size(hos->vlaHosInts) > 0);
    auto* hosInt = reinterpret_cast<tagHOSINT*>(vla_get(hos->vlaHosInts, 0));
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    tagDEVINT* devInt = hosInt->lpDevInt;
    RECORD_CHECK(devInt, TYPE_DEVINT);
    RECORD_CHECK(devInt->lpDevIntDA, TYPE_DA);
    const tagSEGMENT* segment = devInt->lpDevIntDA->lpDASegment;
    RECORD_CHECK(segment, TYPE_SEGMENT);
    RECORD_CHECK(segment->lpController, TYPE_CONTROLLER);
    LOCALASSERT(controller_isInternalDirectorCU(segment->lpController));
    return SwitchPath{hos, hosInt, devInt};
}

} // namespace

int32_t devcre6_connectInternalSwitchDevices(HWND owner, OclTemplate<tagHDEV>& devices, char* uowText, size_t size)
{
    LOCALASSERT(devices.size() > 0 && uowText != nullptr && size > 0);
    sort_HDevSetById(devices.getOcl());
    const tagHDEV* first = devices.at(0);
    const SwitchPath path = pathOf(first);
    const StringCUsScope candidates(path.hos);
    OclTemplate<tagHCU> internal(16);
    if (devInt_HCuComSet(path.devInt, internal.getOclRef()) == 0) {
        gen_messageError(RingString(MSGID_YOU_MAY_NOT_CREATE_INTERNAL));
        return 0;
    }
    devcre4_resetPendingConnection();
    devcre4_setPendingConnection(path.hosInt, path.devInt);
    DevcreRepopulation record{};
    record.hos = path.hos;
    record.firstNumber = first->ulDevId >> 16;
    record.count = static_cast<uint32_t>(devices.size());
    lstrcpyn(record.deviceType, first->szDevUnit, sizeof record.deviceType);
    lstrcpyn(record.model, first->szDevModel, sizeof record.model);
    lstrcpyn(record.description, first->szLocation, sizeof record.description);
    return devcre4_connectDevicesToCUs(path.hos, devices, path.devInt, uowText, &record, owner);
}
