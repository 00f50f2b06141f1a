// Resynchronisation of the physical model with the host configuration.
// Partial: only the communicator-cable adjustment, which records its calls.
#pragma once

#include <vector>

#include "objs/ocl.h"
#include "objs/records.h"

// Adjusts the communicator cables among the subsystem's controllers.
void resync_comGroupCableAdjust(OCL controllers, tagSUBSYSTEM* subsystem);

struct ResyncComGroupCall {
    tagSUBSYSTEM* subsystem;
    std::vector<tagCONTROLLER*> controllers;
};
// The calls so far, oldest first.
const std::vector<ResyncComGroupCall>& resync_comGroupCableAdjustLog();
void resync_clearComGroupCableAdjustLog();
