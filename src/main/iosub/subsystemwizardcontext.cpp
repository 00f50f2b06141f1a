#include "main/iosub/subsystemwizardcontext.h"

#include <algorithm>
#include <cstdio>

#include <plat/msgbox.h>

#include "di/gen.h"
#include "di/hiterat.h"
#include "di/hosdev.h"
#include "di/relsets.h"
#include "hi/hdev.h"
#include "main/mainlib.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"

namespace {

std::string typeModel(const std::string& type, const std::string& model)
{
    return model.empty() ? type : type + "-" + model;
}

std::vector<tagHCU*> controlUnitsOf(const tagHDEV* device)
{
    OclTemplate<tagHCU> units(4);
    hiHDev_HCuSet(device, units.getOclRef());
    return units.toVector();
}

// The first rule the string breaks; null when it keeps them all.
const char* topologyFault(const tagHOS* hos)
{
    OclTemplate<tagHDEV> devices(16);
    hos_HDevSet(hos, devices.getOclRef());
    if (devices.size() == 0)
        return TOPOLOGY_EMPTY_STRING;
    const std::vector<tagHDEV*> all = devices.toVector();
    if (std::any_of(all.begin(), all.end(), [](const tagHDEV* d) { return controlUnitsOf(d).size() > 1; }))
        return TOPOLOGY_DEVICE_ON_TWO_CUS;
    const tagHDEV* previous = nullptr;
    const tagHCU* lastUnit = nullptr;
    for (const tagHDEV* device : all) {
        if (previous != nullptr && ioField(device->szDevUnit) != ioField(previous->szDevUnit))
            return TOPOLOGY_MIXED_DEVICE_TYPES;
        previous = device;
        const std::vector<tagHCU*> units = controlUnitsOf(device);
        if (units.empty())
            continue;
        if (lastUnit != nullptr && units.front() != lastUnit)
            return TOPOLOGY_STRING_ON_TWO_CUS;
        lastUnit = units.front();
    }
    return nullptr;
}

constexpr uint32_t NONE = 0xFFFFFFFF;

// The lowest value over what the controller's set holds; NONE when it
// holds nothing.
template <class T>
uint32_t lowestOf(const tagCONTROLLER* controller, int32_t (*set)(const tagCONTROLLER*, OCL*),
                  uint32_t (*value)(const T*))
{
    OclTemplate<T> records(8);
    if (controller != nullptr)
        set(controller, records.getOclRef());
    uint32_t lowest = NONE;
    for (const T* record : records.toVector())
        lowest = std::min(lowest, value(record));
    return lowest;
}

} // namespace

bool SubsystemWizardContext::checkControllerTopology() const
{
    const tagCONTROLLER* controller = sourceController;
    if (controller == nullptr || ioChildren<tagSEGMENT>(controller->vlaSegments).empty())
        return true;
    OclTemplate<tagHCU> units(8);
    const char* fault = nullptr;
    if (controller_HCuSet(controller, units.getOclRef()) == 0) {
        fault = TOPOLOGY_NO_CONTROL_UNIT;
    } else {
        OclTemplate<tagHOS> hosts(8);
        controller_hosSet(controller, hosts.getOclRef());
        for (int32_t i = 0; i < hosts.size() && fault == nullptr; ++i)
            fault = topologyFault(hosts.at(i));
    }
    if (fault == nullptr)
        return true;
    gen_messageError(fault);
    return false;
}

int32_t SubsystemWizardContext::computeLowestCuNumber()
{
    const uint32_t lowest =
        lowestOf<tagHCU>(sourceController, controller_HCuSet, [](const tagHCU* unit) { return unit->ulCuNumber; });
    lowestCuNumber = lowest != NONE ? static_cast<int32_t>(lowest) : 0;
    return lowestCuNumber;
}

