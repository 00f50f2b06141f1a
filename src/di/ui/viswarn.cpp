#include "di/viswarn.h"

#include <string>

#include <plat/text.h>

#include "objs/fatal.h"
#include "objs/profile.h"

namespace {

struct VisWarnKind {
    uint32_t bit;
    COLORREF defaultColor;
};

// Priority order: a mask with several bits is drawn in its first kind's colour.
constexpr VisWarnKind VISWARN_TABLE[VISWARN_KINDS] = {
    {0x200, 0x0000FF}, // highlighted
    {0x040, 0x0000C8}, // error
    {0x020, 0x00FFFF}, // inactive
    {0x010, 0x00FF00}, // active
    {0x080, 0x808080}, // unknown
    {0x100, 0x808080}, // port is blocked
    {0x002, 0x00FF00}, // logical definition without a physical route
    {0x004, 0xFF0000}, // physical route with no logical definitions
    {0x001, 0x000000}, {0x008, 0xFFFF00},
};

// The six kinds that a settings file holding 0 for all of them gets back
// at their defaults.
constexpr uint32_t VISWARN_RESET_BITS = 0x200 | 0x40 | 0x80 | 0x100 | 0x20 | 0x10;

COLORREF g_colors[VISWARN_KINDS] = {};
bool g_colorsLoaded = false;
uint32_t g_options = 0;
bool g_optionsLoaded = false;

int32_t bitNumber(uint32_t bit)
{
    int32_t n = 0;
    while ((bit >> n) != 1)
        ++n;
    return n;
}

// The colour of bit 1 << n is kept under "VISWARNCOLOR<n>".
void colorKey(char (&key)[32], uint32_t bit)
{
    wsprintf(key, "VISWARNCOLOR%d", bitNumber(bit));
}

void loadColors()
{
    bool allResetZero = true;
    for (int32_t i = 0; i < VISWARN_KINDS; ++i) {
        const VisWarnKind& kind = VISWARN_TABLE[i];
        char key[32];
        colorKey(key, kind.bit);
        g_colors[i] = static_cast<COLORREF>(util_getPrivateProfileInt(key, static_cast<int32_t>(kind.defaultColor)));
        if ((kind.bit & VISWARN_RESET_BITS) && g_colors[i] != 0)
            allResetZero = false;
    }
    if (allResetZero)
        for (int32_t i = 0; i < VISWARN_KINDS; ++i)
            if (VISWARN_TABLE[i].bit & VISWARN_RESET_BITS)
                g_colors[i] = VISWARN_TABLE[i].defaultColor;
    g_colorsLoaded = true;
}

} // namespace

int32_t viswarn_markForPaint()
{
    const uint32_t options = getVisWarnOptions(0);
    // Without warnings, or with only the colour-only bit, the marks stay.
    if (options == 0 || options == 0x8)
        return static_cast<int32_t>(options);
    viswarn_setViswarnFlags(0);
    return static_cast<int32_t>(options);
}

int32_t visualWarningIndex(uint32_t bits)
{
    for (int32_t i = 0; i < VISWARN_KINDS; ++i)
        if (bits & VISWARN_TABLE[i].bit)
            return i;
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

COLORREF getVisWarnColorForIndex(int32_t index)
{
    LOCALASSERT(index >= 0 && index < VISWARN_KINDS);
    if (!g_colorsLoaded)
        loadColors();
    return g_colors[index];
}

COLORREF getVisWarnColorForWarning(uint32_t bits)
{
    return getVisWarnColorForIndex(visualWarningIndex(bits));
}

void setVisWarnColorForWarning(uint32_t bits, COLORREF color)
{
    const int32_t index = visualWarningIndex(bits);
    if (!g_colorsLoaded)
        loadColors();
    g_colors[index] = color;
    for (int32_t i = 0; i < VISWARN_KINDS; ++i) {
        char key[32];
        colorKey(key, VISWARN_TABLE[i].bit);
        util_setPrivateProfileInt(key, static_cast<int32_t>(g_colors[i]));
    }
}

COLORREF getVisWarnDefaultColorForWarning(uint32_t bits)
{
    return VISWARN_TABLE[visualWarningIndex(bits)].defaultColor;
}

uint32_t getVisWarnOptions(int32_t /*view*/)
{
    if (!g_optionsLoaded) {
        g_options = static_cast<uint32_t>(util_getPrivateProfileInt("VISWARNOPTS", 0)) & 0xFFFFu;
        g_optionsLoaded = true;
    }
    return g_options;
}

BOOL setVisWarnOptions(uint32_t options)
{
    g_options = options & 0xFFFFu;
    g_optionsLoaded = true;
    return util_setPrivateProfileInt("VISWARNOPTS", static_cast<int32_t>(g_options));
}

void viswarn_forgetSettings()
{
    g_optionsLoaded = false;
    g_colorsLoaded = false;
}
