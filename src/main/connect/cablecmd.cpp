/*
 * Both commands open the editor for the selected object, one over the display window and one over
 * the main window, and return 1 even when nothing is selected.
 */
#include "main/connect/cablecmd.h"

#include "main/command.h"
#include "main/connect/objedit.h"
#include "main/mainlib.h"
#include "objs/records.h"

int32_t cablecmd_editCable(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    if (tagHEADER* selected = command_selection())
        editCableOrObject(selected, main_getHWndDisplay());
    return 1;
}

int32_t cablecmd_editSelectedCable(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    if (tagHEADER* selected = command_selection())
        editCableOrObject(selected, main_getMainHwnd());
    return 1;
}
