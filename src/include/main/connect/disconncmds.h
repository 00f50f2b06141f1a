// The disconnect commands: where a connection may be broken (never at a
// link marked permanent), asked of the user in Disconnect when there are
// several places, and broken there.
#pragma once

#include <plat/core.h>

#include "di/conintf.h"
#include "objs/records.h"

// True when the interface is disconnected or had no logical connection;
// false when all its links are permanent (after the warning), the user
// chose no place, or the host refused.
bool main_disconnectInterface(HWND owner, const ConnectionInterface& ci);
// The channel path's connection cut in the model only, in the caller's unit
// of work; with checkOnly only whether it could be (nothing changes, no
// dialog). True when it was, could be, or had nothing to cut.
bool main_disconnectSelectedPath(HWND owner, tagPATH* path, bool checkOnly);
// The interface of the object (no patchport): false when it has no logical
// connection, else main_disconnectInterface.
bool main_disconnectPhysObj(HWND owner, tagHEADER* object);
