// The options of a list's save to a text file: the separator and whether
// a descriptive header and the column names come first. The choices hold
// for the rest of the run.
#include "main/savedlist.h"

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <cstring>
#include <string>

#include "di/gen.h"
#include "main/dlgtemplate.h"
#include "objs/msgcat.h"
#include "objs/util.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t MSG_ENTER_DELIMITER = 4736;
constexpr int32_t TEXTOPTS_WAIT_CURSOR = 32514;

PlatDialog textOptionsTemplate()
{
    return dlgtemplate_standard(
        TEXTOPTS_DIALOG, "Text File Options", 240, 150,
        {
            DlgGroupBox("Separate columns with", -1, 6, 4, 228, 52),
            DlgAutoRadioButton("&Commas (file type *.csv)", TEXTOPTS_IDC_COMMAS, 12, 14, 120, 10,
                               WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&Tabs", TEXTOPTS_IDC_TABS, 12, 26, 120, 10),
            DlgAutoRadioButton("&Other:", TEXTOPTS_IDC_OTHER, 12, 38, 40, 10),
            DlgEditText(TEXTOPTS_IDC_CHARACTER, 54, 37, 16, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgGroupBox("Include with text file", -1, 6, 60, 228, 64),
            DlgAutoCheckBox("&Descriptive header", TEXTOPTS_IDC_HEADER, 12, 70, 120, 10, WS_TABSTOP),
            DlgLText("Description", TEXTOPTS_IDC_DESCRIPTION_LABEL, 24, 84, 50, 8),
            DlgEditText(TEXTOPTS_IDC_DESCRIPTION, 76, 82, 150, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgAutoCheckBox("First row contains column &names", TEXTOPTS_IDC_COLUMN_NAMES, 12, 104, 160, 10,
                            WS_TABSTOP),
        },
        DlgButtonRow{32, 130, 64, true});
}

} // namespace

void textopts_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, textOptionsTemplate());
}

FilteredListTextFileOptionsDialog::FilteredListTextFileOptionsDialog() : WinDialog(TEXTOPTS_HELP, 0) {}

bool FilteredListTextFileOptionsDialog::run(HWND parent, TextFileOptions* options)
{
    options_ = options;
    return doModal(parent, TEXTOPTS_DIALOG);
}

bool FilteredListTextFileOptionsDialog::isCommaSeparated()
{
    return savedListRun().commas;
}

BOOL FilteredListTextFileOptionsDialog::onInitDialog(HWND focusControl)
{
    ScopedCursor wait(TEXTOPTS_WAIT_CURSOR);
    const SavedListRun& run = savedListRun();
    SendDlgItemMessage(hwnd, TEXTOPTS_IDC_CHARACTER, EM_LIMITTEXT, 1, 0);
    CheckRadioButton(hwnd, TEXTOPTS_IDC_COMMAS, TEXTOPTS_IDC_OTHER, run.button);
    if (run.button == TEXTOPTS_IDC_OTHER)
        SetDlgItemText(hwnd, TEXTOPTS_IDC_CHARACTER, std::string(1, run.character).c_str());
    CheckDlgButton(hwnd, TEXTOPTS_IDC_HEADER, options_->header ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessage(hwnd, TEXTOPTS_IDC_DESCRIPTION, EM_LIMITTEXT, TEXTOPTS_MAX_DESCRIPTION, 0);
    SetDlgItemText(hwnd, TEXTOPTS_IDC_DESCRIPTION, options_->description.substr(0, TEXTOPTS_MAX_DESCRIPTION).c_str());
    enableDescription();
    CheckDlgButton(hwnd, TEXTOPTS_IDC_COLUMN_NAMES, options_->columnNames ? BST_CHECKED : BST_UNCHECKED);
    util_centerWindow(hwnd);
    return WinDialog::onInitDialog(focusControl);
}

void FilteredListTextFileOptionsDialog::enableDescription()
{
    const bool on = IsDlgButtonChecked(hwnd, TEXTOPTS_IDC_HEADER) == BST_CHECKED;
    EnableWindow(GetDlgItem(hwnd, TEXTOPTS_IDC_DESCRIPTION_LABEL), on);
    EnableWindow(GetDlgItem(hwnd, TEXTOPTS_IDC_DESCRIPTION), on);
}

LRESULT FilteredListTextFileOptionsDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case TEXTOPTS_IDC_HEADER:
        enableDescription();
        return 0;
    case TEXTOPTS_IDC_CHARACTER:
        if (notificationCode == EN_CHANGE && GetWindowTextLength(controlWindow) > 0)
            CheckRadioButton(hwnd, TEXTOPTS_IDC_COMMAS, TEXTOPTS_IDC_OTHER, TEXTOPTS_IDC_OTHER);
        return 0;
    case TEXTOPTS_IDC_COMMAS:
    case TEXTOPTS_IDC_TABS:
        if (notificationCode == BN_CLICKED)
            SetDlgItemText(hwnd, TEXTOPTS_IDC_CHARACTER, "");
        return 0;
    case TEXTOPTS_IDC_OTHER:
        if (notificationCode == BN_CLICKED)
            SetFocus(GetDlgItem(hwnd, TEXTOPTS_IDC_CHARACTER));
        return 0;
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

LRESULT FilteredListTextFileOptionsDialog::onOK()
{
    SavedListRun& run = savedListRun();
    int button = TEXTOPTS_IDC_OTHER;
    for (int id : {TEXTOPTS_IDC_COMMAS, TEXTOPTS_IDC_TABS})
        if (IsDlgButtonChecked(hwnd, id) == BST_CHECKED)
            button = id;
    char character[4] = {};
    {
        ScopedCursor wait(TEXTOPTS_WAIT_CURSOR);
        GetDlgItemText(hwnd, TEXTOPTS_IDC_CHARACTER, character, sizeof character);
    }
    if (button == TEXTOPTS_IDC_OTHER && character[0] == '\0') {
        gen_messageError(RingString(MSG_ENTER_DELIMITER));
        SetFocus(GetDlgItem(hwnd, TEXTOPTS_IDC_CHARACTER));
        return 0;
    }
    {
        ScopedCursor wait(TEXTOPTS_WAIT_CURSOR);
        run.button = button;
        run.commas = button == TEXTOPTS_IDC_COMMAS;
        if (character[0] != '\0')
            run.character = character[0];
        options_->separator = button == TEXTOPTS_IDC_COMMAS ? ',' : button == TEXTOPTS_IDC_TABS ? '\t' : run.character;
        options_->header = IsDlgButtonChecked(hwnd, TEXTOPTS_IDC_HEADER) == BST_CHECKED;
        char description[TEXTOPTS_MAX_DESCRIPTION + 2] = {};
        GetDlgItemText(hwnd, TEXTOPTS_IDC_DESCRIPTION, description, sizeof description);
        options_->description.assign(description, strnlen(description, TEXTOPTS_MAX_DESCRIPTION));
        options_->columnNames = IsDlgButtonChecked(hwnd, TEXTOPTS_IDC_COLUMN_NAMES) == BST_CHECKED;
    }
    EndDialog(hwnd, IDOK);
    return 0;
}
