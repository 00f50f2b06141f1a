#include "main/ctrl/ctrlcmds.h"

#include "main/ctrl/cudialogs.h"
#include "main/mainlib.h"

int32_t ctrlcmd_createController(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    pcuhcu_createControlUnit(main_getMainHwnd(), nullptr, nullptr, nullptr);
    return 1;
}
