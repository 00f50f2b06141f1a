/*
 * The handlers open the CTC dialogs over the main window and return 1 whatever the user does
 * there. The list command also passes on whether its id was IDM_EDIT_CTC_CONNECTIONS.
 */
#include "main/ctc/ctccmds.h"

#include "main/cmdids.h"
#include "main/ctc/cfdlgs.h"
#include "main/ctc/sctcdlgs.h"
#include "main/mainlib.h"

int32_t ctccmd_createCFConnection(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    cfdlgs_runCreateCFConnection(main_getMainHwnd(), nullptr);
    return 1;
}

int32_t ctccmd_createSctcConnection(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    edsctc_createConnection(main_getMainHwnd());
    return 1;
}

int32_t ctccmd_sctcConnections(UINT id, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    edsctc_listCommand(main_getMainHwnd(), id == IDM_EDIT_CTC_CONNECTIONS);
    return 1;
}
