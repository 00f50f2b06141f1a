#include "main/upkoask.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>

#include "hi/rhver.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/logon.h"
#include "main/mainlib.h"
#include "main/upkonames.h"
#include "objs/oglobals.h"
#include "objs/profile.h"

namespace {

constexpr char KEY_QUALIFIER[] = "HLQUALIF";
constexpr char MSG_BLANK_QUALIFIER[] = "Qualifier must not be blank--using '%s' instead.";
constexpr char MSG_NAME_TOO_LONG[] = "Dataset name may be no more than %d characters in length";
constexpr char MSG_ENTER_NAME[] = "Enter data set name";

char g_qualifier[UPKOASK_QUALIFIER_SIZE];
// The dialog's buffer while "HIGH_LEVEL_QUALIFIER" or "TARGET_UPKO" runs.
char* g_answer = nullptr;

void copyCut(char* out, const char* text, size_t size)
{
    const size_t n = strnlen(text, size - 1);
    std::memcpy(out, text, n);
    out[n] = 0;
}

std::string userQualifier()
{
    const char* user = login_getUserName();
    return std::string(user != nullptr ? user : "", 0, UPKOASK_QUALIFIER_SIZE - 1);
}

void centreOnMain(HWND dialog)
{
    RECT main = {};
    RECT self = {};
    GetWindowRect(main_getMainHwnd(), &main);
    GetWindowRect(dialog, &self);
    const int width = self.right - self.left;
    const int height = self.bottom - self.top;
    SetWindowPos(dialog, nullptr, main.left + (main.right - main.left - width) / 2,
                 main.top + (main.bottom - main.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void warn(HWND dialog, const char* text, UINT icon)
{
    MessageBox(dialog, text, oglobals_getAppName(), MB_OK | icon);
}

// OK: a non-blank text, or after the question the user's own name.
bool qualifierTaken(HWND dialog)
{
    char text[UPKOASK_QUALIFIER_SIZE] = {};
    GetDlgItemText(dialog, UPKOASK_IDC_QUALIFIER, text, sizeof text);
    std::string typed = text;
    typed.erase(0, typed.find_first_not_of(' '));
    typed.erase(typed.find_last_not_of(' ') + 1);
    if (typed.empty()) {
        const std::string user = userQualifier();
        char question[96];
        std::snprintf(question, sizeof question, MSG_BLANK_QUALIFIER, user.c_str());
        if (MessageBox(dialog, question, oglobals_getAppName(), MB_OKCANCEL) != IDOK)
            return false;
        typed = user;
    }
    copyCut(g_answer, typed.c_str(), UPKOASK_QUALIFIER_SIZE);
    return true;
}

INT_PTR qualifierProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessage(dialog, UPKOASK_IDC_QUALIFIER, EM_LIMITTEXT, UPKOASK_QUALIFIER_SIZE - 1, 0);
        SetDlgItemText(dialog, UPKOASK_IDC_QUALIFIER, g_answer);
        if (command_getCurrentCommand() == IDM_FILE_IMPORT_DATA)
            centreOnMain(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            if (qualifierTaken(dialog))
                EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case UPKOASK_IDC_HELP:
            main_showHelp(0, UPKOASK_QUALIFIER_HELP_ID);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

INT_PTR targetProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessage(dialog, UPKOASK_IDC_TARGET, EM_LIMITTEXT, UPKO_NAME_EDIT_LIMIT, 0);
        SetDlgItemText(dialog, UPKOASK_IDC_TARGET, "");
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            if (filedlg_readTargetName(dialog, g_answer))
                EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case UPKOASK_IDC_HELP:
            main_showHelp(0, UPKOASK_TARGET_HELP_ID);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

PlatDialog askTemplate(const char* name, const char* caption, const char* label, int field)
{
    return PlatDialog{
        name,
        0,
        caption,
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        240,
        64,
        {
            DlgLText(label, -1, 8, 10, 100, 10),
            DlgEditText(field, 8, 22, 160, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgDefPushButton("OK", IDOK, 182, 6, 50, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 182, 24, 50, 14, WS_TABSTOP),
            DlgPushButton("&Help", UPKOASK_IDC_HELP, 182, 42, 50, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

} // namespace

const char* filedlg_qualifier()
{
    if (rh_HostIsHollo()) {
        g_qualifier[0] = 0;
        return g_qualifier;
    }
    if (g_qualifier[0] == 0) {
        const char* kept = util_getPrivateProfileString(KEY_QUALIFIER, "");
        copyCut(g_qualifier, kept[0] != 0 ? kept : userQualifier().c_str(), sizeof g_qualifier);
    }
    return g_qualifier;
}

void filedlg_setQualifier(const char* qualifier)
{
    copyCut(g_qualifier, qualifier, sizeof g_qualifier);
    util_setPrivateProfileString(KEY_QUALIFIER, g_qualifier);
}

void filedlg_forgetQualifier()
{
    g_qualifier[0] = 0;
}

BOOL filedlg_askQualifier(HWND owner, BOOL* changed)
{
    *changed = FALSE;
    char answer[UPKOASK_QUALIFIER_SIZE];
    copyCut(answer, filedlg_qualifier(), sizeof answer);
    g_answer = answer;
    const INT_PTR result = DialogBoxParam(main_getModule(), UPKOASK_QUALIFIER_DIALOG, owner, qualifierProc, 0);
    g_answer = nullptr;
    if (result != IDOK)
        return FALSE;
    if (std::strcmp(answer, g_qualifier) != 0) {
        filedlg_setQualifier(answer);
        *changed = TRUE;
    }
    return TRUE;
}

BOOL filedlg_readTargetName(HWND dialog, char* name)
{
    char typed[UPKO_NAME_EDIT_LIMIT + 1] = {};
    GetDlgItemText(dialog, UPKOASK_IDC_TARGET, typed, sizeof typed);
    std::string completed;
    const char* user = login_getUserName();
    switch (filedlg_completeName(typed, user != nullptr ? user : "", rh_HostIsHollo() != 0, &completed)) {
    case UpkoNameCompletion::tooLong: {
        char text[80];
        std::snprintf(text, sizeof text, MSG_NAME_TOO_LONG, static_cast<int>(UPKO_NAME_MAX));
        warn(dialog, text, MB_ICONEXCLAMATION);
        return FALSE;
    }
    case UpkoNameCompletion::empty:
        warn(dialog, MSG_ENTER_NAME, MB_ICONINFORMATION);
        return FALSE;
    case UpkoNameCompletion::partTooLong:
        warn(dialog, completed.c_str(), MB_ICONEXCLAMATION);
        return FALSE;
    case UpkoNameCompletion::ok:
        break;
    }
    copyCut(name, completed.c_str(), UPKOASK_NAME_SIZE);
    return TRUE;
}

BOOL filedlg_askTargetName(HWND owner, char* name)
{
    char answer[UPKOASK_NAME_SIZE] = {};
    g_answer = answer;
    const INT_PTR result = DialogBoxParam(main_getModule(), UPKOASK_TARGET_DIALOG, owner, targetProc, 0);
    g_answer = nullptr;
    if (result != IDOK)
        return FALSE;
    copyCut(name, answer, UPKOASK_NAME_SIZE);
    return TRUE;
}

void upkoask_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, askTemplate(UPKOASK_QUALIFIER_DIALOG, "High Level Qualifier",
                                            "&High level qualifier:", UPKOASK_IDC_QUALIFIER));
    plat_registerDialog(module,
                        askTemplate(UPKOASK_TARGET_DIALOG, "Target UPKO", "&Target UPKO name:", UPKOASK_IDC_TARGET));
}
