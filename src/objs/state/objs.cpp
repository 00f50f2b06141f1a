/*
 * Starts and ends the base library for the process. objs_Init stores the program instance and the
 * main window, then has the settings file found, reads the error log folder, writes the file's
 * header and sets the global flags' defaults. The order counts: finding the settings file loads
 * its name from the program's string resources through objs_getProgInst, and that path asserts on
 * a null instance. objs_term frees the lists and pools again. The window handles are plain static
 * values that these functions store and return.
 */
#include "objs/objs.h"

#include <plat/windows.h>

#include "dirsep.h"
#include "objs/fatal.h"
#include "objs/globalflags.h"
#include "objs/imt.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/profile.h"

namespace {

constexpr int ERRLOGDIR_SIZE = 255;
constexpr int HEADER_SIZE = 2048;
constexpr char UNINSTALL_SECTION[] = "Uninstall";
constexpr char HEADER_KEY[] = "PLACEHOLDER";
constexpr char HEADER_VALUE[] = "Information";
constexpr char HEADER_NO_LINE[] = "~";

HINSTANCE g_program = nullptr;
HWND g_mainWindow = nullptr;
HWND g_status = nullptr;
HWND g_display = nullptr;
char g_errLogDir[ERRLOGDIR_SIZE];

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// "ERRLOGDIR" without the blanks and tabs around it, ending in a separator;
// empty when unset, blank or too long.
void readErrLogDir()
{
    g_errLogDir[0] = '\0';
    // One character larger than g_errLogDir, so a value that is too long shows: 254 characters are
    // accepted, while 255 or more come back as 255 and are refused.
    char value[ERRLOGDIR_SIZE + 1];
    int length = static_cast<int>(
        GetPrivateProfileString(getINISectionName(), "ERRLOGDIR", "", value, sizeof value, getProfileName()));
    if (length == 0 || length >= ERRLOGDIR_SIZE)
        return;
    LPCSTR start = value;
    while (isBlank(*start))
        ++start;
    LPCSTR end = value + length;
    while (end > start && isBlank(end[-1]))
        --end;
    if (start == end)
        return;
    // lstrcpyn counts the terminator, hence the 1 added.
    lstrcpyn(g_errLogDir, start, static_cast<int>(end - start) + 1);
    if (!dirsep_append(g_errLogDir, ERRLOGDIR_SIZE))
        g_errLogDir[0] = '\0';
}

// The comment lines at the top of the settings file, written once: the
// lines and the key PLACEHOLDER form one key, which the file shows as the
// comment lines followed by PLACEHOLDER=Information.
void writeProfileHeader()
{
    // Room for one character and the terminator is enough, as only the presence of a value
    // matters.
    char found[2];
    if (GetPrivateProfileString(UNINSTALL_SECTION, HEADER_KEY, "", found, sizeof found, getProfileName()) > 0)
        return;
    char header[HEADER_SIZE] = "";
    int length = 0;
    for (UINT i = 0; i < PROFILE_HEADER_LINES; ++i) {
        char line[HEADER_SIZE];
        int lineLength = LoadString(g_program, IDS_PROFILE_HEADER_FIRST + i, line, sizeof line);
        // A string that is missing or just "~" adds no line, not even an empty one.
        if (lineLength == 0 || lstrcmp(line, HEADER_NO_LINE) == 0)
            continue;
        LOCALASSERT(length + lineLength + 2 < HEADER_SIZE);
        lstrcat(header, line);
        lstrcat(header, "\r\n");
        length += lineLength + 2;
    }
    LOCALASSERT(length + lstrlen(HEADER_KEY) < HEADER_SIZE);
    lstrcat(header, HEADER_KEY);
    WritePrivateProfileString(UNINSTALL_SECTION, header, HEADER_VALUE, getProfileName());
}

} // namespace

int32_t objs_Init(HINSTANCE program, HWND mainWindow)
{
    // Must come first: getProfileName and the LoadString calls for the header use the instance.
    g_program = program;
    g_mainWindow = mainWindow;
    objs_checkVersion(getCurrentVersion(), getCurrentMinorVersion());
    // Called for its effect: the first call finds the file and keeps its path.
    getProfileName();
    imt_set_options();
    readErrLogDir();
    writeProfileHeader();
    globalflags_setupDefaultIniValues();
    return 1;
}

// The setters after ocl_freeall drop the old handles without touching the freed lists, and for the
// orphan lists they also empty the index of places.
void objs_term()
{
    ocl_freeall();
    // The lists are gone: no handle to them may outlive them.
    setOCLSelected(nullptr);
    setOCLSelectedCommitted(nullptr);
    setOCLSelectedUncommitted(nullptr);
    setOCLPCuOrphans(nullptr);
    setOCLHosOrphans(nullptr);
    setOCLSwitchOrphans(nullptr);
    op_freePools();
}

void objs_checkVersion(int32_t version, int32_t minorVersion)
{
    LOCALASSERT(version == OBJS_VERSION && minorVersion == OBJS_MINOR_VERSION);
}

HINSTANCE objs_getProgInst()
{
    return g_program;
}

HWND objs_getMainHwnd()
{
    return g_mainWindow;
}

// Returns an empty string, not null, when no folder is set.
LPCSTR getOverRiddenStackDumpPath()
{
    return g_errLogDir;
}

HWND objs_setHWndDisplay(HWND display)
{
    g_display = display;
    return display;
}

HWND objs_getHWndDisplay()
{
    return g_display;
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
