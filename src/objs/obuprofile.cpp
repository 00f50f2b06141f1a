/*
 * Reads settings from one fixed profile file, as text or as a boolean.
 */
#include "obuprofile.h"

#include <plat/ini.h>
#include <plat/text.h>

namespace {
const char* const INI_FILE = "QAVKWB.INI";
}

void obuProfileString(const char* section, const char* key, const char* def, char* out, uint32_t size)
{
    GetPrivateProfileString(section, key, def, out, size, INI_FILE);
}

bool obuProfileBool(const char* section, const char* key)
{
    // A longer value is cut to 15 characters, which still matches none of the three words.
    char value[16];
    obuProfileString(section, key, "", value, sizeof value);
    return lstrcmpi(value, "yes") == 0 || lstrcmpi(value, "true") == 0 || lstrcmpi(value, "1") == 0;
}
