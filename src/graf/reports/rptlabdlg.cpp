// The cable label dialogs: what to label (LB_SELPRINTLABELS) and how
// (LB_SELOUT), with the collection and the file output they lead to.
#include <cstdio>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/distart.h"
#include "graf/graf.h"
#include "graf/rptlab.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"

namespace {

// Leads the user from the choice of cables to a filled cable list or a written label file. The
// dialogs must be registered with rpt_lab_registerDialogs before they are run. The select dialog
// stores scope and filter flags in the shared rpt_lab_settings, and the output dialog adds the
// output form and opens the label file if one is wanted. rpt_lab_chooseOutput then collects the
// cable ends from those settings and either writes the file itself or leaves the list for its
// caller to print.
constexpr DWORD SELECT_HELP_TOPIC = 4011;
constexpr DWORD OUTPUT_HELP_TOPIC = 4010;
constexpr char NOTHING_TO_PRINT[] =
    "Cannot complete printing operation.\r\nNo physical cables exist for the print description selected.";

// Ties a radio button to the filter bit it stands for.
struct LabButtonFlag {
    int id;
    uint32_t flag;
};
// The first button of each filter group, such as RPT_LAB_IDC_ALL_TYPES, is missing here on purpose
// of the scheme: it sets no bit, and no bit means no restriction.
constexpr LabButtonFlag FILTER_BUTTONS[] = {
    {RPT_LAB_IDC_FIBER, RPT_LAB_FIBER},         {RPT_LAB_IDC_BUS_AND_TAG, RPT_LAB_BUS_AND_TAG},
    {RPT_LAB_IDC_PERMANENT, RPT_LAB_PERMANENT}, {RPT_LAB_IDC_MUTABLE, RPT_LAB_MUTABLE},
    {RPT_LAB_IDC_LABELLED, RPT_LAB_LABELLED},   {RPT_LAB_IDC_UNLABELLED, RPT_LAB_UNLABELLED},
};
// The position is the scope value that rpt_lab_collectCableEnds expects: 0 for all, 1 for visible,
// 2 for selected. Reordering the entries would change what is collected.
constexpr int SCOPE_BUTTONS[] = {RPT_LAB_IDC_ALL, RPT_LAB_IDC_VISIBLE, RPT_LAB_IDC_SELECTED};

constexpr DWORD DIALOG_STYLE = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Restores the last scope but resets the three filter groups to their unrestricted button, so
// filters do not carry over from one run to the next.
void lab_selectInit(HWND dialog)
{
    const int32_t scope = rpt_lab_settings().scope;
    // CheckRadioButton clears the whole range of ids between its first and last, so the ids of a
    // group must be consecutive. A stored scope outside 0 to 2, say 5, selects the visible
    // objects.
    CheckRadioButton(dialog, RPT_LAB_IDC_ALL, RPT_LAB_IDC_SELECTED,
                     SCOPE_BUTTONS[scope >= 0 && scope <= 2 ? scope : 1]);
    CheckRadioButton(dialog, RPT_LAB_IDC_ALL_TYPES, RPT_LAB_IDC_BUS_AND_TAG, RPT_LAB_IDC_ALL_TYPES);
    CheckRadioButton(dialog, RPT_LAB_IDC_PERMANENT_MUTABLE, RPT_LAB_IDC_MUTABLE, RPT_LAB_IDC_PERMANENT_MUTABLE);
    CheckRadioButton(dialog, RPT_LAB_IDC_WITH_WITHOUT, RPT_LAB_IDC_UNLABELLED, RPT_LAB_IDC_WITH_WITHOUT);
}

// Runs on OK only, so Cancel leaves the earlier settings in force.
void lab_selectConfirm(HWND dialog)
{
    RptLabSettings& settings = rpt_lab_settings();
    for (int32_t scope = 0; scope < 3; ++scope)
        if (IsDlgButtonChecked(dialog, SCOPE_BUTTONS[scope]) == BST_CHECKED)
            settings.scope = scope;
    // The flags are rebuilt from nothing, as the loop only adds bits. Fiber together with
    // Permanent gives RPT_LAB_FIBER | RPT_LAB_PERMANENT, and three unrestricted buttons give 0.
    settings.flags = 0;
    for (const LabButtonFlag& button : FILTER_BUTTONS)
        if (IsDlgButtonChecked(dialog, button.id) == BST_CHECKED)
            settings.flags |= button.flag;
    setCableLblUsePCHID(IsDlgButtonChecked(dialog, RPT_LAB_IDC_PCHID) == BST_CHECKED ? 1 : 0);
}

// The high word of WM_COMMAND holds the notification code. Enter and Esc arrive as IDOK and
// IDCANCEL with a high word of 0, which equals BN_CLICKED, so they pass as well.
bool lab_commandClicked(WPARAM wParam)
{
    return HIWORD(wParam) == BN_CLICKED;
}

void lab_registerSelect(HINSTANCE module)
{
    // Sizes are in dialog units. The right column starts at 128 and is 116 wide, so it ends at 244
    // and leaves the same margin of 6 to the width of 250 as on the left.
    PlatDialog dialog{LB_SELPRINTLABELS_TEMPLATE,
                      0,
                      "Select Cable Labels to Print",
                      DIALOG_STYLE,
                      30,
                      30,
                      250,
                      176,
                      {},
                      "MS Sans Serif",
                      8};
    // The order of the items is also the tab order. WS_GROUP on the first radio button of a set
    // starts a new group; without it, a click in one set would clear the choice in the set before.
    for (PlatDialogItem item : {
             DlgGroupBox("Objects", -1, 6, 4, 116, 52),
             DlgAutoRadioButton("&All objects", RPT_LAB_IDC_ALL, 12, 16, 100, 10, WS_GROUP | WS_TABSTOP),
             DlgAutoRadioButton("&Visible objects", RPT_LAB_IDC_VISIBLE, 12, 28, 100, 10),
             DlgAutoRadioButton("&Selected objects", RPT_LAB_IDC_SELECTED, 12, 40, 100, 10),
             DlgGroupBox("Cable type", -1, 128, 4, 116, 52),
             DlgAutoRadioButton("All &types", RPT_LAB_IDC_ALL_TYPES, 134, 16, 100, 10, WS_GROUP | WS_TABSTOP),
             DlgAutoRadioButton("&Fiber", RPT_LAB_IDC_FIBER, 134, 28, 100, 10),
             DlgAutoRadioButton("&Bus and Tag", RPT_LAB_IDC_BUS_AND_TAG, 134, 40, 100, 10),
             DlgGroupBox("Connection", -1, 6, 60, 116, 52),
             DlgAutoRadioButton("P&ermanent+Mutable", RPT_LAB_IDC_PERMANENT_MUTABLE, 12, 72, 100, 10,
                                WS_GROUP | WS_TABSTOP),
             DlgAutoRadioButton("&Permanent", RPT_LAB_IDC_PERMANENT, 12, 84, 100, 10),
             DlgAutoRadioButton("&Mutable", RPT_LAB_IDC_MUTABLE, 12, 96, 100, 10),
             DlgGroupBox("Label", -1, 128, 60, 116, 52),
             DlgAutoRadioButton("&With+without label", RPT_LAB_IDC_WITH_WITHOUT, 134, 72, 104, 10,
                                WS_GROUP | WS_TABSTOP),
             DlgAutoRadioButton("Cable &has label", RPT_LAB_IDC_LABELLED, 134, 84, 104, 10),
             DlgAutoRadioButton("Cable has &no label", RPT_LAB_IDC_UNLABELLED, 134, 96, 104, 10),
             DlgAutoCheckBox("Include &PCHID if possible", RPT_LAB_IDC_PCHID, 6, 120, 200, 10, WS_GROUP | WS_TABSTOP),
             DlgDefPushButton("OK", IDOK, 6, 154, 50, 14, WS_GROUP | WS_TABSTOP),
             DlgPushButton("Cancel", IDCANCEL, 62, 154, 50, 14, WS_TABSTOP),
             DlgPushButton("&Help", RPT_LAB_IDC_HELP, 194, 154, 50, 14, WS_TABSTOP),
         })
        dialog.items.push_back(item);
    plat_registerDialog(module, dialog);
}

// Offers two output forms in a single radio group; which one starts out checked is decided in
// rpt_lab_outputDlgProc.
void lab_registerOutput(HINSTANCE module)
{
    PlatDialog dialog{LB_SELOUT_TEMPLATE, 0, "Choose a Cable Label Format to Print", DIALOG_STYLE, 30, 30, 220, 76, {},
                      "MS Sans Serif",    8};
    for (PlatDialogItem item : {
             DlgAutoRadioButton("Print as standard Printable La&bels", RPT_LAB_IDC_PRINT, 8, 8, 200, 10,
                                WS_GROUP | WS_TABSTOP),
             DlgAutoRadioButton("Print as comma delimited ASCII Fi&le", RPT_LAB_IDC_FILE, 8, 22, 200, 10),
             DlgDefPushButton("OK", IDOK, 8, 54, 50, 14, WS_GROUP | WS_TABSTOP),
             DlgPushButton("Cancel", IDCANCEL, 62, 54, 50, 14, WS_TABSTOP),
             DlgPushButton("&Help", RPT_LAB_IDC_OUT_HELP, 162, 54, 50, 14, WS_TABSTOP),
         })
        dialog.items.push_back(item);
    plat_registerDialog(module, dialog);
}

} // namespace

