#include "main/ctrl/ctrlcmds.h"

#include "main/command.h"
#include "main/ctrl/ctrledit.h"
#include "main/ctrl/cudialogs.h"
#include "main/mainlib.h"
#include "objs/recordcheck.h"

int32_t ctrlcmd_createController(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    pcuhcu_createControlUnit(main_getMainHwnd(), nullptr, nullptr, nullptr);
    return 1;
}

int32_t ctrlcmd_editController(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_CONTROLLER);
    pcuhcu7_editController(main_getHWndDisplay(), reinterpret_cast<tagCONTROLLER*>(selected));
    return 1;
}
