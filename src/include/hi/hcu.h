// Host control units and their CHPID links: the collections over them.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// Appended, not as a set: the control unit of each of the CHPID's CU-CHPID
// links, in link order; the list's size. The list must exist.
int32_t HChpid_HCuSet(const tagHCHPID* chpid, OCL* list);
