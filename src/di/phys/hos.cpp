// Strings: the questions asked of a string, its units and devices, and the
// address and unit texts.
#include "di/hos.h"

#include <plat/text.h>

#include "di/find.h"
#include "di/hosdev.h"
#include "di/pcu.h"
#include "di/relsets.h"
#include "di/stringtp.h"
#include "hi/hsctc.h"
#include "objs/msgcat.h"
#include "physrec.h"
#include "poolset.h"

namespace {

// The cast is not checked against the record's type; the caller has to name the type that the
// array really holds.
template <class T> T* elementAt(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<T*>(vla_get(array, index));
}

const tagUNIT* firstUnit(const tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    return vla_size(hos->vlaUnits) > 0 ? elementAt<tagUNIT>(hos->vlaUnits, 0) : nullptr;
}

const tagDEVICE* firstDevice(const tagUNIT* unit)
{
    return unit != nullptr && vla_size(unit->vlaDevices) > 0 ? elementAt<tagDEVICE>(unit->vlaDevices, 0) : nullptr;
}

// Null passes through the whole chain, so a string without units, a unit without devices and a
// device without a host device all end in null.
tagHDEV* firstHDevOf(const tagUNIT* unit)
{
    const tagDEVICE* device = firstDevice(unit);
    return device != nullptr ? device->lpHDev : nullptr;
}

bool isCF(const tagHDEV* hdev)
{
    return hdev != nullptr && hdev->eCFFlag == 'Y';
}

bool isSCTC(const tagHDEV* hdev)
{
    return hdev != nullptr && HDev_isSCTC(hdev);
}

// Some device of the string's first unit has a host device that passes.
bool firstUnitHasAny(const tagHOS* hos, bool (*test)(const tagHDEV*))
{
    const tagUNIT* unit = firstUnit(hos);
    for (int32_t i = 0; unit != nullptr && i < vla_size(unit->vlaDevices); ++i) {
        // The test is also called with null for devices without a host device, so any function
        // passed here must accept null, as isCF and isSCTC do.
        if (test(elementAt<tagDEVICE>(unit->vlaDevices, i)->lpHDev))
            return true;
    }
    return false;
}

// Takes the list and frees it.
const char* addressRange(OCL devices)
{
    LPSTR text = RingString(0);
    uint32_t lowest;
    uint32_t highest;
    // Both bounds are used only below when the list has devices, so their values do not matter for
    // an empty list.
    device_idRange(devices, &lowest, &highest);
    if (ocl_size(devices) == 0) {
        lstrcpy(text, "No Devices");
    } else {
        // The device number is in the upper 16 bits of the id: 0x01A00000 >> 16 gives "01A0". With
        // more devices the highest follows, as in "01A0-01AF". Only the two ends are shown, so
        // gaps between them stay invisible.
        int32_t length = wsprintf(text, "%04.4lX", static_cast<unsigned long>(lowest >> 16));
        if (ocl_size(devices) > 1)
            wsprintf(text + length, "-%04.4lX", static_cast<unsigned long>(highest >> 16));
    }
    ocl_del(devices);
    return text;
}

const char* firstAddress(const tagDEVICE* device)
{
    // "NA" stands for no device at all. A device that lacks a host device gives the empty text
    // from device_szAddress instead.
    if (device != nullptr)
        return device_szAddress(device);
    LPSTR text = RingString(0);
    lstrcpy(text, "NA");
    return text;
}

const tagCONTROLLER* controllerAbove(const tagDEVINT* devInt)
{
    if (devInt == nullptr || devInt->lpDevIntDA == nullptr || devInt->lpDevIntDA->lpDASegment == nullptr)
        return nullptr;
    return devInt->lpDevIntDA->lpDASegment->lpController;
}

} // namespace

// Expects an empty list, while hos_hosAllSet adds the same strings to whatever its set already
// holds.
int32_t hos_allSet(OCL* list)
{
    LOCALASSERT(ocl_size(*list) == 0);
    return poolset_addAll(TYPE_HOS, list);
}

int32_t hos_hosAllSet(OCL* set)
{
    return poolset_addAll(TYPE_HOS, set);
}

// Gives the same count as hos_hosIntsInUse; the kind of DA plays no part in it.
int32_t hos_intsOn6624DAs(const tagHOS* hos)
{
    return hos_hosIntsInUse(hos);
}

int32_t hos_hosIntsInUse(const tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    int32_t inUse = 0;
    for (int32_t i = 0; i < vla_size(hos->vlaHosInts); ++i)
        inUse += elementAt<tagHOSINT>(hos->vlaHosInts, i)->lpDevInt != nullptr ? 1 : 0;
    return inUse;
}

// Units are tried in the order of the string type's device positions, then in array order for
// those the positions do not name. If position 0 maps to unit 1, a device there is taken before
// one in unit 0.
tagHDEV* hos_firstHDev(const tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    const int32_t units = vla_size(hos->vlaUnits);
    for (int32_t position = 0; position < STRINGTP_DEVICE_POSITIONS; ++position) {
        int32_t u = stringtp_getDeviceUnitIndex(hos->lpStringType, position);
        // A negative index, a position without a unit of its own, is read as unit 0.
        u = u < 0 ? 0 : u;
        // The type may name a unit the string does not have, hence the range test. Having a device
        // settles the choice: if that device has no host device, the result is null and no further
        // unit is tried.
        if (u < units && firstDevice(elementAt<tagUNIT>(hos->vlaUnits, u)) != nullptr)
            return firstHDevOf(elementAt<tagUNIT>(hos->vlaUnits, u));
    }
    for (int32_t u = 0; u < units; ++u) {
        if (firstDevice(elementAt<tagUNIT>(hos->vlaUnits, u)) != nullptr)
            return firstHDevOf(elementAt<tagUNIT>(hos->vlaUnits, u));
    }
    return nullptr;
}

