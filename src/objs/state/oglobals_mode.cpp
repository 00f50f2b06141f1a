// The operating mode, the format versions and their names.
#include "objs/oglobals.h"

#include <plat/text.h>

#include "objs/msgcat.h"
#include "oglobals_value.h"

namespace {

struct ModeName {
    int32_t mode;
    LPCSTR full;
    LPCSTR shortName;
};

// A mode without a row here is shown by its number, so a new mode needs a row to get a name.
constexpr ModeName kModes[] = {
    {KWBMODE_NORMAL, "NORMAL", "N"},
    {KWBMODE_CAPTURE_OBSOLETE, "CAPTURE_OBSOLETE", "C"},
    {KWBMODE_LOCAL_OBSOLETE, "LOCAL_OBSOLETE", "L"},
    {KWBMODE_STANDALONE, "STANDALONE", "S"},
};

// Null when the mode has no row; modeName then falls back to the number.
const ModeName* findMode(int32_t mode)
{
    for (const ModeName& m : kModes) {
        if (m.mode == mode)
            return &m;
    }
    return nullptr;
}

// The mode's name, or the number in the given form, in a scratch string.
LPCSTR modeName(int32_t mode, LPCSTR ModeName::*name, LPCSTR unknownFormat)
{
    LPSTR text = RingString(0);
    // The member pointer picks the column, so one lookup serves both the full and the short names.
    if (const ModeName* m = findMode(mode))
        lstrcpy(text, m->*name);
    else
        wsprintf(text, unknownFormat, mode);
    return text;
}

} // namespace

OGLOBALS_DEFINE_FLAG(g_mode, 0, getKWBMode, setKWBMode)
OGLOBALS_DEFINE_FLAG(g_savedVersion, 0, getSavedVersion, setSavedVersion)
OGLOBALS_DEFINE_FLAG(g_savedMinorVersion, 0, getSavedMinorVersion, setSavedMinorVersion)
OGLOBALS_DEFINE_FLAG(g_savedMode, 0, getSavedModeVersion, setSavedModeVersion)

int32_t getRunningStandalone()
{
    return g_mode == KWBMODE_STANDALONE;
}

LPCSTR getFullNameKWBMode(int32_t mode)
{
    // If 42 had no row, this would give "MODE42" and the short form "42".
    return modeName(mode, &ModeName::full, "MODE%d");
}

LPCSTR getShortNameKWBMode(int32_t mode)
{
    return modeName(mode, &ModeName::shortName, "%d");
}

int32_t getCurrentVersion()
{
    return OBJS_VERSION;
}

int32_t getCurrentMinorVersion()
{
    return OBJS_MINOR_VERSION;
}

// The third part is the current mode as a number, not its short name.
LPCSTR getShortNameCurrentVersion()
{
    LPSTR text = RingString(0);
    wsprintf(text, "%d.%d.%d", OBJS_VERSION, OBJS_MINOR_VERSION, g_mode);
    return text;
}

LPCSTR getFullNameCurrentVersion()
{
    LPSTR text = RingString(0);
    // getFullNameKWBMode takes a scratch string of its own while text is already held, so
    // RingString must hand out a different one for it.
    wsprintf(text, "%d.%d.%s", OBJS_VERSION, OBJS_MINOR_VERSION, getFullNameKWBMode(g_mode));
    return text;
}
