#include "main/editcmds.h"

#include "main/uow.h"
#include "objs/oglobals.h"
#include "objs/undo.h"

int32_t editcmd_undo(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    // Alt+Backspace arrives even while the item is greyed: nothing to undo.
    if (undo_menuIsEmpty())
        return 1;
    setOKToPaint(0);
    uow_backoutMenuUOW();
    setOKToPaint(1);
    return 1;
}
