// Moving one channel path's physical connection to another: the model's move
// (di/movepaths.h) takes the patchport chain, daisy chain, converter,
// linkage and the host CHPID's switch-port link along, inside the caller's
// unit of work. The dialogs know it by these names.
#pragma once

#include <plat/core.h>

#include "di/movepaths.h"
#include "objs/records.h"

// True, also for the same path, or false before any change when either path
// has no host CHPID.
inline bool main_movePathConnection(HWND owner, tagPATH* from, tagPATH* to)
{
    return diReconnectPath(owner, from, to) != 0;
}

// The name the processor dialogs call it by.
inline bool connect_movePathConnection(HWND owner, tagPATH* from, tagPATH* to)
{
    return main_movePathConnection(owner, from, to);
}
