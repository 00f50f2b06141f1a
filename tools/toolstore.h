// The store as the configuration-file tools start it: standalone, empty
// pools, and a null unit of work, since a tool has nothing to undo.
#pragma once

#include <plat/text.h>

#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/undo.h"

inline void toolstore_start()
{
    lstrcpy(oglobals_getAppName(), "Lattimer");
    setKWBMode(KWBMODE_STANDALONE);
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    rdwrt_init();
}
