// The CSV separator dialog CSV_SEPARATION_CHARECTER and its choice, kept
// for the process.
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>
#include <plat/locale.h>
#include <plat/msgbox.h>
#include <plat/res.h>

#include "di/distart.h"
#include "graf/reports.h"
#include "objs/fatal.h"
#include "objs/profile.h"
#include "objs/utilwin.h"

namespace {

// Runs the modal dialog that picks the CSV separator and writes it to the caller's buffer. On
// opening, the choice comes from g_csvChoice, which is filled from the profile the first time. OK
// checks the input, then updates the profile, the buffer and g_csvChoice together; Cancel changes
// none of them. The dialog procedure reaches the buffer through g_csvOutput, set in WM_INITDIALOG,
// so the dialog serves one caller at a time.
constexpr DWORD CSV_HELP_TOPIC = 4012;
constexpr char CSV_DELIMITER_KEY[] = "CSVDELIMITER";

// The order matters: openSeparatorDialog computes the radio button's id from the distance to
// CSV_COMMAS.
enum CsvChoice { CSV_NOT_READ, CSV_COMMAS, CSV_TABS, CSV_OTHER };

// The dialog's choice and Other text, from the profile on first use.
struct CsvSeparatorChoice {
    CsvChoice choice = CSV_NOT_READ;
    std::string other;
};
CsvSeparatorChoice g_csvChoice;
// Belongs to the caller of csvSeparation and is used while its dialog is open.
char* g_csvOutput = nullptr;

// Takes the first character of the user's list separator, and a comma if Windows cannot supply it.
std::string localeListSeparator()
{
    char separator[4] = {};
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SLIST, separator, sizeof separator) == 0)
        return ",";
    return std::string(separator, 1);
}

// Turns the stored text back into a choice. A tab is stored as a backslash and t, a blank as a
// backslash and b; of other text the first character counts, so ";x" gives ";". A missing or empty
// entry gives the locale's separator as Other, even if that is a comma.
CsvSeparatorChoice choiceOfProfile()
{
    const std::string value = util_getPrivateProfileString(CSV_DELIMITER_KEY, "?");
    if (value == "?" || value.empty())
        return {CSV_OTHER, localeListSeparator()};
    if (value == ",")
        return {CSV_COMMAS, ""};
    if (value == "\\t")
        return {CSV_TABS, ""};
    if (value == "\\b" || value == "\\B")
        return {CSV_OTHER, " "};
    return {CSV_OTHER, value.substr(0, 1)};
}

void selectOtherText(HWND dialog)
{
    SendDlgItemMessage(dialog, CSV_IDC_OTHER_TEXT, EM_SETSEL, 0, -1);
    SetFocus(GetDlgItem(dialog, CSV_IDC_OTHER_TEXT));
}

void openSeparatorDialog(HWND dialog)
{
    if (g_csvChoice.choice == CSV_NOT_READ)
        g_csvChoice = choiceOfProfile();
    // One character at most, which fits the two-byte buffer in confirmSeparator.
    SendDlgItemMessage(dialog, CSV_IDC_OTHER_TEXT, EM_LIMITTEXT, 1, 0);
    SetDlgItemText(dialog, CSV_IDC_OTHER_TEXT, g_csvChoice.other.c_str());
    // The ids have to be consecutive: for CSV_TABS this is CSV_IDC_COMMAS + 1. The call follows
    // SetDlgItemText because setting a text can raise EN_UPDATE, whose handler checks Other.
    CheckRadioButton(dialog, CSV_IDC_COMMAS, CSV_IDC_OTHER, CSV_IDC_COMMAS + g_csvChoice.choice - CSV_COMMAS);
    if (g_csvChoice.choice == CSV_OTHER)
        selectOtherText(dialog);
}

// The refusal of an Other text, or null when it is taken.
const char* refusalOf(const std::string& other, UINT& icon)
{
    if (other.empty()) {
        icon = MB_ICONINFORMATION;
        return "Please enter a separation character.";
    }
    if (other == "\"") {
        icon = MB_ICONWARNING;
        return "The double quote (\") cannot be used as separation character.\n"
               "Please choose a different separation character.";
    }
    return nullptr;
}

