// Host CHPIDs: creation, the relations that the host-object core reads.
#pragma once

#include <cstdint>

#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/records.h"

int32_t HChpid_allSet(OCL* set);
// The CHPIDs of the container's processor that carry the container's CSS
// id (0 for a processor), in list order; the list's size.
int32_t HCP_HChpidSet(tagHCP* container, OCL* set);
tagHCP* HChpid_getHCP(tagHCHPID* chpid);
