// Collections of device-to-OS records ordered by the device number of their
// host device (unsigned, ascending).
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

void HDevOSOcl_sort(OCL hdevOSs);
// The index of a record of the device number, or -1.
int32_t HDevOSOcl_find(OCL hdevOSs, uint32_t devNumber);
// Looks for the record of the device number and host device: *found 1 and
// *index its place; otherwise *found 0 and *index the high bound where the
// search stopped (for an absent number, the last record of a smaller
// number, -1 when there is none).
void HDevOSOcl_findPred(OCL hdevOSs, uint32_t devNumber, const tagHDEV* hdev, int32_t* index, int32_t* found);
