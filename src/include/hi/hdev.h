// Host devices: creation, which keeps the device index.
#pragma once

#include <cstdint>

#include "objs/records.h"

// A new device of the id (its link arrays made, flags HOBJS_INIT), entered
// in the device index when that is built.
tagHDEV* HDev_saveNew(uint32_t devId);

// Unlinks the device, or every device when null, from the coupling-facility
// device list of every CHPID, each list from its end.
void HDev_breakCFChpidDevLinks(tagHDEV* device);
