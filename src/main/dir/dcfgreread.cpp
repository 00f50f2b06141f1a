#include <plat/core.h>

#include "di/dircfgr.h"
#include "dirsmall.h"
#include "main/uow.h"
#include "objs/oglobals.h"
#include "objs/records.h"

bool dircred_rereadSwitchConfigs(tagHSWITCH* hswitch, HWND owner)
{
    // Standalone the refresh reads nothing and changes nothing, it only
    // tells so: no unit, whose end would commit the last change and take its
    // Undo away.
    if (getRunningStandalone())
        return dircfgr_refreshSwitchConfigs(hswitch, owner) != FALSE;
    // Online the read makes and drops configuration records without a log,
    // which no earlier unit could be undone over: the null unit's end
    // commits that unit first.
    uow_startNull(__FILE_NAME__, __LINE__);
    const bool read = dircfgr_refreshSwitchConfigs(hswitch, owner) != FALSE;
    uow_end("");
    return read;
}
