// The deleters of controllers and strings and of what they hold.
#include "di/deleters.h"

#include "di/bind.h"
#include "di/emptying.h"
#include "di/hos.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/physobj.h"
#include "hi/hsctc.h"
#include "hostdelete.h"
#include "objs/imt.h"
#include "physrec.h"

namespace {

constexpr int32_t kDeleteTrace = 1322;

} // namespace

// The pattern shared by the container deleters here: children go first, and a refusal by one of
// them returns false before the container itself is destroyed. Children deleted up to then are not
// restored here.
bool CA_delete(HWND window, tagCA* ca)
{
    RECORD_CHECK(ca, TYPE_CA);
    if (!CA_deleteCuInts(window, ca))
        return false;
    CA_destroy(ca);
    return true;
}

bool controller_delete(HWND window, tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    if (!controller_deleteSegments(window, controller))
        return false;
    controller_destroy(controller);
    return true;
}

bool ctrlunit_delete(HWND window, tagCTRLUNIT* ctrlUnit)
{
    RECORD_CHECK(ctrlUnit, TYPE_CTRLUNIT);
    // Kept in a local because it is still needed for the host deletion after the control unit
    // record has been destroyed.
    tagHCU* hcu = ctrlUnit->lpHCu;
    if (hcu != nullptr) {
        // Channel-to-channel control units go with their connections only.
        LOCALASSERT(!HCu_isCTC(hcu));
        HCu_detachFromCtrlUnit(hcu);
    }
    // The destroyer lets go of the remote-copy links from and to the unit.
    ctrlunit_destroy(ctrlUnit);
    // A control unit without a host CU has nothing to delete on the host and counts as a success.
    return hcu == nullptr || hostDelete_one(window, hcu, 1);
}

bool cuInt_delete(HWND window, tagCUINT* cuInt)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    // The connection is undone first because this step can be refused; at that point neither the
    // links nor the interface have been touched.
    if (cuInt->lpSuper != nullptr && !physObj_disconnectCompletely(reinterpret_cast<tagHEADER*>(cuInt), window))
        return false;
    // Takes the first link each time, so cuIntCu_delete must remove it from the array or the loop
    // would not end. The array pointer is read again in each round, since it may become null.
    while (cuInt->vlaCuIntCuLinks != nullptr && vla_size(cuInt->vlaCuIntCuLinks) > 0)
        cuIntCu_delete(reinterpret_cast<tagCUINTCU*>(vla_get(cuInt->vlaCuIntCuLinks, 0)));
    cuInt_destroy(cuInt);
    return true;
}

bool DA_delete(HWND window, tagDA* da)
{
    RECORD_CHECK(da, TYPE_DA);
    if (!DA_deleteDevInts(window, da))
        return false;
    DA_destroy(da);
    return true;
}

bool devInt_delete(HWND window, tagDEVINT* devInt)
{
    RECORD_CHECK(devInt, TYPE_DEVINT);
    // The string interfaces are only disconnected, not deleted, since they belong to the string.
    // Working from the last one, the loop relies on each disconnect shortening the array; a result
    // of 0 means refusal and keeps the device interface.
    while (devInt->vlaHosInts != nullptr && vla_size(devInt->vlaHosInts) > 0) {
        auto* last = reinterpret_cast<tagHOSINT*>(vla_getLast(devInt->vlaHosInts));
        if (hosInt_disconnect(last, window) == 0)
            return false;
    }
    devInt_destroy(devInt);
    return true;
}

bool segment_delete(HWND window, tagSEGMENT* segment)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    // The || chain fixes the order: control units, then CAs, then DAs. A refusal by one group
    // leaves the later groups untouched.
    if (!segment_deleteCtrlUnits(window, segment) || !segment_deleteCAs(window, segment) ||
        !segment_deleteDAs(window, segment))
        return false;
    segment_destroy(segment);
    return true;
}

bool subsystem_delete(HWND window, tagSUBSYSTEM* subsystem)
{
    RECORD_CHECK(subsystem, TYPE_SUBSYSTEM);
    if (!subsystem_deleteControllers(window, subsystem))
        return false;
    subsystem_destroy(subsystem);
    return true;
}

// Works in three steps: detach the host devices, delete them on the host in a single call, then
// destroy the device records. If the host deletion is refused, no device record is destroyed. The
// caller keeps ownership of the list.
bool device_deleteSet(HWND window, OCL devices)
{
    const int32_t count = ocl_size(devices);
    if (count == 0)
        return true;
    OCL hostDevices = ocl_new(count);
    for (int32_t i = 0; i < count; ++i) {
        auto* device = reinterpret_cast<tagDEVICE*>(ocl_at(devices, i));
        RECORD_CHECK(device, TYPE_DEVICE);
        tagHDEV* hdev = device->lpHDev;
        // The program binds every device to its host device, but a file may
        // hold one without: it has nothing on the host and just goes.
        if (hdev == nullptr) {
            obuTrace(kDeleteTrace, __FILE__, __LINE__, "a device of unit %s without a host device deleted",
                     device->lpUnit != nullptr ? device->lpUnit->szName : "-");
            continue;
        }
        // Serial channel-to-channel devices go with their connections only.
        LOCALASSERT(!HDev_isSCTC(hdev));
        hostDevices = ocl_add(hostDevices, reinterpret_cast<intptr_t>(hdev));
        HDev_detachFromDevice(hdev);
    }
    // With no host devices collected the host is not asked at all and the deletion goes on.
    const bool deleted = ocl_size(hostDevices) == 0 || hostDelete_set(window, hostDevices, 1);
    ocl_del(hostDevices);
    if (!deleted)
        return false;
    // Runs over the full input, including devices skipped above. Of three devices, one without a
    // host device, two go to the host deletion and all three are destroyed here.
    for (int32_t i = 0; i < count; ++i)
        device_destroy(reinterpret_cast<tagDEVICE*>(ocl_at(devices, i)));
    return true;
}

bool hos_delete(HWND window, tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    if (!hos_deleteUnits(window, hos) || !hos_deleteHosInts(window, hos))
        return false;
    hos_destroy(hos);
    return true;
}

bool unit_delete(HWND window, tagUNIT* unit)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    if (!unit_deleteDevices(window, unit))
        return false;
    unit_destroy(unit);
    return true;
}
