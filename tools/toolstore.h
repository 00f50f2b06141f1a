// The store as the configuration-file tools start it: the base library
// started as the program starts it, standalone, empty pools, and a null unit
// of work, since a tool has nothing to undo.
#pragma once

#include <plat/text.h>

#include "marlock/startobjs.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/undo.h"

inline void toolstore_start()
{
    marlock_startObjs(nullptr);
    lstrcpy(oglobals_getAppName(), "Lattimer");
    setKWBMode(KWBMODE_STANDALONE);
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    rdwrt_init();
}