int32_t SubsystemWizardContext::computeLowestDeviceNumber()
{
    // A string without devices bound offers none.
    const uint32_t lowest = lowestOf<tagHOS>(sourceController, controller_hosSet, hos_lowestDevId);
    lowestDeviceNumber = lowest != NONE ? static_cast<int32_t>(lowest >> 16) : 0;
    return lowestDeviceNumber;
}

void SubsystemWizardContext::rebuildStringList()
{
    strings.clear();
    removedStrings.clear();
    if (subsystem.controllerCount() == 0)
        return;
    const ObjectState state = deviceNumberOffset != 0 ? ObjectState::Changed : ObjectState::Unchanged;
    auto take = [&](IOString string) {
        string.setState(state);
        ioString_addOrdered(strings, string, false);
    };
    IOController& controller = subsystem.controllerAt(0);
    for (int32_t i = 0; i < controller.segmentCount(); ++i) {
        IOSegment& segment = controller.segmentAt(i);
        if (mode == SubsystemWizardMode::Edit) {
            for (int32_t u = 0; u < segment.getControlUnitCount(); ++u) {
                const IOControlUnit& unit = segment.controlUnitAt(u);
                for (int32_t s = 0; s < unit.getStringCount(); ++s)
                    take(unit.stringAt(s));
            }
        } else {
            for (int32_t s = 0; s < segment.getStringCount(); ++s)
                take(segment.stringAt(s));
        }
    }
}

IOSubsystemRead SubsystemWizardContext::subsystemRead(const std::string& displayClassName) const
{
    IOSubsystemRead read;
    read.controller = sourceController;
    read.displayClassName = displayClassName;
    read.cuNumberOffset = static_cast<uint32_t>(cuNumberOffset);
    read.deviceNumberOffset = static_cast<uint32_t>(deviceNumberOffset);
    read.serialNumber = serialNumber;
    read.ssid = ssid;
    return read;
}

void SubsystemWizardContext::setControlUnitIndex(IOControlUnit& unit, IOSegment& segment, int32_t index)
{
    for (int32_t k = 0; k < unit.getStringCount(); ++k) {
        IOString& string = unit.stringAt(k);
        string.setControlUnitIndex(index);
        for (int32_t g = 0; g < segment.getStringCount(); ++g)
            if (subsystemWizard_sameString(segment.stringAt(g), string))
                segment.stringAt(g).setControlUnitIndex(index);
        for (IOString& listed : strings)
            if (subsystemWizard_sameString(listed, string) && listed.getControlUnitIndex() != -1)
                listed.setControlUnitIndex(index);
    }
}

bool subsystemWizard_sameString(const IOString& a, const IOString& b)
{
    // A string read from the configuration is known by the string it stands
    // for; a new one at its starting number is another string.
    if (a.getPhysicalString() != nullptr || b.getPhysicalString() != nullptr)
        return a.getPhysicalString() == b.getPhysicalString();
    return a.getStartingNumber() == b.getStartingNumber();
}

bool subsystemWizard_stringOnTwoControlUnits(const IOString& string)
{
    if (string.getPhysicalString() == nullptr)
        return false;
    OclTemplate<tagHDEV> devices(16);
    hos_HDevSet(string.getPhysicalString(), devices.getOclRef());
    const tagHCU* first = nullptr;
    for (const tagHDEV* device : devices.toVector())
        for (const tagHCU* unit : controlUnitsOf(device)) {
            if (first != nullptr && unit != first)
                return true;
            first = unit;
        }
    return false;
}

std::string subsystemWizard_typeModelText(const IOControlUnit& unit)
{
    return typeModel(unit.getType(), unit.getModel());
}

std::string subsystemWizard_typeModelText(const IOString& string)
{
    return typeModel(string.getDeviceType(), string.getModel());
}

void subsystemWizard_showCuNumberInUse(uint32_t number, HWND window)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.4X", number);
    MessageBox(window, RingStringFilled(MSGID_SPECIFIED_CONTROL_UNIT_NUMBER_ALREADY, text).c_str(), main_getCaption(),
               MB_OK);
}
