// Where the settings of the whole system live: one INI file and the
// program's own section in it.
//
// Until start-up locates the per-user settings file, the settings are the
// file "QAVKWB.INI" named bare, which the profile functions keep in the
// Windows folder.
#pragma once

#include <plat/core.h>

LPCSTR getProfileName();
LPCSTR getINISectionName(); // "KWB"
