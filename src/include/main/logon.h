// The logon record and the logon dialog. The main program owns the record,
// fills it from its command line and hands it to login, which keeps its
// address; the file commands take a configuration file waiting to be opened
// from it through the accessors below, which may be called only after login.
#pragma once

#include <cstdint>

#include <plat/core.h>

constexpr int32_t LOGON_NAME_SIZE = 9;       // destination and user id: 8 and the terminator
constexpr int32_t LOGON_PASSWORD_SIZE = 101; // 100 and the terminator
constexpr int32_t LOGON_FILE_SIZE = 260;
constexpr int32_t LOGON_UPKO_SIZE = 64;

struct LogonData {
    char destination[LOGON_NAME_SIZE];
    char userId[LOGON_NAME_SIZE];
    char password[LOGON_PASSWORD_SIZE];
    char reserved[1];
    int32_t traceGiven;
    int32_t traceOn;
    char configFileName[LOGON_FILE_SIZE];
    char configUPKOName[LOGON_UPKO_SIZE];
};
static_assert(sizeof(LogonData) == 9 + 9 + 101 + 1 + 4 + 4 + 260 + 64, "the record has no implicit padding");

// Controls of the template "LOGIN".
enum : int {
    IDC_LOGIN_HOST = 3001,
    IDC_LOGIN_PORT = 3002,
    IDC_LOGIN_USER = 3004,
    IDC_LOGIN_PASSWORD = 3005,
    IDC_LOGIN_TRACE = 3006,
    IDC_LOGIN_STANDALONE = 3017,
    IDC_LOGIN_HELP = 617,
};

// Keeps the record's address and runs the dialog "LOGIN" with `parent` as
// owner: 1 after a logon or Standalone, 0 after Cancel, -1 when the dialog
// cannot be created. The record's password is zeroed once the dialog has
// taken it.
INT_PTR login(HWND parent, LogonData* logon);
// The same dialog again while the program runs, after its session with the
// host was lost: a logon or Standalone ends it as at the start, but no
// file waiting for the start is opened, and Cancel ends only the dialog.
// True when a session is open afterwards.
bool login_again(HWND parent);
// The user name of the logon, read by the dialogs that complete data-set
// names.
LPCSTR login_getUserName();

BOOL main_hasConfigFileName();
LPCSTR main_getConfigFileName();
// Copies cut to the field (259 and 63 characters).
void main_setConfigFileName(LPCSTR path);
LPCSTR main_getOpenUpkoName();
void main_setOpenUpkoName(LPCSTR name);
void main_clearConfigFileNames();
