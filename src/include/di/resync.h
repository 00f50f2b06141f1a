// Resynchronisation of the physical model with the host configuration.
// Partial: the communicator-cable adjustment, which records its calls, and
// the plain binding of host devices to a string's device positions.
#pragma once

#include <vector>

#include "objs/ocl.h"
#include "objs/records.h"

// Each host device of the list, in order, gets a new device in the unit
// that the string type gives its position (the first unit for a position
// of no unit) and is bound to it.
void resync_assignHDevsToString(OCL hostDevices, tagHOS* hos);

// Adjusts the communicator cables among the subsystem's controllers.
void resync_comGroupCableAdjust(OCL controllers, tagSUBSYSTEM* subsystem);

struct ResyncComGroupCall {
    tagSUBSYSTEM* subsystem;
    std::vector<tagCONTROLLER*> controllers;
};
// The calls so far, oldest first.
const std::vector<ResyncComGroupCall>& resync_comGroupCableAdjustLog();
void resync_clearComGroupCableAdjustLog();
