// The settings file of the whole system: one INI file per user, its location,
// its typed values and the developer switches.
//
// The file's path is the registry value "IniPath" under the current user's
// "Software\Corvell\Lattimer\Settings"; without it, the file "QAVKWB.INI" in
// the user's roaming application data under "Corvell\Lattimer", seeded from
// the file of that name in the Windows folder. Path, section name and
// switches are found once per process.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Entries of the program's string table (of the instance given to
// objs_Init) that name the settings file, its section and its header lines.
enum : UINT {
    IDS_PROFILE_FILENAME = 2009,     // "QAVKWB.INI", at most 12 characters
    IDS_PROFILE_SECTION = 2010,      // "KWB", at most 15 characters
    IDS_PROFILE_HEADER_FIRST = 2060, // up to five comment lines; "~" is none
    PROFILE_HEADER_LINES = 5,
};

// Section of the developer switches and the in-memory trace settings.
inline constexpr char PROFILE_TRACE_SECTION[] = "qavtrace";

// Full path of the settings file; the program's instance must be known.
LPCSTR getProfileName();
// The program's own section ("KWB").
LPCSTR getINISectionName();

// The per-user folder ("...\Corvell\Lattimer", created when missing) with a
// trailing separator in `buffer` (MAX_PATH characters); when there is none
// and `allowTemporary` is set, the temporary folder. False, with an empty
// text, when no folder was found.
BOOL getUserSpecificApplicationDirectory(LPSTR buffer, BOOL allowTemporary);

// True when the value is "yes", "true" or "1", ignoring case.
BOOL GetProfileBoolean(LPCSTR section, LPCSTR key);

// Typed values of the program section. A missing or empty value reads as
// the default; booleans are written "Y" or "N" and read true when they begin
// with "Y" or "y". The setters return the profile write's result.
int32_t util_getPrivateProfileInt(LPCSTR key, int32_t def);
BOOL util_setPrivateProfileInt(LPCSTR key, int32_t value);
BOOL util_getPrivateProfileBool(LPCSTR key, BOOL def);
BOOL util_setPrivateProfileBool(LPCSTR key, BOOL value);
// The value, at most 2047 characters, in a buffer that the next call
// overwrites.
LPCSTR util_getPrivateProfileString(LPCSTR key, LPCSTR def);
BOOL util_setPrivateProfileString(LPCSTR key, LPCSTR value);

// Developer switches: booleans of PROFILE_TRACE_SECTION, each read on its
// first query.
BOOL getEnableUPKOExportImport();
BOOL getEnableSCSIHomTestMenuItem();
BOOL getEnableNLTReportMenuItems();
BOOL getEnableKwbCmpMenuItem();
BOOL getEnableMCFMenuItems();
BOOL getShowXferRate();
BOOL getShowMatchingDAIs();
BOOL CCFEnabled(); // always 1

// Forgets the path, the section name and the switches read so far, as a new
// process has none (tests start the library afresh in every case).
void profile_forget();
