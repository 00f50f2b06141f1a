// The virtual screen and the fixed sizes of window parts, in pixels.
#pragma once

#include "plat/gdi.h"

namespace plat {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kWorkAreaBottom = 740; // a 28-pixel task bar below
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
    return RECT{0, 0, kScreenWidth, kWorkAreaBottom};
}

} // namespace plat
