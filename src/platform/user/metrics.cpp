// Metrics and colours of the virtual screen.
#include "screen.h"

#include "plat/driver.h"
#include "plat/gdi.h"

using namespace plat;

namespace {

// The check mark's width as a test set it.
int g_menuCheckWidth = kMenuCheck;

} // namespace

// Sizes in pixels. The screen is 1024 x 768 with a work area of
// (0, 0, 1024, 740); borders are 1, dialog frames 3, sizing frames 4, 3-D
// edges 2; captions and menu bars 19 high; scroll bars 16; icons 32 (small
// ones 16); cursors 32; the menu check mark 16 x 16; mice have 3 buttons.
int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return screen_width();
    case SM_CYSCREEN:
        return screen_height();
    case SM_CYFULLSCREEN:
        return workArea().bottom - kCaption;
    case SM_CXMAXIMIZED:
        return screen_width() + 2 * kFrame;
    case SM_CYMAXIMIZED:
        return workArea().bottom + 2 * kFrame;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return kScrollBar;
    case SM_CYCAPTION:
        return kCaption;
    case SM_CYMENU:
        return kMenuBar;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return kDlgFrame;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return kFrame;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return kEdge;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXMENUCHECK:
        return g_menuCheckWidth;
    case SM_CXSMICON:
    case SM_CYSMICON:
    case SM_CYMENUCHECK:
        return kMenuCheck;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXMIN:
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
        return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_MOUSEPRESENT:
        return 1;
    case SM_CMOUSEBUTTONS:
        return 3;
    default:
        return 0;
    }
}

namespace {

constexpr int kSysColorCount = 25;

bool g_highContrast = false;
bool g_screenReader = false;
// Colours a test set, CLR_INVALID where the scheme's own holds.
COLORREF g_sysColorSet[kSysColorCount] = {};
bool g_sysColorsInitialised = false;

COLORREF* sysColorSet()
{
    if (!g_sysColorsInitialised) {
        for (COLORREF& c : g_sysColorSet)
            c = CLR_INVALID;
        g_sysColorsInitialised = true;
    }
    return g_sysColorSet;
}

} // namespace

void plat_userSetHighContrast(bool on)
{
    g_highContrast = on;
}

void plat_userSetScreenReader(bool on)
{
    g_screenReader = on;
}

void plat_userSetSysColor(int index, COLORREF color)
{
    if (index >= 0 && index < kSysColorCount)
        sysColorSet()[index] = color & 0x00FFFFFF;
}

void plat_userSetMenuCheckWidth(int pixels)
{
    g_menuCheckWidth = pixels > 0 ? pixels : kMenuCheck;
}

void plat_resetUserSettings()
{
    g_menuCheckWidth = kMenuCheck;
    g_highContrast = false;
    g_screenReader = false;
    for (int i = 0; i < kSysColorCount; ++i)
        sysColorSet()[i] = CLR_INVALID;
}

BOOL SystemParametersInfo(UINT action, UINT, LPVOID pvParam, UINT)
{
    if (!pvParam)
        return FALSE;
    switch (action) {
    case SPI_GETHIGHCONTRAST: {
        auto* hc = static_cast<HIGHCONTRAST*>(pvParam);
        hc->dwFlags = g_highContrast ? HCF_HIGHCONTRASTON : 0;
        hc->lpszDefaultScheme = nullptr;
        return TRUE;
    }
    case SPI_GETWORKAREA:
        *static_cast<RECT*>(pvParam) = workArea();
        return TRUE;
    case SPI_GETSCREENREADER:
        *static_cast<BOOL*>(pvParam) = g_screenReader ? TRUE : FALSE;
        return TRUE;
    default:
        return FALSE;
    }
}

// The classic grey scheme: white windows with black text, a navy highlight
// with white text, light grey buttons with grey shadows and grey disabled text.
DWORD GetSysColor(int index)
{
    static const COLORREF colors[] = {
        RGB(192, 192, 192), // COLOR_SCROLLBAR
        RGB(0, 128, 128),   // COLOR_BACKGROUND
        RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
        RGB(128, 128, 128), // COLOR_INACTIVECAPTION
        RGB(192, 192, 192), // COLOR_MENU
        RGB(255, 255, 255), // COLOR_WINDOW
        RGB(0, 0, 0),       // COLOR_WINDOWFRAME
        RGB(0, 0, 0),       // COLOR_MENUTEXT
        RGB(0, 0, 0),       // COLOR_WINDOWTEXT
        RGB(255, 255, 255), // COLOR_CAPTIONTEXT
        RGB(192, 192, 192), // COLOR_ACTIVEBORDER
        RGB(192, 192, 192), // COLOR_INACTIVEBORDER
        RGB(128, 128, 128), // COLOR_APPWORKSPACE
        RGB(0, 0, 128),     // COLOR_HIGHLIGHT
        RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
        RGB(192, 192, 192), // COLOR_BTNFACE
        RGB(128, 128, 128), // COLOR_BTNSHADOW
        RGB(128, 128, 128), // COLOR_GRAYTEXT
        RGB(0, 0, 0),       // COLOR_BTNTEXT
        RGB(192, 192, 192), // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
        RGB(64, 64, 64),    // COLOR_3DDKSHADOW
        RGB(223, 223, 223), // COLOR_3DLIGHT
        RGB(0, 0, 0),       // COLOR_INFOTEXT
        RGB(255, 255, 225), // COLOR_INFOBK
    };
    static_assert(sizeof colors / sizeof colors[0] == kSysColorCount);
    if (index < 0 || index >= kSysColorCount)
        return 0;
    COLORREF set = sysColorSet()[index];
    return set != CLR_INVALID ? set : colors[index];
}

UINT GetDoubleClickTime()
{
    return kDoubleClickMs;
}

LONG GetMenuCheckMarkDimensions()
{
    return MAKELONG(g_menuCheckWidth, kMenuCheck);
}
