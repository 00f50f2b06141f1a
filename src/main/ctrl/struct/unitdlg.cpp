// The frame the count and label dialogs share: opened when the access
// hook allows it, OK applying the change in a unit of work of its own (the
// dialog ends once the unit ended; a refusal backs it out and keeps the
// dialog), Cancel and Help.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>

#include "ctrlstruct.h"
#include "main/dlgaccess.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"

void ctrlstruct_commitInUnit(HWND dialog, bool (*apply)(HWND), const std::string& unit)
{
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    if (!apply(dialog)) {
        uow_backout();
        return;
    }
    uow_markForBuild();
    if (uow_end(unit.c_str()))
        EndDialog(dialog, 1);
}

INT_PTR ctrlstruct_unitDialogProc(HWND dialog, UINT message, WPARAM wParam, const CtrlStructUnitDialog& frame)
{
    switch (message) {
    case WM_INITDIALOG:
        if (dlg_mayOpen(dialog) == 0) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        frame.start(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            ctrlstruct_commitInUnit(dialog, frame.apply, frame.unit);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_DIALOG_HELP:
            main_showHelp(HH_HELP_CONTEXT, static_cast<DWORD>(frame.help));
            return TRUE;
        default:
            return frame.command != nullptr && frame.command(dialog, LOWORD(wParam)) ? TRUE : FALSE;
        }
    default:
        return FALSE;
    }
}
