// The virtual screen's size, which follows the display's window.
#include <algorithm>

#include "screen.h"
#include "wnd.h"

namespace plat {

namespace {

constexpr int kLeastWidth = 640;
constexpr int kLeastHeight = 480;

SIZE& current()
{
    static SIZE size{kScreenWidth, kScreenHeight};
    return size;
}

} // namespace

int screen_width()
{
    return current().cx;
}

int screen_height()
{
    return current().cy;
}

void screen_setSize(int width, int height)
{
    width = std::max(width, kLeastWidth);
    height = std::max(height, kLeastHeight);
    if (width == current().cx && height == current().cy)
        return;
    current() = SIZE{width, height};
    if (Window* desktop = wnd_get(GetDesktopWindow()))
        desktop->rect = RECT{0, 0, width, height};
    // A maximised window fills the work area whatever its size; the others
    // keep their place, as on a desktop whose screen changed.
    const RECT area = workArea();
    for (HWND top : wnd_topLevel())
        if (Window* w = wnd_get(top); w && (w->style & WS_MAXIMIZE))
            SetWindowPos(top, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace plat
