// Resynchronisation of the physical model with the host configuration.
// Partial: the communicator-cable adjustment, which records its calls, the
// plain binding of host devices to a string's device positions, and the
// deletion of host objects, a stand-in of the host part.
#pragma once

#include <vector>

#include <plat/core.h>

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

// Deletes the host objects, on the host too with deleteOnHost 1; the host
// code. A stand-in of the host part until the host deletion is built: it
// records "resync_deleteHObjs(<count>,<deleteOnHost>)" in the call log and
// answers the code set for it (0 at start); on success every object is
// isolated and destroyed, a host switch's director going first, its sockets
// before it.
int32_t resync_deleteHObjs(HWND window, OCL hobjs, int32_t deleteOnHost);
void resync_setStandInDeleteCode(int32_t code);
