#include "main/ctc/ctccmds.h"

#include "main/ctc/cfdlgs.h"
#include "main/mainlib.h"

int32_t ctccmd_createCFConnection(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    cfdlgs_runCreateCFConnection(main_getMainHwnd(), nullptr);
    return 1;
}
