// The context of one run of the I/O subsystem wizard, which every page reads
// and writes: the mode, the controller a Copy or Edit starts from, the
// number offsets, the attributes typed for all control units, the page that
// last changed the model, the model, the run's control units and strings,
// and the operations several pages share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "main/iosub/iocontrolunit.h"
#include "main/iosub/iostring.h"
#include "main/iosub/iosubsystem.h"
#include "objs/records.h"

enum class SubsystemWizardMode : int32_t { Create = 0, Copy = 1, Edit = 2 };

// The Edit run's refusals of a controller the wizard cannot represent.
inline constexpr char TOPOLOGY_NO_CONTROL_UNIT[] =
    "It seems that the selected controller was not created by the I/O Subsystem wizards.\n\nThe I/O topology of the "
    "selected controller does not conform with the wizard rules:\nThe I/O Subsystem wizards expect at least one "
    "control unit to be defined.\n\nThe selected controller contains no control unit.\nPlease use standard "
    "controller dialogs to work with this controller.";
inline constexpr char TOPOLOGY_EMPTY_STRING[] =
    "It seems that the selected controller was not created by the I/O Subsystem wizards.\n\nThe I/O topology of the "
    "selected controller does not conform with the wizard rules:\nThe I/O Subsystem wizards expect device strings "
    "to contain at least one device.\n\nIn the selected controller at least one device string contains no "
    "devices.\nPlease use standard controller dialogs to work with this controller.";
inline constexpr char TOPOLOGY_DEVICE_ON_TWO_CUS[] =
    "It seems that the selected controller was not created by the I/O Subsystem wizards.\n\nThe I/O topology of the "
    "selected controller does not conform with the wizard rules:\nThe I/O Subsystem wizards expect devices to be "
    "connected to one control unit only.\n\nIn the selected controller at least one device is connected to more "
    "than one control unit.\n\nPlease use standard controller dialogs to work with this controller.";
inline constexpr char TOPOLOGY_MIXED_DEVICE_TYPES[] =
    "It seems that selected controller has not been created by I/O Subsystem wizards.\n\nThe I/O topology of "
    "selected controller does not conform with wizard rules:\nIn I/O Subsystem wizards, devices in a string must "
    "have same device type.\n\nIn selected controller at least 1 string is made up of devices with different "
    "type.\n\nPlease use standard controller dialogs to modify this I/O subsystem.";
inline constexpr char TOPOLOGY_STRING_ON_TWO_CUS[] =
    "It seems that the selected controller was not created by the I/O Subsystem wizards.\n\nThe I/O topology of the "
    "selected controller does not conform with the wizard rules:\nThe I/O Subsystem wizards expect all devices of a "
    "string to be connected to the same control unit.\n\nIn the selected controller at least one string has "
    "connections to more than one control unit.\n\nPlease use standard controller dialogs to work with this "
    "controller.";

class SubsystemWizardContext {
public:
    // True when the source controller follows the wizard's rules; else the
    // first rule it breaks is shown in an error box.
    bool checkControllerTopology() const;
    // The lowest control-unit number on the source controller's segments
    // and the lowest device number of its strings, kept in the members;
    // 0 when there is none.
    int32_t computeLowestCuNumber();
    int32_t computeLowestDeviceNumber();
    // The run's strings again from the first controller's segments (in an
    // Edit run from their control units), ascending by starting number,
    // Changed when the device numbers move; no removed strings.
    void rebuildStringList();
    // What the model is loaded from: the source controller with the run's
    // offsets, serial number and SSID, under the display class.
    IOSubsystemRead subsystemRead(const std::string& displayClassName) const;
    // The index (-1: none) the unit's strings carry, and the same strings
    // in the segment's list and in the run's where they have one.
    void setControlUnitIndex(IOControlUnit& unit, IOSegment& segment, int32_t index);

    bool fromDescriptionFile = true;
    SubsystemWizardMode mode = SubsystemWizardMode::Create;
    // A Create run: the attributes page offers Back.
    bool createFlag = false;
    tagCONTROLLER* sourceController = nullptr;
    int32_t cuNumberOffset = 0;
    int32_t deviceNumberOffset = 0;
    // For all control units; empty when none was typed.
    std::string ssid;
    std::string serialNumber;
    // The page (2 to 8) that last changed the model; a later page rebuilds
    // what it shows when it is shown again.
    int32_t changeMarker = 0;
    bool symmetric = false;
    IOSubsystem subsystem;
    // One per row of the control-unit page, with the segment and the
    // position in it that a loaded row stands for (0 and the row at the
    // time for an added one).
    std::vector<IOControlUnit> controlUnits;
    std::vector<IOControlUnit> removedControlUnits;
    std::vector<int32_t> cuSegments;
    std::vector<int32_t> cuPositions;
    std::vector<IOString> strings;
    std::vector<IOString> removedStrings;
    // The run id the strings page gave last (IOString::getRunId).
    int32_t lastStringRunId = 0;
    int32_t lowestCuNumber = 0;
    int32_t lowestDeviceNumber = 0;
};

// "6617-1", or "6617" without a model.
std::string subsystemWizard_typeModelText(const IOControlUnit& unit);
std::string subsystemWizard_typeModelText(const IOString& string);
// The two stand for one string: the same physical string, or, where
// neither has one (both made on the strings page), the same starting number.
bool subsystemWizard_sameString(const IOString& a, const IOString& b);
// The string's devices are defined to more than one control unit.
bool subsystemWizard_stringOnTwoControlUnits(const IOString& string);
// "Specified control unit number already used (1000)." over the window.
void subsystemWizard_showCuNumberInUse(uint32_t number, HWND window);
