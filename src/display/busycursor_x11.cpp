/*
 * Takes the X window id out of an SDL window and puts the watch cursor on it; built without
 * KWB_DISPLAY_X11, forWindow gives null and show does nothing.
 */
#include "busycursor_x11.h"

#ifdef KWB_DISPLAY_X11

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/cursorfont.h>

namespace plat {

std::unique_ptr<X11BusyCursor> X11BusyCursor::forWindow(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL reads this version to know the layout of the structure, so it is filled in before the
    // query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return std::unique_ptr<X11BusyCursor>(new X11BusyCursor(info.info.x11.window));
}

X11BusyCursor::~X11BusyCursor()
{
    // Null if show never ran or could not connect; otherwise the cursor is freed while its
    // connection is still open.
    if (auto* d = static_cast<Display*>(display_)) {
        XFreeCursor(d, cursor_);
        XCloseDisplay(d);
    }
}

void X11BusyCursor::show()
{
    // A failed connection is remembered, so later calls return without trying again.
    if (!display_ && !failed_) {
        Display* d = XOpenDisplay(nullptr);
        failed_ = !d;
        if (d) {
            display_ = d;
            cursor_ = XCreateFontCursor(d, XC_watch);
        }
    }
    if (auto* d = static_cast<Display*>(display_)) {
        XDefineCursor(d, window_, cursor_);
        // Done before the program's thread hears of it, so that its own
        // cursor, defined after, is the one that stays.
        XSync(d, False);
    }
}

} // namespace plat

#else

namespace plat {

std::unique_ptr<X11BusyCursor> X11BusyCursor::forWindow(SDL_Window*)
{
    return nullptr;
}

X11BusyCursor::~X11BusyCursor() = default;

void X11BusyCursor::show() {}

} // namespace plat

#endif
