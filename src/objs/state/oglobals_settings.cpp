// Process-wide settings kept in the settings file.
#include "objs/oglobals.h"

#include <plat/ini.h>
#include <plat/text.h>

#include "objs/profile.h"

namespace {

constexpr LPCSTR PROCESSOR_VIEW_KEY = "PROCESSOR_VIEW";
constexpr LPCSTR ASSOC_SYSTEM_NAME_KEY = "IDENTIFYSKELDAHOSTSBY";
constexpr uint16_t ASSOC_BY_SYSTEM_NAME = 3;

// Once true, the file is not read again, so a later edit of it by hand goes unnoticed.
bool g_viewModeRead = false;
BOOL g_vertical = FALSE;

} // namespace

BOOL isVerticalViewMode()
{
    if (!g_viewModeRead) {
        // Holds one letter, so "VERTICAL" counts as "V"; a small "v" means horizontal.
        char mode[2];
        GetPrivateProfileString(getINISectionName(), PROCESSOR_VIEW_KEY, "H", mode, sizeof mode, getProfileName());
        g_vertical = mode[0] == 'V';
        g_viewModeRead = true;
    }
    return g_vertical;
}

BOOL setVerticalViewMode(BOOL vertical)
{
    g_vertical = vertical ? TRUE : FALSE;
    WritePrivateProfileString(getINISectionName(), PROCESSOR_VIEW_KEY, g_vertical ? "V" : "H", getProfileName());
    // The getter now returns the new view without reading it back.
    g_viewModeRead = true;
    return g_vertical;
}

// Read from the file on every call. "2" gives 2, while "12", "x" or a missing key gives 3.
uint16_t getAssocSystemName()
{
    char value[17] = "";
    GetPrivateProfileString(getINISectionName(), ASSOC_SYSTEM_NAME_KEY, "", value, sizeof value, getProfileName());
    // Only the three kinds name a host; anything else is the default.
    if (value[0] >= '1' && value[0] <= '3' && value[1] == '\0')
        return static_cast<uint16_t>(value[0] - '0');
    return ASSOC_BY_SYSTEM_NAME;
}

uint16_t setAssocSystemName(uint16_t how)
{
    // Five digits at most. The number is stored unchecked, and one outside 1 to 3 reads back as 3.
    char value[8];
    wsprintf(value, "%u", static_cast<UINT>(how));
    WritePrivateProfileString(getINISectionName(), ASSOC_SYSTEM_NAME_KEY, value, getProfileName());
    return how;
}
