/*
 * Holds the subsystem being defined: the subsystem and string types to choose from, the
 * controllers and the strings. The type lists are collected on first use, and the select methods
 * remember the chosen entry. The controllers come either from a chosen type through buildFromType,
 * which uses the controller count set before, or from one existing controller through
 * loadFromController.
 */
#include "main/iosub/iosubsystem.h"

#include <algorithm>
#include <iterator>

#include "di/stringtp.h"
#include "di/subsystp.h"
#include "objs/oclcpp.h"

namespace {

bool isDefined(const TYPESEG& entry)
{
    return entry.szLabel[0] != '\0' || entry.lCAImplicit != 0 || entry.lDAImplicit != 0 || entry.lAllowed != 0 ||
           entry.lFirstCA != 0 || entry.lCACount != 0 || entry.lDefaultCAs != 0 || entry.lFirstDA != 0 ||
           entry.lDACount != 0 || entry.lDefaultDAs != 0;
}

template <class T> void collect(std::vector<T*>& types, bool& collected, int32_t (*allSet)(OCL*))
{
    // The flag, not the size of the list, marks the work as done, so an empty result is not
    // collected again, nor are types added later noticed.
    if (collected)
        return;
    OclTemplate<T> list(16);
    allSet(list.getOclRef());
    types = list.toVector();
    collected = true;
}

} // namespace

// Counts up to the first entry with neither label nor numbers: if entries 0, 1 and 3 are defined,
// the result is 2.
int32_t ioSubsystem_definedSegments(const tagSUBSYSTYPE& type)
{
    const auto end = std::find_if_not(std::begin(type.aSegs), std::end(type.aSegs), isDefined);
    return static_cast<int32_t>(end - std::begin(type.aSegs));
}

void IOSubsystem::reset()
{
    *this = IOSubsystem();
}

int32_t IOSubsystem::subsystemTypes()
{
    collect(subsystemTypes_, subsystemTypesCollected_, subsystp_allSet);
    return ioSize(subsystemTypes_);
}

int32_t IOSubsystem::stringTypes()
{
    collect(stringTypes_, stringTypesCollected_, stringtp_allSet);
    return ioSize(stringTypes_);
}

tagSUBSYSTYPE* IOSubsystem::selectSubsystemType(int32_t index)
{
    subsystemTypes();
    subsystemType_ = ioAt(subsystemTypes_, index);
    return subsystemType_;
}

tagSTRINGTYPE* IOSubsystem::selectStringType(int32_t index)
{
    stringTypes();
    stringType_ = ioAt(stringTypes_, index);
    return stringType_;
}

tagSTRINGTYPE* IOSubsystem::stringTypeAt(int32_t index)
{
    stringTypes();
    return ioAt(stringTypes_, index);
}

// Changes only the number; controllers_ follows at the next buildFromType.
void IOSubsystem::setControllerCount(int32_t count)
{
    controllerCount_ = std::clamp(count, 0, IOSUBSYSTEM_MAX_CONTROLLERS);
}

// stringCount_ must match strings_, because the save uses it as the bound when indexing them.
void IOSubsystem::setStrings(const std::vector<IOString>& strings)
{
    strings_ = strings;
    stringCount_ = ioSize(strings_);
}

void IOSubsystem::clearStrings()
{
    strings_.clear();
    stringCount_ = 0;
}

void IOSubsystem::buildFromType(int32_t index)
{
    tagSUBSYSTYPE* type = selectSubsystemType(index);
    defaultDeviceType_ = ioField(type->szDevType);
    // Eight defined segments and a type maximum of two controllers give four segments each; five
    // would give two, the remainder dropped. The divisor is the type's maximum, not
    // controllerCount_, so building fewer controllers does not give each one more segments.
    segmentCount_ = ioSubsystem_definedSegments(*type);
    // A description file's maximum of 0 controllers divides as one.
    segmentsPerController_ = segmentCount_ / std::max(type->lCtrlCount, 1);
    controllers_.clear();
    for (int32_t k = 0; k < controllerCount_; ++k)
        controllers_.emplace_back(labelPrefix_, defaultDeviceType_, type, k, controllerCount_, segmentsPerController_);
}

void IOSubsystem::loadFromController(const IOSubsystemRead& read)
{
    controllerCount_ = 1;
    defaultDeviceType_ = read.displayClassName;
    IOControllerRead controller;
    controller.controller = read.controller;
    controller.cuNumberOffset = read.cuNumberOffset;
    controller.deviceNumberOffset = read.deviceNumberOffset;
    controller.serialNumber = read.serialNumber;
    controller.ssid = read.ssid;
    // The controller is read under the subsystem's own state, which therefore has to be set before
    // this call.
    controller.state = getState();
    controllers_.clear();
    controllers_.emplace_back(controller);
    // Known only once the controller has been built from its record; as it is the sole one, all
    // segments are its own.
    segmentCount_ = controllers_.front().segmentCount();
    segmentsPerController_ = segmentCount_;
    cursor_.controller = read.controller;
}