bool hos_integrated(const tagHOS* hos)
{
    OCL controllers = ocl_new(4);
    // True only with exactly one controller; none or several give false. The count is tested
    // first, so element 0 exists when it is read.
    const bool integrated = hos_controllerSet(hos, &controllers) == 1 &&
                            controller_integrated(reinterpret_cast<const tagCONTROLLER*>(ocl_at(controllers, 0)));
    ocl_del(controllers);
    return integrated;
}

bool hos_isDASD(const tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    for (int32_t u = 0; u < vla_size(hos->vlaUnits); ++u) {
        const auto* unit = elementAt<tagUNIT>(hos->vlaUnits, u);
        // The first unit that has devices decides for the whole string; later units are not looked
        // at.
        if (vla_size(unit->vlaDevices) > 0)
            return unit_isDASD(unit);
    }
    return false;
}

bool hos_is6649(const tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    return hos->lpStringType && lstrcmp(hos->lpStringType->szUnitType, "6649") == 0;
}

bool unit_isDASD(const tagUNIT* unit)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    const tagDEVICE* device = firstDevice(unit);
    return device != nullptr && device_isDASD(device);
}

// The host keeps the device class in the category group.
bool device_isDASD(const tagDEVICE* device)
{
    RECORD_CHECK(device, TYPE_DEVICE);
    return device->lpHDev != nullptr && device->lpHDev->ulCategoryGroup == 1;
}

// Returns the internal switch of the first controller that has one, going through the string's
// interfaces in order. Interfaces that are not connected up to a controller are skipped.
tagHSWITCH* hos_findInternalHSwitch(const tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    for (int32_t i = 0; i < vla_size(hos->vlaHosInts); ++i) {
        const tagCONTROLLER* controller = controllerAbove(elementAt<tagHOSINT>(hos->vlaHosInts, i)->lpDevInt);
        if (controller == nullptr)
            continue;
        if (tagHSWITCH* hswitch = controller_findInternalHSwitch(controller))
            return hswitch;
    }
    return nullptr;
}

bool hos_isInternalDirectorDevice(const tagHOS* hos)
{
    return hos_findInternalHSwitch(hos) != nullptr;
}

// Looks only at the very first device of the first unit, while hos_containsAnyCF accepts any
// device of that unit.
bool hos_isCFContainer(const tagHOS* hos)
{
    return isCF(firstHDevOf(firstUnit(hos)));
}

bool hos_containsAnyCF(const tagHOS* hos)
{
    return firstUnitHasAny(hos, isCF);
}

// Uses hos_firstHDev, which follows the string type, so the device tested can lie in another unit
// than the first. hos_containsAnySCTC stays within the first unit.
bool hos_isSCTCContainer(const tagHOS* hos)
{
    return isSCTC(hos_firstHDev(hos));
}

bool hos_containsAnySCTC(const tagHOS* hos)
{
    return firstUnitHasAny(hos, isSCTC);
}

// Expects the device interface to have a segment. devInt_onInternalDirController tolerates a
// broken chain and answers false.
tagCONTROLLER* devInt_getController(const tagDEVINT* devInt)
{
    return devInt_findSegment(devInt)->lpController;
}

bool devInt_onInternalDirController(const tagDEVINT* devInt)
{
    RECORD_CHECK(devInt, TYPE_DEVINT);
    const tagCONTROLLER* controller = controllerAbove(devInt);
    return controller != nullptr && controller_isInternalDirectorCU(controller);
}

const char* device_szAddress(const tagDEVICE* device)
{
    RECORD_CHECK(device, TYPE_DEVICE);
    LPSTR text = RingString(0);
    text[0] = '\0';
    if (device->lpHDev != nullptr)
        wsprintf(text, "%04.4X", static_cast<unsigned>(device->lpHDev->ulDevId >> 16));
    return text;
}

const char* hos_szAddressRange(const tagHOS* hos)
{
    OCL devices = ocl_new(32);
    hos_deviceSet(hos, &devices);
    // addressRange frees the list, so it must not be freed or used here afterwards. The list that
    // unit_deviceList returns is handed over in the same way.
    return addressRange(devices);
}

const char* unit_szAddressRange(const tagUNIT* unit)
{
    return addressRange(unit_deviceList(unit));
}

const char* hos_szFirstAddress(const tagHOS* hos)
{
    return firstAddress(firstDevice(firstUnit(hos)));
}

const char* unit_szFirstAddress(const tagUNIT* unit)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    return firstAddress(firstDevice(unit));
}

const char* unit_szUnit(const tagUNIT* unit)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    LPSTR text = RingString(0);
    const tagHDEV* hdev = firstHDevOf(unit);
    // Copies at most RINGSTRING_SIZE - 1 characters and terminates the text. Without a first host
    // device the result is empty.
    lstrcpyn(text, hdev != nullptr ? hdev->szDevUnit : "", RINGSTRING_SIZE);
    return text;
}

const char* hos_szUnit(const tagHOS* hos)
{
    const tagUNIT* unit = firstUnit(hos);
    // The first unit is asked even if it has no devices; the text is then empty, and later units
    // are not tried.
    if (unit != nullptr)
        return unit_szUnit(unit);
    LPSTR text = RingString(0);
    text[0] = '\0';
    return text;
}
