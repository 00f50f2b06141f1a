// The virtual screen and the fixed sizes of window parts, in pixels.
#pragma once

#include "plat/gdi.h"

namespace plat {

// The screen is 1024 x 768 until the display's window gives it another
// size (screen_setSize); the work area leaves a 28-pixel task bar below.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kTaskBar = 28;
int screen_width();
int screen_height();
constexpr int kBorder = 1;
constexpr int kDlgFrame = 3;
constexpr int kFrame = 4;
constexpr int kEdge = 2;
constexpr int kCaption = 19;
constexpr int kMenuBar = 19;
constexpr int kScrollBar = 16;
constexpr int kMenuCheck = 16; // matches the font height, so owner-drawn items fit a line
constexpr int kDoubleClickMs = 500;
// A one-line field (combo box, status bar): the font height and 3-pixel margins.
constexpr int kFieldHeight = PLAT_FONT_CY + 6;

inline RECT workArea()
{
    return RECT{0, 0, screen_width(), screen_height() - kTaskBar};
}

// The screen takes a new size (at least 640 x 480): the desktop window
// takes it, each maximised top-level window fills the new work area (its
// WM_SIZE follows), and every top-level window hears WM_DISPLAYCHANGE.
void screen_setSize(int width, int height);

} // namespace plat
