// The VOLSER labels of a string's units: one label per device number of a
// unit, holding the distinct volume serials of the unit's devices of that
// number joined by ",". The diagram sizes the units by the count and the
// painters draw the texts.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// The number of labels of the unit, at most the device count of the unit's
// position in its string. With a list, appends one text per label in label
// order, each allocated with op_allocMem for the caller to free (as
// ocl_deepDelete does). Devices without a bound host device have no device
// number and no VOLSER and are left out.
int32_t hosvlsr_unitLabels(const tagUNIT* unit, OCL* list);
// The count alone, kept while the model stands (no unit with changes ended,
// the same pools) and counted afresh inside a unit in progress.
int32_t hosvlsr_keptUnitLabels(const tagUNIT* unit);
// The largest label count of the string's units; 0 while the DASD VOLSER
// preference (16) is off and for a string that is not DASD.
int32_t hosvlsr_maxUnitLabels(const tagHOS* hos);
// Order of host devices (an OCL comparison of tagHDEV pointers): by device
// number, then byte-wise by the VOLSER of the bound physical device (empty
// without one).
int32_t hosvlsr_compareHostDevices(intptr_t a, intptr_t b);
