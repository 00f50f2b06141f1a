// The data interface's side of an implied change: the host objects that the
// open change marked deleted or new, their pending marks acknowledged, and
// the clean-up that destroys the deleted ones and closes the change.
#pragma once

#include <cstdint>

#include "hi/sta.h"

// Append every live object of the open change marked deleted (new) to the
// caller's array, which must exist; the array's size. Without an open
// change nothing is appended.
uint32_t hiDeletedHObjSet(STA** set);
uint32_t hiAddedHObjSet(STA** set);
// Log the object for undo and clear its delete-pending (add-pending) mark,
// the data interface's acknowledgement; 0.
int32_t hiHObj_clearDeletePending(void* object);
int32_t hiHObj_clearAddPending(void* object);
// Destroys the deleted objects (CHPIDs first, so that their connections go
// before the units and processors they join), settles the new ones and
// closes the change, host state idle. An object the data interface was
// shown and did not acknowledge is an internal failure. 0.
int32_t hiImpUpdate_cleanup();
// Abandons the open change unprocessed, host state idle; its marks go with
// the caller's backout of the unit of work.
void hiImpUpdate_drop();
