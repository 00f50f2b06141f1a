// The logon dialog at start-up: the host logon or standalone work. The logon
// over the host is completed with the host dialogs; until then OK answers as
// the host interface does while the program runs standalone.
#include "main/logon.h"

#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/text.h>

#include "di/dierror.h"
#include "di/distart.h"
#include "hi/hiframe.h"
#include "hi/rhcalls.h"
#include "main/cmdids.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/safestr.h"
#include "objs/status.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t MSG_STANDALONE = 5856;
constexpr int32_t LOGIN_USER_MAX = 8;
constexpr int32_t LOGIN_HOST_MAX = 63;
constexpr int32_t LOGIN_PORT_SIZE = 32;
constexpr int32_t LOGIN_HISTORY = 9; // TCPIPHOST0 to TCPIPHOST8
// HTML Help: open at a context number.
constexpr UINT HELP_CONTEXT = 15;
constexpr DWORD LOGIN_HELP_TOPIC = 5003;
constexpr char KEY_USERNAME[] = "USERNAME";
constexpr char KEY_TCPIPFLAG[] = "TCPIPFLAG";
constexpr char KEY_TCPIPHOST[] = "TCPIPHOST";
constexpr char KEY_TCPIPPORT[] = "TCPIPPORT";

LogonData* g_logon = nullptr;
char g_userName[LOGIN_USER_MAX + 1] = {};
bool g_shown = false;

void wipe(char* text, size_t size)
{
    volatile char* p = text;
    for (size_t i = 0; i < size; ++i)
        p[i] = 0;
}

// The host combo box from the key and its numbered history.
void fillHistory(HWND combo, LPCSTR key)
{
    std::string current = util_getPrivateProfileString(key, "");
    if (!current.empty())
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(current.c_str()));
    for (int i = 0; i < LOGIN_HISTORY; ++i) {
        char numbered[32];
        wsprintf(numbered, "%s%d", key, i);
        LPCSTR host = util_getPrivateProfileString(numbered, "");
        if (*host)
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(host));
    }
    SetWindowText(combo, current.c_str());
}

BOOL initialise(HWND dialog)
{
    LogonData& logon = *g_logon;
    g_shown = false;
    if (logon.configFileName[0])
        fMgmt_setCFGFileData(logon.configFileName, HFILE_ERROR, FALSE);
    SendDlgItemMessage(dialog, IDC_LOGIN_USER, EM_LIMITTEXT, LOGIN_USER_MAX, 0);
    SendDlgItemMessage(dialog, IDC_LOGIN_PASSWORD, EM_LIMITTEXT, LOGON_PASSWORD_SIZE - 1, 0);
    SendDlgItemMessage(dialog, IDC_LOGIN_HOST, CB_LIMITTEXT, LOGIN_HOST_MAX, 0);
    safe_lstrcpyWithTrunc(g_userName, util_getPrivateProfileString(KEY_USERNAME, ""), sizeof g_userName);
    util_getPrivateProfileString(KEY_TCPIPFLAG, "N");
    fillHistory(GetDlgItem(dialog, IDC_LOGIN_HOST), KEY_TCPIPHOST);
    char port[LOGIN_PORT_SIZE];
    safe_lstrcpyWithTrunc(port, util_getPrivateProfileString(KEY_TCPIPPORT, "51107"), sizeof port);
    const bool haveDestination = logon.destination[0] != '\0';
    if (logon.userId[0])
        safe_lstrcpyWithTrunc(g_userName, logon.userId, sizeof g_userName);
    SetDlgItemText(dialog, IDC_LOGIN_USER, g_userName);
    // The field holds the password from here on; the record keeps no copy.
    SetDlgItemText(dialog, IDC_LOGIN_PASSWORD, logon.password);
    const bool havePassword = logon.password[0] != '\0';
    wipe(logon.password, sizeof logon.password);
    SetDlgItemText(dialog, IDC_LOGIN_PORT, port);
    const bool trace = logon.traceGiven ? logon.traceOn != 0 : hiGetNLTTrace() != 0;
    CheckDlgButton(dialog, IDC_LOGIN_TRACE, trace ? BST_CHECKED : BST_UNCHECKED);
    if (haveDestination && g_userName[0] && havePassword) {
        PostMessage(dialog, WM_COMMAND, IDOK, 0);
    } else {
        g_shown = true;
        const int focus = g_userName[0] ? IDC_LOGIN_PASSWORD : IDC_LOGIN_USER;
        SetFocus(GetDlgItem(dialog, focus));
        SendDlgItemMessage(dialog, focus, EM_SETSEL, 0, -1);
    }
    ShowWindow(dialog, g_shown ? SW_SHOW : SW_HIDE);
    return FALSE;
}

// A hidden dialog whose automatic logon failed becomes visible, without
// the password it was given.
void showAfterFailure(HWND dialog)
{
    if (g_shown)
        return;
    g_shown = true;
    ShowWindow(dialog, SW_SHOW);
    SetDlgItemText(dialog, IDC_LOGIN_PASSWORD, "");
}

// The host interface refuses the trace switch while the program runs
// standalone, which it does until the host logon is built: the code is
// shown and the dialog stays open.
void ok(HWND dialog)
{
    const int32_t code = hiSetNLTTrace(IsDlgButtonChecked(dialog, IDC_LOGIN_TRACE) == BST_CHECKED ? 1 : 0);
    if (!rh_failed(code))
        return;
    showAfterFailure(dialog);
    diDisplayHIError(dialog, static_cast<uint32_t>(code));
}

void standalone(HWND dialog)
{
    setKWBMode(KWBMODE_STANDALONE);
    if (main_hasConfigFileName())
        PostMessage(main_getMainHwnd(), WM_COMMAND, IDM_FILE_OPEN, 0);
    EndDialog(dialog, 1);
    status_setFieldText(1, RingString(MSG_STANDALONE));
}

void help()
{
    kwbHelp(main_getMainHwnd(), getGszHelpFileName(), HELP_CONTEXT, LOGIN_HELP_TOPIC);
    setGbHelpCalled(1);
}

INT_PTR loginDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return initialise(dialog);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            ok(dialog);
            return TRUE;
        case IDC_LOGIN_STANDALONE:
            standalone(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_LOGIN_HELP:
            help();
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

} // namespace

INT_PTR login(HWND parent, LogonData* logon)
{
    LOCALASSERT(logon != nullptr);
    g_logon = logon;
    return DialogBoxParam(main_getModule(), "LOGIN", parent, loginDlgProc, 0);
}

LPCSTR login_getUserName()
{
    return g_userName;
}

BOOL main_hasConfigFileName()
{
    LOCALASSERT(g_logon != nullptr);
    return g_logon->configFileName[0] != '\0';
}

LPCSTR main_getConfigFileName()
{
    LOCALASSERT(g_logon != nullptr);
    return g_logon->configFileName;
}

void main_setConfigFileName(LPCSTR path)
{
    LOCALASSERT(g_logon != nullptr);
    safe_lstrcpyWithTrunc(g_logon->configFileName, path, sizeof g_logon->configFileName);
}

LPCSTR main_getOpenUpkoName()
{
    LOCALASSERT(g_logon != nullptr);
    return g_logon->configUPKOName;
}

void main_setOpenUpkoName(LPCSTR name)
{
    LOCALASSERT(g_logon != nullptr);
    safe_lstrcpyWithTrunc(g_logon->configUPKOName, name, sizeof g_logon->configUPKOName);
}

void main_clearConfigFileNames()
{
    LOCALASSERT(g_logon != nullptr);
    g_logon->configFileName[0] = '\0';
    g_logon->configUPKOName[0] = '\0';
}
