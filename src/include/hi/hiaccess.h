// Access for update: the objects a caller wants to change are logged for
// undo and marked, and each one's LH record is copied into an update handle
// that the caller edits and gives to the sending operation.
#pragma once

#include <cstdint>

#include "objs/ocl.h"

// For each host object of the list in order, one handle appended to
// *handles, which must be an empty list. 0, or the first failing fetch's
// code: the objects before it stay marked with their handles in the list,
// the failing one is marked too, for the caller's backout.
int32_t hiAccessForUpdate(OCL objects, OCL* handles);
// The same for ports to be updated as one range: the first port gets the
// handle, each further port a block chained to it, all in the list in input
// order. Every object must be a port.
int32_t hiAccessForUpdateGroup(OCL objects, OCL* handles);
