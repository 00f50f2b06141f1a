#include "main/procdlgs.h"

#include <plat/dlg.h>
#include <plat/wm.h>

#include "objs/calllog.h"

INT_PTR assignHProcsLoadProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        calllog_record("assignHProcsLoadProc(OK)");
        EndDialog(dialog, 1);
        return TRUE;
    case IDCANCEL:
        calllog_record("assignHProcsLoadProc(Cancel)");
        EndDialog(dialog, 0);
        return TRUE;
    default:
        return FALSE;
    }
}
