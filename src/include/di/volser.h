// VOLSER reconciliation between host devices and physical devices.
// Partial: the copy into the physical device records its calls and copies
// nothing yet.
#pragma once

#include <vector>

#include "objs/records.h"

// Copies the host device's VOLSER into its physical device; null when
// nothing was copied.
tagDEVICE* diVOLSER_copyToPhysical(tagHDEV* device);

// The host devices of the calls so far, oldest first.
const std::vector<tagHDEV*>& diVOLSER_copyToPhysicalLog();
void diVOLSER_clearCopyToPhysicalLog();
