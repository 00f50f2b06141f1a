#include "main/optcmds.h"

#include <plat/menu.h>

#include "hi/hiframe.h"
#include "main/mainlib.h"

int32_t optcmd_activateNLTTrace(UINT id, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    const int32_t on = hiGetNLTTrace() ? 0 : 1;
    if (rh_failed(hiSetNLTTrace(on)))
        return 0;
    CheckMenuItem(GetMenu(main_getMainHwnd()), id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    return 1;
}
