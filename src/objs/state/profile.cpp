/*
 * Finds the settings file and answers questions about it. The first getProfileName call takes the
 * path from the registry, else builds it in the per-user application folder, else falls back to
 * the bare file name; a missing file with a full path is then started from the default one in the
 * Windows folder. The path, the section name and the developer switches are kept in static
 * variables until profile_forget clears them. The program instance must be set before the first
 * call, as the file and section names are string resources.
 */
#include "objs/profile.h"

#include "objs/imt.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <plat/windows.h>

#include "dirsep.h"
#include "objs/fatal.h"
#include "objs/globalflags.h"
#include "objs/objs.h"

namespace {

constexpr char REGISTRY_KEY[] = "Software\\Corvell\\Lattimer\\Settings";
constexpr char REGISTRY_VALUE[] = "IniPath";
// Every trace line of the settings file's set-up, under trace number 0.
#define SETTINGS_TRACE(...) obuTrace(0, __FILE__, __LINE__, __VA_ARGS__)
constexpr char USER_SUBFOLDER[] = "Corvell\\Lattimer";
constexpr int FILENAME_SIZE = 13;
constexpr int SECTION_SIZE = 16;
constexpr int BOOLEAN_SIZE = 256;

char g_path[MAX_PATH];
// Set only at the end of locateProfile. The helpers called on the way use g_path directly, since
// getProfileName would start the search again.
bool g_pathDone = false;
char g_section[SECTION_SIZE];

// The on field counts only once read is true.
struct DevSwitch {
    LPCSTR key;
    bool read;
    BOOL on;
};

// Each id is the index of its row in g_switches, so both must keep the same order: SWITCH_MCF is 4
// and the fifth row holds "EnableMCFMenuItems".
enum DevSwitchId {
    SWITCH_UPKO_EXPORT_IMPORT,
    SWITCH_SCSI_HOM_TEST,
    SWITCH_NLT_REPORTS,
    SWITCH_KWB_CMP,
    SWITCH_MCF,
    SWITCH_XFER_RATE,
    SWITCH_MATCHING_DAIS,
};

DevSwitch g_switches[] = {
    {"EnableUPKOExportImport", false, FALSE},   {"EnableSCSIHomTestMenuItem", false, FALSE},
    {"EnableNLTReportMenuItems", false, FALSE}, {"EnableKwbCmpMenuItem", false, FALSE},
    {"EnableMCFMenuItems", false, FALSE},       {"ShowXferRate", false, FALSE},
    {"ShowMatchingDAIs", false, FALSE},
};

HINSTANCE programInstance()
{
    HINSTANCE program = objs_getProgInst();
    LOCALASSERT(program != nullptr);
    return program;
}

// A name without folder or drive: the profile functions keep it in the
// Windows folder.
bool isBareName(LPCSTR path)
{
    return !std::strpbrk(path, "\\/:");
}

// The value "IniPath" when the key holds a usable one.
bool readRegistryPath(HKEY key)
{
    // A registry string may be stored without its terminator. The query may fill MAX_PATH bytes,
    // and the extra one leaves room to add a terminator at value[size].
    char value[MAX_PATH + 1];
    DWORD type = 0;
    DWORD size = MAX_PATH;
    if (RegQueryValueEx(key, REGISTRY_VALUE, nullptr, &type, reinterpret_cast<LPBYTE>(value), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    value[size] = '\0';
    // A path of MAX_PATH characters would leave no room for the terminator in g_path.
    if (value[0] == '\0' || lstrlen(value) >= MAX_PATH)
        return false;
    lstrcpy(g_path, value);
    return true;
}

// The file in the per-user folder, stored under "IniPath" when the key is
// open; the bare file name when there is no such folder.
void computeUserPath(LPCSTR fileName, HKEY key)
{
    char folder[MAX_PATH];
    // Temporary folders are not accepted here, because the path may be stored in the registry and
    // used again by later runs.
    if (!getUserSpecificApplicationDirectory(folder, FALSE) || lstrlen(folder) + lstrlen(fileName) >= MAX_PATH) {
        lstrcpy(g_path, fileName);
        SETTINGS_TRACE("No user-specific appl. data directory found. Use ini file: %s", g_path);
        return;
    }
    // The folder already ends in a separator, so the two parts are simply joined.
    wsprintf(g_path, "%s%s", folder, fileName);
    SETTINGS_TRACE("User-specific ini file: %s", g_path);
    // The size includes the terminator. A failed write is only traced: the path still serves this
    // run and is worked out anew in the next.
    if (key && RegSetValueEx(key, REGISTRY_VALUE, 0, REG_SZ, reinterpret_cast<const BYTE*>(g_path),
                             static_cast<DWORD>(lstrlen(g_path) + 1)) != ERROR_SUCCESS)
        SETTINGS_TRACE("Failed to write pathname %s to registry", g_path);
}

// Creates the folder of the file and its missing parents; true when it
// exists afterwards.
bool createFolderOf(LPCSTR path)
{
    char folder[MAX_PATH];
    lstrcpyn(folder, path, MAX_PATH);
    char* last = nullptr;
    for (char* p = folder; *p; ++p)
        if (*p == '\\' || *p == '/')
            last = p;
    // Without a folder part, or with only the root before the name, there is nothing to create.
    if (!last || last == folder)
        return true;
    *last = '\0';
    // Cuts the path at each separator in turn, parents first. For "C:\a\b\x.ini" the loop tries
    // "C:" and "C:\a", and the call after it creates "C:\a\b". Starting at the second character
    // skips a leading separator, which would leave an empty name.
    for (char* p = folder + 1; *p; ++p) {
        if (*p != '\\' && *p != '/')
            continue;
        char separator = *p;
        *p = '\0';
        CreateDirectory(folder, nullptr); // an existing folder is no failure
        *p = separator;
    }
    CreateDirectory(folder, nullptr);
    // The results of the CreateDirectory calls are not used; this test alone decides, and a plain
    // file of that name does not pass it.
    DWORD attributes = GetFileAttributes(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A settings file that does not exist yet starts as a copy of the default
// file in the Windows folder.
void seedProfile(LPCSTR fileName)
{
    // An existing file is left untouched, so the user's settings are not overwritten by the
    // defaults.
    if (PathFileExists(g_path))
        return;
    if (!createFolderOf(g_path)) {
        SETTINGS_TRACE("Directory of given user-specific ini file (%s) does not exist and cannot be created.", g_path);
        return;
    }
    char defaultFile[MAX_PATH] = "";
    UINT length = GetWindowsDirectory(defaultFile, MAX_PATH);
    // If the default path cannot be built within MAX_PATH it is emptied, which the test below
    // treats like a missing file.
    if (length == 0 || length >= MAX_PATH || !dirsep_append(defaultFile, MAX_PATH) ||
        lstrlen(defaultFile) + lstrlen(fileName) >= MAX_PATH)
        defaultFile[0] = '\0';
    else
        lstrcat(defaultFile, fileName);
    if (defaultFile[0] && PathFileExists(defaultFile)) {
        BOOL copied = CopyFile(defaultFile, g_path, FALSE);
        SETTINGS_TRACE("User-specific ini file didn't exist. Copied default ini file %s to %s (Copy %s).", defaultFile,
                       g_path, copied ? "OK" : "failed");
    } else {
        SETTINGS_TRACE("Neither user-specific (%s) nor default ini file (%s) exists.", g_path, defaultFile);
    }
}

void locateProfile()
{
    char fileName[FILENAME_SIZE];
    int nameLength = LoadString(programInstance(), IDS_PROFILE_FILENAME, fileName, sizeof fileName);
    LOCALASSERT(nameLength > 0);
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, REGISTRY_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                       nullptr, &key, &disposition) != ERROR_SUCCESS) {
        // Without the registry the per-user file is still the right one;
        // only remembering where it is fails.
        SETTINGS_TRACE("Failed to open/create registry key HKEY_CURRENT_USER\\%s", REGISTRY_KEY);
        // With a null key the path is computed but not stored.
        computeUserPath(fileName, nullptr);
    } else {
        SETTINGS_TRACE("%s registry key HKEY_CURRENT_USER\\%s",
                       disposition == REG_CREATED_NEW_KEY ? "Created" : "Opened existing", REGISTRY_KEY);
        if (readRegistryPath(key)) {
            SETTINGS_TRACE("Profile pathname: %s", g_path);
        } else {
            SETTINGS_TRACE("Registry key does not contain a (valid) value '%s'", REGISTRY_VALUE);
            computeUserPath(fileName, key);
        }
        RegCloseKey(key);
    }
    // A bare name already refers to the Windows folder, where the default file lies, so there is
    // nothing to copy.
    if (!isBareName(g_path))
        seedProfile(fileName);
    g_pathDone = true;
}

BOOL devSwitch(DevSwitchId id)
{
    DevSwitch& s = g_switches[id];
    if (!s.read) {
        // Read on first use and then kept, so an edit of the file shows only after profile_forget.
        s.on = GetProfileBoolean(PROFILE_TRACE_SECTION, s.key);
        s.read = true;
    }
    return s.on;
}

} // namespace

LPCSTR getProfileName()
{
    if (!g_pathDone)
        locateProfile();
    LOCALASSERT(g_path[0] != '\0');
    return g_path;
}

LPCSTR getINISectionName()
{
    // An empty section name means not loaded yet.
    if (!g_section[0]) {
        int length = LoadString(programInstance(), IDS_PROFILE_SECTION, g_section, SECTION_SIZE);
        LOCALASSERT(length > 0);
    }
    return g_section;
}

// The buffer must hold MAX_PATH characters. On success the folder ends in a separator; on failure
// the buffer is an empty string.
BOOL getUserSpecificApplicationDirectory(LPSTR buffer, BOOL allowTemporary)
{
    LOCALASSERT(buffer != nullptr);
    // The create flag makes the system create the folder when it is missing.
    bool found = SUCCEEDED(SHGetFolderPathAndSubDir(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                                    SHGFP_TYPE_CURRENT, USER_SUBFOLDER, buffer));
    if (!found) {
        SETTINGS_TRACE("Unable to identify user-specific application directory");
        if (allowTemporary) {
            DWORD length = GetTempPath(MAX_PATH, buffer);
            found = length > 0 && length < MAX_PATH;
            if (found)
                SETTINGS_TRACE("Use temporary directory %s instead", buffer);
            else
                SETTINGS_TRACE("Unable to identify temporary directory");
        }
    }
    if (!found || !dirsep_append(buffer, MAX_PATH)) {
        buffer[0] = '\0';
        return FALSE;
    }
    return TRUE;
}

// Case does not matter, so "YES" and "True" count as true. A missing key, "on" or "2" gives false.
BOOL GetProfileBoolean(LPCSTR section, LPCSTR key)
{
    char value[BOOLEAN_SIZE];
    GetPrivateProfileString(section, key, "", value, sizeof value, getProfileName());
    return lstrcmpi(value, "yes") == 0 || lstrcmpi(value, "true") == 0 || lstrcmpi(value, "1") == 0;
}

BOOL getEnableUPKOExportImport()
{
    return devSwitch(SWITCH_UPKO_EXPORT_IMPORT);
}

BOOL getEnableSCSIHomTestMenuItem()
{
    return devSwitch(SWITCH_SCSI_HOM_TEST);
}

BOOL getEnableNLTReportMenuItems()
{
    return devSwitch(SWITCH_NLT_REPORTS);
}

BOOL getEnableKwbCmpMenuItem()
{
    return devSwitch(SWITCH_KWB_CMP);
}

BOOL getEnableMCFMenuItems()
{
    return devSwitch(SWITCH_MCF);
}

BOOL getShowXferRate()
{
    return devSwitch(SWITCH_XFER_RATE);
}

BOOL getShowMatchingDAIs()
{
    return devSwitch(SWITCH_MATCHING_DAIS);
}

BOOL CCFEnabled()
{
    return TRUE;
}

// The next call of each getter reads afresh. The flags' kept values must go too, since they were
// read from the file at the old path.
void profile_forget()
{
    g_path[0] = '\0';
    g_pathDone = false;
    g_section[0] = '\0';
    for (DevSwitch& s : g_switches)
        s.read = false;
    globalflags_forgetKept();
}
