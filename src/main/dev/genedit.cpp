// "Edit Generic": a generic's preference (empty for the system's) and its
// VIO flag, changed on the host in a unit of work of its own.
#include "main/dev/generics.h"

#include <cstdio>
#include <iterator>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/convert.h"
#include "di/gen.h"
#include "di/generic.h"
#include "main/dlgaccess.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"

#include "devdlgs.h"

namespace {

// The controls of the host's field names.
const VALUETEXT kGenericFields[] = {
    {GENERIC_IDC_PREFERENCE, "GGIFPNR"},
    {GENERIC_IDC_VIO, "GGIFVIO"},
};

// Holds the values as they were when the dialog opened. okGenericEdit compares the controls with
// them to find out whether there is anything to change.
struct GenericEditParams {
    int32_t index;
    char name[GENERIC_NAME_SIZE] = {};
    uint32_t preference = 0;
    // Nonzero when the generic has a preference of its own, zero when the system's applies.
    int32_t given = 0;
    int32_t vio = 0;
};

GenericEditParams* editParamsOf(HWND dialog)
{
    return reinterpret_cast<GenericEditParams*>(GetWindowLongPtr(dialog, DWLP_USER));
}

PlatDialog genericEditTemplate()
{
    std::vector<PlatDialogItem> items = genid_items();
    items.push_back(DlgLText("&Preference:", -1, 6, 48, 42, 8));
    items.push_back(DlgEditText(GENERIC_IDC_PREFERENCE, 50, 46, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(DlgAutoCheckBox("&VIO Eligible", GENERIC_IDC_VIO, 6, 66, 80, 10, WS_TABSTOP));
    return dlgtemplate_standard(GENERIC_EDIT_DIALOG, "Edit Generic", 200, 92, std::move(items),
                                DlgButtonRow{144, 6, 18, false});
}

void initGenericEdit(HWND dialog, GenericEditParams& p)
{
    genid_show(dialog, p.index, p.name);
    // Fills the values that OK compares with, so it has to run before the user can press a button.
    generic_get(p.index, p.name, &p.preference, &p.given, &p.vio);
    char preference[16] = {};
    std::snprintf(preference, sizeof preference, "%lu", static_cast<unsigned long>(p.preference));
    SetDlgItemText(dialog, GENERIC_IDC_PREFERENCE, preference);
    CheckDlgButton(dialog, GENERIC_IDC_VIO, p.vio ? BST_CHECKED : BST_UNCHECKED);
}

void okGenericEdit(HWND dialog, const GenericEditParams& p)
{
    int32_t valid = 0;
    int32_t empty = 0;
    const uint32_t preference = gen_ulGetDlgItemDecimal(dialog, GENERIC_IDC_PREFERENCE, &valid, &empty);
    // An empty field is a valid answer meaning the system's preference. Only text that is not a
    // number is refused, and the dialog then stays open.
    if (!empty && !valid) {
        gen_messageInfo(RingString(MSGID_ENTER_VALID_NUMERIC_PREFERENCE));
        SetFocus(GetDlgItem(dialog, GENERIC_IDC_PREFERENCE));
        return;
    }
    const int32_t vio = IsDlgButtonChecked(dialog, GENERIC_IDC_VIO) == BST_CHECKED ? 1 : 0;
    // An empty field matches only a generic that had no preference of its own; a number matches
    // only one that had the same number. With 200 given before, 200 counts as unchanged, while 250
    // or an empty field is a change.
    const bool samePreference = empty ? !p.given : p.given && preference == p.preference;
    if (samePreference && vio == p.vio) {
        // Ends with 0 and without a unit of work, so generic_runEdit reports no change and the
        // calling list is not filled again.
        EndDialog(dialog, 0);
        return;
    }
    // From here on the method must reach uow_backout or uow_end. A refused update is backed out
    // and leaves the dialog open, with the focus set through kGenericFields, for another try.
    uow_start(__FILE_NAME__, __LINE__);
    if (!generic_update(p.index, preference, empty, vio, dialog)) {
        gen_focusOnFieldInError(dialog, kGenericFields, static_cast<int32_t>(std::size(kGenericFields)));
        uow_backout();
        return;
    }
    // The dialog closes with IDOK only when uow_end reports success; the caller takes that as the
    // sign that the generic changed.
    if (uow_end(RingStringFilled(MSGID_CHANGE_TO_GENERIC, p.name).c_str()))
        EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK genericEditProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        // When access is refused the dialog ends before any control is filled, and generic_runEdit
        // returns 0 as for Cancel.
        if (!dlg_mayOpen(dialog)) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        initGenericEdit(dialog, *editParamsOf(dialog));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            okGenericEdit(dialog, *editParamsOf(dialog));
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_DIALOG_HELP:
            main_showHelp(MAIN_HELP_TOPIC, GENERIC_EDIT_HELP);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

} // namespace

void genedit_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, genericEditTemplate());
}

// The parameters stay on this stack frame while the modal dialog runs. Cancel, refusal, an
// unchanged OK and a failure to open all come out as 0.
int32_t generic_runEdit(HWND owner, int32_t index)
{
    GenericEditParams p{index};
    const INT_PTR result =
        DialogBoxParam(main_getModule(), GENERIC_EDIT_DIALOG, owner, genericEditProc, reinterpret_cast<LPARAM>(&p));
    return result == IDOK ? 1 : 0;
}
