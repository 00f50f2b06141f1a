#include "main/filecmds.h"

#include <plat/wm.h>

#include "main/mainlib.h"

int32_t filecmd_exit(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    PostMessage(main_getMainHwnd(), WM_CLOSE, 0, 0);
    return 1;
}
