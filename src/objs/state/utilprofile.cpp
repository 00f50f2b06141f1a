// Typed values of the program section of the settings file.
#include "objs/profile.h"

#include <plat/ini.h>
#include <plat/text.h>

namespace {

constexpr int TYPED_VALUE_SIZE = 2048;
constexpr int NUMBER_SIZE = 16;

char g_value[TYPED_VALUE_SIZE];

void readValue(LPCSTR key, LPCSTR def, LPSTR value)
{
    GetPrivateProfileString(getINISectionName(), key, def, value, TYPED_VALUE_SIZE, getProfileName());
}

} // namespace

int32_t util_getPrivateProfileInt(LPCSTR key, int32_t def)
{
    return static_cast<int32_t>(GetPrivateProfileInt(getINISectionName(), key, def, getProfileName()));
}

BOOL util_setPrivateProfileInt(LPCSTR key, int32_t value)
{
    char text[NUMBER_SIZE];
    wsprintf(text, "%d", value);
    return util_setPrivateProfileString(key, text);
}

BOOL util_getPrivateProfileBool(LPCSTR key, BOOL def)
{
    char value[TYPED_VALUE_SIZE];
    readValue(key, "", value);
    if (!value[0])
        return def;
    return value[0] == 'Y' || value[0] == 'y';
}

BOOL util_setPrivateProfileBool(LPCSTR key, BOOL value)
{
    return util_setPrivateProfileString(key, value ? "Y" : "N");
}

LPCSTR util_getPrivateProfileString(LPCSTR key, LPCSTR def)
{
    readValue(key, def, g_value);
    return g_value;
}

BOOL util_setPrivateProfileString(LPCSTR key, LPCSTR value)
{
    return WritePrivateProfileString(getINISectionName(), key, value, getProfileName());
}