INT_PTR CALLBACK rpt_lab_selectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (message == WM_INITDIALOG) {
        lab_selectInit(dialog);
        // TRUE lets the system put the focus on the first control.
        return TRUE;
    }
    // Other messages and notifications get FALSE, which leaves them to the default handling of the
    // dialog.
    if (message != WM_COMMAND || !lab_commandClicked(wParam))
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        lab_selectConfirm(dialog);
        EndDialog(dialog, IDOK);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    case RPT_LAB_IDC_HELP:
        kwbHelp(dialog, getGszHelpFileName(), HH_HELP_CONTEXT, SELECT_HELP_TOPIC);
        return TRUE;
    default:
        return FALSE;
    }
}

// Settings change only when OK succeeds. For file output that means the label file has been
// created and is open when the dialog closes.
INT_PTR CALLBACK rpt_lab_outputDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    RptLabSettings& settings = rpt_lab_settings();
    if (message == WM_INITDIALOG) {
        CheckRadioButton(dialog, RPT_LAB_IDC_PRINT, RPT_LAB_IDC_FILE,
                         settings.fileOutput ? RPT_LAB_IDC_FILE : RPT_LAB_IDC_PRINT);
        return TRUE;
    }
    if (message != WM_COMMAND || !lab_commandClicked(wParam))
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: {
        const bool file = IsDlgButtonChecked(dialog, RPT_LAB_IDC_FILE) == BST_CHECKED;
        if (file) {
            // Serves as both input and output of the file chooser: it offers the last name, cut to
            // 255 characters if longer, and receives the new one.
            char name[256] = "";
            std::snprintf(name, sizeof name, "%s", settings.fileName.c_str());
            // A file that cannot be made keeps the dialog open.
            if (!rpt_lab_chooseLabelFile(dialog, name, sizeof name))
                return TRUE;
            settings.fileName = name;
        }
        // Choosing print leaves fileName as it was, so the name is offered again next time.
        settings.fileOutput = file;
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    case RPT_LAB_IDC_OUT_HELP:
        kwbHelp(dialog, getGszHelpFileName(), HH_HELP_CONTEXT, OUTPUT_HELP_TOPIC);
        return TRUE;
    default:
        return FALSE;
    }
}

