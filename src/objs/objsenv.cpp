/*
 * Keeps the program's instance and window handles, null until set, and reads user settings and the
 * user's data directory. The handles are stored and returned as given.
 */
#include "objs/objsenv.h"

#include "plat/ini.h"
#include "plat/shell.h"
#include "plat/text.h"

namespace {
HINSTANCE g_program = nullptr;
HWND g_mainWindow = nullptr;
HWND g_status = nullptr;
} // namespace

void objs_setStartupHandles(HINSTANCE program, HWND mainWindow)
{
    g_program = program;
    g_mainWindow = mainWindow;
}

HINSTANCE objs_getProgramInstance()
{
    return g_program;
}

HWND objs_getMainWindow()
{
    return g_mainWindow;
}

HWND objs_setHwndStatus(HWND status)
{
    g_status = status;
    return status;
}

HWND objs_getHwndStatus()
{
    return g_status;
}

LPCSTR getProfileName()
{
    return "QAVKWB.INI";
}

int32_t GetProfileBoolean(LPCSTR section, LPCSTR key)
{
    char value[256];
    GetPrivateProfileString(section, key, "", value, sizeof value, getProfileName());
    // A missing key reads as the empty default and so counts as false.
    return lstrcmpi(value, "yes") == 0 || lstrcmpi(value, "true") == 0 || lstrcmpi(value, "1") == 0;
}

BOOL getUserSpecificApplicationDirectory(LPSTR out, BOOL allowTemporary)
{
    if (SUCCEEDED(SHGetFolderPathAndSubDir(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT,
                                           "Corvell\\Lattimer", out)) &&
        lstrlen(out) < MAX_PATH - 1) {
        // The length test leaves room for this backslash: at most 258 characters, plus one, plus
        // the NUL, make 260 (MAX_PATH).
        lstrcat(out, "\\");
        return TRUE;
    }
    if (allowTemporary) {
        // A result of MAX_PATH or more means that the path did not fit.
        DWORD n = GetTempPath(MAX_PATH, out);
        if (n > 0 && n < MAX_PATH)
            return TRUE;
    }
    out[0] = '\0';
    return FALSE;
}
