/*
 * Cables an interface of a physical string to a device interface of a controller and puts the
 * string's host devices on a control unit reached from there. The two connect methods differ in
 * how they choose the device interface, by clamped position or by wrapped adapter number, and then
 * share reachedControlUnit and connect. They return false when the controller has no device
 * interface or when a disconnect or the adding of devices fails.
 */
#include "main/iosub/iostringinterface.h"

#include <algorithm>

#include "di/hdevupdate.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/relsets.h"
#include "di/sort.h"
#include "graf/graf.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"

namespace {

// The string interface to cable: one of the string the save just made.
tagHOSINT* stringInterfaceAt(tagHOS* hos, int32_t position)
{
    RECORD_CHECK(hos, TYPE_HOS);
    const std::vector<tagHOSINT*> interfaces = ioChildren<tagHOSINT>(hos->vlaHosInts);
    LOCALASSERT(position >= 0 && position < ioSize(interfaces));
    return interfaces[static_cast<size_t>(position)];
}

std::vector<tagDEVINT*> deviceInterfacesOf(const tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    OclTemplate<tagDEVINT> devInts(16);
    controller_devIntSet(controller, devInts.getOclRef());
    return devInts.toVector();
}

// The control unit the string's devices go to among those the device
// interface reaches (a Create run's whole subsystem, else the segment and a
// communication group's subsystem), in number order.
tagHCU* reachedControlUnit(const tagDEVINT* devInt, int32_t place)
{
    OclTemplate<tagHCU> units(8);
    if (getSubCrtWiz())
        devInt_HCuSet(devInt, units.getOclRef());
    else
        devInt_HCuComSet(devInt, units.getOclRef());
    sort_HCuSetById(units.getOcl());
    // A single reached unit is taken whatever the place. With two units, place 1 gives the higher
    // numbered one and place 3 gives null.
    if (units.size() == 1)
        return units.at(0);
    return place >= 0 && place < units.size() ? units.at(place) : nullptr;
}

bool connect(tagHOS* hos, int32_t position, tagDEVINT* devInt, tagHCU* unit, HWND window)
{
    tagHOSINT* hosInt = stringInterfaceAt(hos, position);
    // An existing cable has to go first; if the disconnect is refused, nothing new is connected.
    if (hosInt->lpDevInt != nullptr && hosInt_disconnect(hosInt, window) == 0)
        return false;
    hosInt_physConnect(hosInt, devInt);
    // Without a control unit the physical cable alone counts as success, and no host devices are
    // added.
    if (unit == nullptr)
        return true;
    OclTemplate<tagHDEV> devices(16);
    hos_HDevSet(hos, devices.getOclRef());
    sort_HDevSetById(devices.getOcl());
    return HCu_addHDevs(unit, devices.getOcl(), window);
}

} // namespace

// One controller and segment index serves all device interfaces held here: those of the last call
// stay.
void IOStringInterface::addDeviceInterface(const IODeviceInterface& interface, int32_t position,
                                           int32_t controllerIndex, int32_t segmentIndex)
{
    ioInsertAt(deviceInterfaces_, interface, position);
    controllerIndex_ = controllerIndex;
    segmentIndex_ = segmentIndex;
}

bool IOStringInterface::connectByPosition(tagHOS* hos, tagCONTROLLER* controller, int32_t position,
                                          int32_t deviceInterface, int32_t controlUnitIndex, HWND window) const
{
    // A negative index means there is nothing to cable, which is not a failure.
    if (controlUnitIndex < 0)
        return true;
    // Called for its checks alone, before the controller is looked at; connect fetches the
    // interface again.
    stringInterfaceAt(hos, position);
    const std::vector<tagDEVINT*> devInts = deviceInterfacesOf(controller);
    if (devInts.empty())
        return false;
    // Of four device interfaces, number 6 takes the last and -1 the first. The empty list was
    // turned away above because its upper bound would be -1, below the lower one.
    tagDEVINT* devInt = devInts[static_cast<size_t>(std::clamp(deviceInterface, 0, ioSize(devInts) - 1))];
    return connect(hos, position, devInt, reachedControlUnit(devInt, controlUnitIndex), window);
}

bool IOStringInterface::connectByAdapter(tagHOS* hos, tagCONTROLLER* controller, int32_t position, int32_t controlUnit,
                                         int32_t controlUnitIndex, int32_t adapter, HWND window) const
{
    if (controlUnitIndex < 0)
        return true;
    stringInterfaceAt(hos, position);
    const std::vector<tagDEVINT*> devInts = deviceInterfacesOf(controller);
    if (devInts.empty())
        return false;
    const int32_t n = ioSize(devInts);
    // Wraps round instead of clamping: with four interfaces, adapter 5 takes entry 1 and -1 takes
    // entry 3. The place among the reached units is controlUnit here; controlUnitIndex only
    // decides whether to cable.
    tagDEVINT* devInt = devInts[static_cast<size_t>((adapter % n + n) % n)];
    return connect(hos, position, devInt, reachedControlUnit(devInt, controlUnit), window);
}
