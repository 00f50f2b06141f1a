// What the fibre link reports, printed and structured, walk of a serial
// link: the objects at which each of the four sections meets a link, the
// end and direction a link is read from, and the link itself as the
// objects and cables it passes, with its serial link record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objs/records.h"

// A director socket whose plug the fibre link reports leave out.
inline constexpr uint16_t FIBERLINK_SKIPPED_SOCKETS = 0x20 | 0x04;

// Where a link is read from: downwards from its upper end (channel path,
// director link, parallel-to-serial converter) or upwards from the end that
// holds its serial link record.
struct FiberLinkStart {
    const tagHEADER* start = nullptr;
    bool downwards = false;
};

// One step of a link: the object named before the cable (null when the
// step only goes on from the object reached before), the cable end whose
// cable is crossed and the object reached (null at a missing neighbour).
struct FiberLinkStep {
    const tagHEADER* named = nullptr;
    const tagHEADER* cableHolder = nullptr;
    const tagHEADER* reached = nullptr;
};

struct FiberLink {
    // Null when the walk found none: such a link is not reported.
    const tagTAMBOLINK* record = nullptr;
    std::vector<FiberLinkStep> steps;
};

// The link an object stands for in the sections, by its kind; false for an
// object that starts none (a patchport, a cable end without a serial link
// record, the channel path of a linkage pair that owns the linkage cable).
bool fiberlink_startOf(const tagHEADER* object, FiberLinkStart* start);
// The link read from the start, with its record.
FiberLink fiberlink_walk(const FiberLinkStart& start);

// The objects each section asks the limiter about, in the section's order.
// Serial channel paths with a lower end, per machine by physical number.
std::vector<const tagHEADER*> fiberlink_chpidObjects();
// The reported plugs of every director, in pool and socket order.
std::vector<const tagHEADER*> fiberlink_switchObjects();
// The control-unit interfaces of every controller (by label) that hold a
// serial link record and are not below a left-out director socket.
std::vector<const tagHEADER*> fiberlink_controllerObjects();
// The converters in use, by label.
std::vector<const tagHEADER*> fiberlink_converterObjects();

// The object named for a link's object: for a control-unit interface of a
// linkage controller the channel path on the other side of the linkage.
const tagHEADER* fiberlink_namedObject(const tagHEADER* object);
// The cable's label with its blanks trimmed; "trunk" for an unlabelled trunk
// cable, "jumper" for another unlabelled cable and for an end without one.
std::string fiberlink_cableText(const tagHEADER* cableHolder);
// A loss value as the reports write it, six characters with three decimals.
std::string fiberlink_lossText(float loss);
