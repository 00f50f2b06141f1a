// VOLSER reconciliation between host devices and physical devices.
#pragma once

#include "objs/records.h"

// Copies the VOLSER of a bound host device into its physical device when
// the host delivered one (bit 0 of the device's flags); while propagation is
// suppressed only for a new host device. The physical device, or null when
// nothing was copied.
tagDEVICE* diVOLSER_copyToPhysical(tagHDEV* device);
