// The connection call the Assign Partitions apply makes into a dialog
// subsystem still to come: a stand-in that records its call in the call
// log and answers as set for tests (success at start).
#pragma once

#include <plat/core.h>

struct tagPATH;

// Moves the physical connection of one channel path to another; nothing
// happens when both are the same path.
bool connect_movePathConnection(HWND owner, tagPATH* from, tagPATH* to);
