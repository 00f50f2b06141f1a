// The menu commands of deletion; each validates itself, so the command
// loop does not validate again.
#include <plat/controls.h>

#include "delprompt.h"
#include "main/delete.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/globalflags.h"
#include "objs/oglobals.h"

int32_t delcmd_deleteSelection(UINT, int32_t*, int32_t* mayValidate)
{
    *mayValidate = 0;
    delete_deleteSelection();
    return 1;
}

int32_t delcmd_deleteObject(UINT, int32_t*, int32_t* mayValidate)
{
    *mayValidate = 0;
    // Unlike the selection command, which quietly does nothing on an empty selection, this one
    // needs a current object.
    tagHEADER* object = getCurSelection();
    LOCALASSERT(object != nullptr);
    delete_deleteObject(object);
    return 1;
}

int32_t delcmd_confirmation(UINT, int32_t*, int32_t* mayValidate)
{
    *mayValidate = 0;
    // The dialog is modal and stores the choice itself, so its result is not needed here.
    DialogBoxParam(main_getModule(), DELETE_CONFIRM_DIALOG, main_getMainHwnd(), confirmationDlgProc, 0);
    return 1;
}

INT_PTR CALLBACK confirmationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        // The default of 1 shows the box checked as long as the option has not been set.
        CheckDlgButton(dialog, DELETE_IDC_CONFIRM,
                       getGlobalFlagWithDefault(GLOBAL_FLAG_CONFIRM_DELETE, 1) ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // The flag is written only on OK; Cancel closes the dialog and leaves the stored
            // option as it was.
            setGlobalFlag(GLOBAL_FLAG_CONFIRM_DELETE, IsDlgButtonChecked(dialog, DELETE_IDC_CONFIRM) == BST_CHECKED);
            EndDialog(dialog, 1);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}
