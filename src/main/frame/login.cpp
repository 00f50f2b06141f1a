// The logon dialog at start-up: the host logon over TCP/IP or standalone
// work. The password lives in its field and, while OK runs, in the OK
// handler's own buffer, which is wiped on every way out: it is never
// traced, shown or written.
#include "main/logon.h"

#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/text.h>

#include "di/dierror.h"
#include "di/distart.h"
#include "di/gen.h"
#include "hi/hiframe.h"
#include "hi/hilogon.h"
#include "hi/histatusshown.h"
#include "hi/rhcalls.h"
#include "hi/rhsession.h"
#include "main/cmdids.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/safestr.h"
#include "objs/status.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t MSG_ENTER_USER = 5851;
constexpr int32_t MSG_ENTER_PASSWORD = 5852;
constexpr int32_t MSG_ENTER_HOST = 5853;
constexpr int32_t MSG_PORT_RANGE = 5854;
constexpr int32_t MSG_LOGGING_IN = 5857;
constexpr uint32_t LOGIN_PORT_MAX = 65535;
// The history's values are read and written through buffers of this size.
constexpr int32_t LOGIN_HISTORY_TEXT = 2048;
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
// A logon again in the middle of a command: the file waiting for the
// logon at the start is not opened by it.
bool g_again = false;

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

// The host history: the new value under the key, then each other entry of
// the list, most recent first, under the numbered keys.
void saveHistory(HWND combo, LPCSTR key)
{
    char current[LOGIN_HISTORY_TEXT];
    GetWindowText(combo, current, sizeof current);
    gen_trimBlanks(current);
    util_setPrivateProfileString(key, current);
    const auto items = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    int written = 0;
    for (int i = 0; i < items && written < LOGIN_HISTORY; ++i) {
        char entry[LOGIN_HISTORY_TEXT] = {};
        if (SendMessage(combo, CB_GETLBTEXTLEN, i, 0) >= LOGIN_HISTORY_TEXT)
            continue;
        SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry));
        if (!entry[0] || lstrcmpi(entry, current) == 0)
            continue;
        char numbered[32];
        wsprintf(numbered, "%s%d", key, written++);
        util_setPrivateProfileString(numbered, entry);
    }
}

// An error box of the catalogue's text; the field gets the focus and its
// text is selected.
void refuseField(HWND dialog, int32_t messageId, int id)
{
    gen_messageError(RingString(messageId));
    SetFocus(GetDlgItem(dialog, id));
    SendDlgItemMessage(dialog, id, EM_SETSEL, 0, -1);
}

// The host name as typed, blanks trimmed: false, with the field refused,
// when it is empty or longer than the host takes. The field's limit holds
// what is typed, not what a program sets: a longer name is refused rather
// than sent cut.
bool readHost(HWND dialog, char (&host)[LOGIN_HOST_MAX + 1])
{
    char typed[LOGIN_HISTORY_TEXT];
    gen_GetDlgItemText(dialog, IDC_LOGIN_HOST, typed, sizeof typed);
    if (!typed[0]) {
        refuseField(dialog, MSG_ENTER_HOST, IDC_LOGIN_HOST);
        return false;
    }
    if (lstrlen(typed) > LOGIN_HOST_MAX) {
        gen_invalidComboValue(dialog, IDC_LOGIN_HOST);
        return false;
    }
    safe_lstrcpy(host, typed, sizeof host);
    return true;
}

// The port number: false, with the field refused, unless it is digits
// alone of a value from 1 to 65535.
bool readPort(HWND dialog, uint32_t& port)
{
    int32_t valid = 0;
    int32_t empty = 0;
    port = gen_ulGetDlgItemDecimal(dialog, IDC_LOGIN_PORT, &valid, &empty);
    if (!valid || empty) {
        gen_invalidEditValue(dialog, IDC_LOGIN_PORT);
        return false;
    }
    if (port < 1 || port > LOGIN_PORT_MAX) {
        char text[128];
        wsprintf(text, RingString(MSG_PORT_RANGE), static_cast<int>(LOGIN_PORT_MAX));
        int pressed = 0;
        gen_messageBox(&pressed, dialog, text, oglobals_getAppName(), MB_OK | MB_ICONERROR);
        SetFocus(GetDlgItem(dialog, IDC_LOGIN_PORT));
        SendDlgItemMessage(dialog, IDC_LOGIN_PORT, EM_SETSEL, 0, -1);
        return false;
    }
    return true;
}

