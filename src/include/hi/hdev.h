// Host devices: creation, which keeps the device index.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/records.h"

// A new device of the id (its link arrays made, flags HOBJS_INIT), entered
// in the device index when that is built.
tagHDEV* HDev_saveNew(uint32_t devId);

// Loads a device from its LH record: *device, or the device of the
// record's id, or a new one. Copies the type, model, the multiple-exposure,
// group and coupling-facility flags, and makes the exposure array exist
// exactly while either exposure flag is 'Y'. Returns 0.
int32_t HDev_updateFromLHDVI(tagHDEV** device, const LHDVI* record);
// The device is a base of further exposures: either exposure flag is 'Y'.
bool HDev_hasExposures(const tagHDEV* device);

// Unlinks the device from every partition in the model only (logged), the
// first link each time until none is left.
void HDev_disconnectAllHParts(tagHDEV* device);

// Unlinks the device, or every device when null, from the coupling-facility
// device list of every CHPID, each list from its end.
void HDev_breakCFChpidDevLinks(tagHDEV* device);
