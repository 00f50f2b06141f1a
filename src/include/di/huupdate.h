// The update wrappers: one host object accessed for update, and one update
// handle sent, with what the host's reply implies finished locally.
#pragma once

#include <cstdint>

#include "objs/records.h"

struct HHObj;

// One working copy of the object (logged for undo and marked); 0 or the
// host code, the object then left marked for the caller's backout.
int32_t hu_accessForUpdate(void* hobj, HHObj** copy);
// Sends the copy and frees it. On success 0 with the updated object (for an
// existing one the same object; exactly one must come back), implied
// deletions processed; else the host code and *hobj untouched. A reply of
// another number of objects is a failure on host data (RH_RC_BAD_HOST_DATA).
int32_t hu_updateHObj(HHObj* copy, tagHOBJ** hobj);