void confirmSeparator(HWND dialog)
{
    char text[2] = {};
    GetDlgItemText(dialog, CSV_IDC_OTHER_TEXT, text, sizeof text);
    // The Other text is kept even if Commas or Tabs is chosen, so it is there again the next time
    // the dialog opens in this process.
    CsvSeparatorChoice chosen{CSV_OTHER, text};
    if (IsDlgButtonChecked(dialog, CSV_IDC_COMMAS) == BST_CHECKED)
        chosen.choice = CSV_COMMAS;
    else if (IsDlgButtonChecked(dialog, CSV_IDC_TABS) == BST_CHECKED)
        chosen.choice = CSV_TABS;
    std::string separator = chosen.choice == CSV_COMMAS ? "," : chosen.choice == CSV_TABS ? "\t" : chosen.other;
    UINT icon = 0;
    // The Other text is checked just when Other is chosen. A refusal leaves the dialog open with
    // the text selected and nothing stored.
    if (const char* refusal = chosen.choice == CSV_OTHER ? refusalOf(chosen.other, icon) : nullptr) {
        util_appMessageBox(refusal, MB_OK | icon);
        selectOtherText(dialog);
        return;
    }
    // The escapes match those choiceOfProfile() reads; a plain blank could be trimmed when the
    // profile is read.
    std::string stored = chosen.choice == CSV_TABS ? "\\t" : separator == " " ? "\\b" : separator;
    util_setPrivateProfileString(CSV_DELIMITER_KEY, stored.c_str());
    // The separator has one character here, because an empty Other text was refused above. The
    // caller's buffer needs room for two bytes.
    g_csvOutput[0] = separator[0];
    g_csvOutput[1] = '\0';
    g_csvChoice = chosen;
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK dlgCsvSeparation(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        g_csvOutput = reinterpret_cast<char*>(lParam);
        openSeparatorDialog(dialog);
        // FALSE tells Windows to keep the focus that selectOtherText has set; TRUE lets it focus
        // the default control.
        return g_csvChoice.choice == CSV_OTHER ? FALSE : TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        confirmSeparator(dialog);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, 0);
        return TRUE;
    case CSV_IDC_OTHER:
        if (HIWORD(wParam) == BN_CLICKED)
            selectOtherText(dialog);
        return TRUE;
    case CSV_IDC_OTHER_TEXT:
        // Typing a character selects Other by itself; clearing the field leaves the radio buttons
        // alone.
        if (HIWORD(wParam) == EN_UPDATE && GetWindowTextLength(GetDlgItem(dialog, CSV_IDC_OTHER_TEXT)) > 0)
            CheckRadioButton(dialog, CSV_IDC_COMMAS, CSV_IDC_OTHER, CSV_IDC_OTHER);
        return TRUE;
    case CSV_IDC_HELP:
        kwbHelp(dialog, getGszHelpFileName(), HH_HELP_CONTEXT, CSV_HELP_TOPIC);
        setGbHelpCalled(1);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

// Returns 0 when a separator was taken. Cancel and a dialog that could not be opened both give 1
// and leave the buffer as it was.
int csvSeparation(HWND owner, HINSTANCE instance, char* separator)
{
    LOCALASSERT(separator);
    return DialogBoxParam(instance, CSV_SEPARATION_TEMPLATE, owner, dlgCsvSeparation,
                          reinterpret_cast<LPARAM>(separator)) == IDOK
               ? 0
               : 1;
}

void reports_registerDialogs(HINSTANCE module)
{
    constexpr DWORD dialogStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // The order of the controls is the tab order. WS_GROUP on Commas opens the radio group and
    // WS_GROUP on OK ends it, so a control added between them joins the group.
    plat_registerDialog(
        module, PlatDialog{CSV_SEPARATION_TEMPLATE,
                           0,
                           "CSV File Options",
                           dialogStyle,
                           20,
                           20,
                           180,
                           90,
                           {
                               DlgGroupBox("Select separation character", -1, 8, 4, 110, 62),
                               DlgAutoRadioButton("&Commas", CSV_IDC_COMMAS, 14, 16, 60, 10, WS_GROUP | WS_TABSTOP),
                               DlgAutoRadioButton("&Tabs", CSV_IDC_TABS, 14, 30, 60, 10),
                               DlgAutoRadioButton("&Other:", CSV_IDC_OTHER, 14, 44, 40, 10),
                               DlgEditText(CSV_IDC_OTHER_TEXT, 58, 43, 16, 12, WS_TABSTOP),
                               DlgDefPushButton("OK", IDOK, 124, 6, 50, 14, WS_GROUP | WS_TABSTOP),
                               DlgPushButton("Cancel", IDCANCEL, 124, 24, 50, 14, WS_TABSTOP),
                               DlgPushButton("&Help", CSV_IDC_HELP, 124, 42, 50, 14, WS_TABSTOP),
                           },
                           "MS Sans Serif",
                           8});
}

void reports_resetForTest()
{
    // Back to CSV_NOT_READ, so the next dialog reads the profile again; the stored entry itself
    // stays.
    g_csvChoice = CsvSeparatorChoice{};
}