void rpt_lab_registerDialogs(HINSTANCE module)
{
    lab_registerSelect(module);
    lab_registerOutput(module);
}

bool rpt_lab_runSelectDialog(HWND owner)
{
    // A dialog that cannot be created does not return IDOK either, so failure counts as Cancel.
    return DialogBoxParam(graf_resourceModule(), LB_SELPRINTLABELS_TEMPLATE, owner, rpt_lab_selectDlgProc, 0) == IDOK;
}

// True means that the caller should print the collected list. False covers Cancel, an empty result
// and also finished file output, after which nothing is left to print.
bool rpt_lab_chooseOutput(HWND owner, HDC /*dc*/)
{
    if (DialogBoxParam(graf_resourceModule(), LB_SELOUT_TEMPLATE, owner, rpt_lab_outputDlgProc, 0) != IDOK)
        return false;
    const RptLabSettings& settings = rpt_lab_settings();
    // Collection adds to the list, so cables from an earlier run have to go first.
    rpt_lab_freeCableList();
    // RPT_LAB_LABEL_OUTPUT also admits connected ends without a defined cable; the flag is added
    // for this call and not stored in the settings.
    if (rpt_lab_collectCableEnds(&rpt_lab_cableList(), settings.scope, settings.flags | RPT_LAB_LABEL_OUTPUT) == 0) {
        MessageBeep(MB_ICONWARNING);
        util_appMessageBox(NOTHING_TO_PRINT, MB_OK | MB_ICONWARNING);
        // The output dialog may already have opened the label file. As writeLabelFile will not
        // run, the handle is closed and reset here.
        if (rpt_lab_file() != HFILE_ERROR) {
            _lclose(rpt_lab_file());
            rpt_lab_file() = HFILE_ERROR;
        }
        rpt_lab_freeCableList();
        return false;
    }
    if (settings.fileOutput) {
        // The result is not needed, because writeLabelFile reports a failure to the user itself.
        writeLabelFile(owner, settings.fileName.c_str(), rpt_lab_writeRows);
        rpt_lab_freeCableList();
        return false;
    }
    return true;
}