void loggedOn(HWND dialog, const char* host, uint32_t port)
{
    util_setPrivateProfileString(KEY_USERNAME, g_userName);
    util_setPrivateProfileString(KEY_TCPIPFLAG, "Y");
    saveHistory(GetDlgItem(dialog, IDC_LOGIN_HOST), KEY_TCPIPHOST);
    char portText[LOGIN_PORT_SIZE];
    wsprintf(portText, "%ld", static_cast<long>(port));
    util_setPrivateProfileString(KEY_TCPIPPORT, portText);
    status_setFieldText(1, host);
    setKWBMode(KWBMODE_NORMAL);
    if (!g_again && main_hasConfigFileName())
        PostMessage(main_getMainHwnd(), WM_COMMAND, IDM_FILE_OPEN, 0);
    EndDialog(dialog, 1);
}

// The fields checked in order, then the logon; a check or a logon that
// fails leaves the dialog open. Nothing is sent before every field passed.
void logOn(HWND dialog, char (&password)[LOGON_PASSWORD_SIZE])
{
    char user[LOGIN_USER_MAX + 1];
    gen_GetDlgItemText(dialog, IDC_LOGIN_USER, user, sizeof user);
    if (!user[0]) {
        refuseField(dialog, MSG_ENTER_USER, IDC_LOGIN_USER);
        return;
    }
    safe_lstrcpy(g_userName, user, sizeof g_userName);
    gen_GetDlgItemText(dialog, IDC_LOGIN_PASSWORD, password, sizeof password);
    if (!password[0]) {
        refuseField(dialog, MSG_ENTER_PASSWORD, IDC_LOGIN_PASSWORD);
        return;
    }
    char host[LOGIN_HOST_MAX + 1];
    uint32_t port = 0;
    if (!readHost(dialog, host) || !readPort(dialog, port))
        return;
    // A lost session left the program standalone: the logon is tried as at
    // the start, and a failed one leaves it standalone.
    const int32_t mode = getKWBMode();
    if (mode == KWBMODE_STANDALONE)
        setKWBMode(0);
    // Refused while the program runs standalone.
    const int32_t traced = hiSetNLTTrace(IsDlgButtonChecked(dialog, IDC_LOGIN_TRACE) == BST_CHECKED ? 1 : 0);
    if (rh_failed(traced)) {
        setKWBMode(mode);
        showAfterFailure(dialog);
        diDisplayHIError(dialog, static_cast<uint32_t>(traced));
        return;
    }
    SetFocus(GetDlgItem(dialog, IDOK));
    int32_t reported = 0;
    uint32_t code = 0;
    {
        LPSTR text = RingString(0);
        wsprintf(text, RingString(MSG_LOGGING_IN), host, user);
        const HIStatusShown shown(text);
        code = hiLogon_TCPIP(host, static_cast<uint16_t>(port), user, password, "", &reported);
    }
    if (rh_failed(static_cast<int32_t>(code))) {
        // The host layers show their own message when they report one.
        if (!reported)
            diDisplayHIError(dialog, code);
        hiLogon_cleanUp(code);
        setKWBMode(mode);
        SetFocus(GetDlgItem(dialog, IDC_LOGIN_PASSWORD));
        showAfterFailure(dialog);
        return;
    }
    loggedOn(dialog, host, port);
}

void ok(HWND dialog)
{
    char password[LOGON_PASSWORD_SIZE] = {};
    logOn(dialog, password);
    wipe(password, sizeof password);
}

void standalone(HWND dialog)
{
    setKWBMode(KWBMODE_STANDALONE);
    if (!g_again && main_hasConfigFileName())
        PostMessage(main_getMainHwnd(), WM_COMMAND, IDM_FILE_OPEN, 0);
    EndDialog(dialog, 1);
    status_setFieldText(1, RingString(MSGID_STANDALONE));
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

bool login_again(HWND parent)
{
    LOCALASSERT(g_logon != nullptr);
    g_again = true;
    DialogBoxParam(main_getModule(), "LOGIN", parent, loginDlgProc, 0);
    g_again = false;
    return rhValidHOMSession() != 0;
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
