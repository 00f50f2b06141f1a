/*
 * Builds the controller model either from a subsystem type, as a run of equal segments, or from a
 * configured controller whose physical segments are read one by one. Both ways end in addSegment
 * with the segment's position. Reading carries two running values from segment to segment, the
 * strings loaded so far and the device interface base, so the segments have to be read in
 * ascending order. The label helpers strip a number from a name and find the next free numbered
 * one.
 */
#include "main/iosub/iocontroller.h"

#include <algorithm>
#include <set>

#include "di/pcuquery.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"

namespace {

std::string withoutBlanksAround(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    // On a text of blanks only, first is npos and the substr below would throw.
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string withoutTrailingBlanks(std::string text)
{
    // On a text of blanks only, npos + 1 wraps to 0 and the whole text is erased.
    text.erase(text.find_last_not_of(" \t") + 1);
    return text;
}

} // namespace

IOController::IOController(const std::string& labelPrefix, const std::string& defaultDeviceType, tagSUBSYSTYPE* type,
                           int32_t index, int32_t controllers, int32_t segmentsPerController)
    : subsystemType_(type)
{
    setLabel(labelPrefix, index);
    setControlUnitType(defaultDeviceType);
    buildSegmentsFromType(type, index, controllers, segmentsPerController);
}

IOController::IOController(const IOControllerRead& read)
{
    loadFromConfiguration(read);
}

// Returns the free label at the given index, counted from zero; a negative index counts as zero.
// With "CU #1" taken, base "CU" and index 1, the walk passes over #1, counts #2 as free number 0
// and returns "CU #3".
std::string IOController::chooseLabel(const std::string& base, int32_t index)
{
    OclTemplate<tagCONTROLLER> controllers(16);
    pcu_controllerAllSet(controllers.getOclRef());
    std::set<std::string> taken;
    for (const tagCONTROLLER* controller : controllers.toVector())
        taken.insert(ioField(controller->szName));
    // Past the names taken every candidate is free, so the walk ends.
    const int32_t wanted = std::max(index, 0);
    int32_t free = 0;
    for (int32_t n = 1;; ++n) {
        const std::string suffix = " #" + std::to_string(n);
        // The base gives way, not the number, so long names still yield different candidates. The
        // room shrinks by one character when n goes from 9 to 10, which is why the base is cut
        // anew on each turn.
        const size_t room = IOCONTROLLER_NAME_MAX > suffix.size() ? IOCONTROLLER_NAME_MAX - suffix.size() : 0;
        const std::string candidate = withoutTrailingBlanks(base.substr(0, room)) + suffix;
        // The increment runs only for a candidate that is not taken, so taken names do not use up
        // the index.
        if (taken.count(candidate) == 0 && free++ == wanted)
            return candidate;
    }
}

std::string IOController::baseName(const std::string& name)
{
    // The first # decides: "A #2 #3" gives "A". A name without # comes back unchanged, trailing
    // blanks included.
    const size_t mark = name.find('#');
    if (mark == std::string::npos)
        return name;
    return withoutTrailingBlanks(name.substr(0, mark));
}

void IOController::setTypeName(const std::string& text)
{
    typeName_ = withoutBlanksAround(text);
}

void IOController::buildSegmentsFromType(tagSUBSYSTYPE* type, int32_t index, int32_t controllers,
                                         int32_t segmentsPerController)
{
    RECORD_CHECK(type, TYPE_SUBSYSTYPE);
    serialNumber_.clear();
    deviceType_.clear();
    installed_ = true;
    // The type says whether its controllers are integrated.
    integrated_ = type->lIntegrated != 0;
    setTypeName(ioField(type->szName));
    segmentCount_ = segmentsPerController;
    segments_.clear();
    // The last constructor argument runs on across controllers: with two segments each, the
    // controller at index 1 passes 2 and 3, while the positions in its own list are 0 and 1.
    for (int32_t i = 0; i < segmentsPerController; ++i)
        addSegment(IOSegment(*type, controllers, segmentsPerController, index * segmentsPerController + i), i);
}

void IOController::loadFromConfiguration(const IOControllerRead& read)
{
    tagCONTROLLER* controller = read.controller;
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    setState(read.state);
    sourceController_ = controller;
    // The type stays null for a controller without a subsystem; the type name is then empty, and
    // saveNew refuses such a controller.
    subsystemType_ = controller->lpSubsystem != nullptr ? controller->lpSubsystem->lpSubsysType : nullptr;
    loadedStrings_.clear();

    // In an Edit run too the label is a fresh name formed from the
    // controller's.
    setLabel(baseName(ioField(controller->szName)), 0);
    serialNumber_ = read.serialNumber;
    setControlUnitType(ioField(controller->szDevType));
    installed_ = (controller->wFlags & IOCONTROLLER_NOT_INSTALLED) == 0;
    setTypeName(subsystemType_ != nullptr ? ioField(subsystemType_->szName) : "");
    deviceType_ = ioField(controller->szDevType);
    integrated_ = (controller->wFlags & IOCONTROLLER_INTEGRATED) != 0;

    const std::vector<tagSEGMENT*> physical = ioChildren<tagSEGMENT>(controller->vlaSegments);
    segmentCount_ = ioSize(physical);
    segments_.clear();
    IOSegmentRead segmentRead;
    segmentRead.cuNumberOffset = read.cuNumberOffset;
    segmentRead.deviceNumberOffset = read.deviceNumberOffset;
    segmentRead.serialNumber = read.serialNumber;
    segmentRead.ssid = read.ssid;
    for (int32_t i = 0; i < segmentCount_; ++i) {
        segmentRead.segment = physical[static_cast<size_t>(i)];
        segmentRead.stringTag = i;
        // segmentRead holds a copy of the list, so it must be renewed on each turn to include the
        // strings that the segment before has added.
        segmentRead.controllerLoadedStrings = loadedStrings_;
        const IOSegment segment(segmentRead);
        for (int32_t s = 0; s < segment.loadedStringCount(); ++s)
            if (std::find(loadedStrings_.begin(), loadedStrings_.end(), segment.loadedStringAt(s)) ==
                loadedStrings_.end())
                loadedStrings_.push_back(segment.loadedStringAt(s));
        // The controller's device interfaces are numbered on across its
        // segments.
        segmentRead.deviceInterfaceBase += segment.getDeviceInterfaceCount();
        addSegment(segment, i);
    }
}
