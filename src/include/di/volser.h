// VOLSER reconciliation between host devices and physical devices.
#pragma once

#include "objs/records.h"

class DiscrepancyList;

// The host devices whose VOLSER differs from their physical device's (case
// counts), in the host interface's order, each a row "0100\t3390-9\tSERIAL"
// with the physical VOLSER in column 0 and the host's in column 1; an
// unbound device is passed over with a trace line. The caller owns the list
// (di/disclst.h), whose resolve sends a chosen column 0 to the host and
// copies a chosen column 1 into the physical device.
DiscrepancyList* diVOLSER_newReconciliationDiscLst();

// Copies the VOLSER of a bound host device into its physical device when
// the host delivered one (bit 0 of the device's flags); while propagation is
// suppressed only for a new host device. The physical device, or null when
// nothing was copied.
tagDEVICE* diVOLSER_copyToPhysical(tagHDEV* device);
