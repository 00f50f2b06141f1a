// The compare's options: which objects the report prints, and with which
// attributes. An attribute box needs its object box: each follows the other.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/distart.h"
#include "main/compare/kwbcomp.h"
#include "main/compare/report.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/windialog.h"
#include "objs/utilwin.h"

namespace {

// The boxes of options 0 to 5, in option order.
constexpr int kOptionBoxes[KCOMP_NUM_OPTIONS] = {
    KWBCOMP_IDC_ADDED,     KWBCOMP_IDC_DELETED,
    KWBCOMP_IDC_UNCHANGED, KWBCOMP_IDC_UNCHANGED_ATTRIBUTES,
    KWBCOMP_IDC_MODIFIED,  KWBCOMP_IDC_MODIFIED_ALL_ATTRIBUTES,
};

PlatDialog optionTemplate()
{
    return dlgtemplate_standard(
        KWBCOMP_OPTION_DIALOG, "KWB Compare Reports - Options", 200, 120,
        {
            DlgAutoCheckBox("Print &added objects", KWBCOMP_IDC_ADDED, 10, 10, 180, 10, WS_TABSTOP),
            DlgAutoCheckBox("Print &deleted objects", KWBCOMP_IDC_DELETED, 10, 22, 180, 10, WS_TABSTOP),
            DlgAutoCheckBox("Print &unchanged objects", KWBCOMP_IDC_UNCHANGED, 10, 38, 180, 10, WS_TABSTOP),
            DlgAutoCheckBox("&including attributes", KWBCOMP_IDC_UNCHANGED_ATTRIBUTES, 22, 50, 168, 10, WS_TABSTOP),
            DlgAutoCheckBox("Print &modified objects", KWBCOMP_IDC_MODIFIED, 10, 66, 180, 10, WS_TABSTOP),
            DlgAutoCheckBox("including un&changed attributes", KWBCOMP_IDC_MODIFIED_ALL_ATTRIBUTES, 22, 78, 168, 10,
                            WS_TABSTOP),
        },
        DlgButtonRow{15, 100, 60, true});
}

bool optionChecked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// Unchecking an object box unchecks its attribute box; checking the
// attribute box checks its object box.
void follow(HWND dialog, int id)
{
    for (int objects : {KWBCOMP_IDC_UNCHANGED, KWBCOMP_IDC_MODIFIED}) {
        const int attributes = objects + 1;
        if (id == objects && !optionChecked(dialog, objects))
            CheckDlgButton(dialog, attributes, BST_UNCHECKED);
        else if (id == attributes && optionChecked(dialog, attributes))
            CheckDlgButton(dialog, objects, BST_CHECKED);
    }
}

void setOptions(HWND dialog, KComp_Report* context)
{
    for (int32_t option = 0; option < KCOMP_NUM_OPTIONS; ++option)
        KComp_SetOption(context, option, 0);
    for (int32_t option = 0; option < KCOMP_NUM_OPTIONS; ++option)
        if (optionChecked(dialog, kOptionBoxes[option]))
            KComp_SetOption(context, option, 1);
}

INT_PTR CALLBACK optionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        CheckDlgButton(dialog, KWBCOMP_IDC_ADDED, BST_CHECKED);
        CheckDlgButton(dialog, KWBCOMP_IDC_DELETED, BST_CHECKED);
        util_centerWindow(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            setOptions(dialog, reinterpret_cast<KComp_Report*>(GetWindowLongPtr(dialog, DWLP_USER)));
            EndDialog(dialog, 0);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 1);
            return TRUE;
        case IDC_DIALOG_HELP:
            kwbHelp(dialog, getGszHelpFileName(), HH_HELP_CONTEXT, KWBCOMP_HELP_OPTIONS);
            return TRUE;
        default:
            if (HIWORD(wParam) == BN_CLICKED)
                follow(dialog, LOWORD(wParam));
            return FALSE;
        }
    default:
        return FALSE;
    }
}

} // namespace

int32_t kwbcomp_optionDialog(HWND owner, KComp_Report* context)
{
    return static_cast<int32_t>(DialogBoxParam(main_getModule(), KWBCOMP_OPTION_DIALOG, owner, &optionDialogProc,
                                               reinterpret_cast<LPARAM>(context)));
}

void kwbcomp_registerOptionTemplate(HINSTANCE module)
{
    plat_registerDialog(module, optionTemplate());
}
