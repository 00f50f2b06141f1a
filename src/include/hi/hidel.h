// Deleting host objects: on the host inside the unit's host change, with
// what each delete implies recorded for the data interface, or in the model
// alone.
#pragma once

#include <cstdint>

#include "objs/ocl.h"

// Deletes the objects of the list in order, from host state 1: CHPIDs on
// the host only with sendChpids 1 (else locally), devices together in one
// ranged delete after the others. Each deleted object loses its links and
// is destroyed; what its delete implies stays marked in GstaHiUpdates for
// the caller (HI_RC_IMPLIED_CHANGES). An empty list sends nothing and
// answers 0. On a failure GstaHiUpdates is gone, host state 1, and what was
// already removed is in the undo log for the caller's backout. An object
// accessed for update, or of a kind that is deleted only with its owner,
// is an internal failure.
int32_t hiDelOnHost(OCL hobjs, int32_t sendChpids);

// Marks the object deleted and delete pending in a new GstaHiUpdates (which
// must not exist, not even empty) with everything its delete implies, host
// state 4, nothing sent: the caller processes the deletions and cleans up.
// HI_RC_IMPLIED_CHANGES.
int32_t hiDeleteHObjLocallyWithImpliedDels(void* hobj);
