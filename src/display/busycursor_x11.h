// The wait cursor on the desktop's window from the busy watch's thread. SDL
// and its X connection belong to the program's thread, so this one opens a
// connection of its own to the same X server and defines the window's
// cursor through it; SDL's next cursor call defines the program's again.
#pragma once

#include <memory>

struct SDL_Window;

namespace plat {

class X11BusyCursor {
public:
    // Null where the window is not an X window (another video driver) or the
    // build has no X library.
    static std::unique_ptr<X11BusyCursor> forWindow(SDL_Window* window);
    ~X11BusyCursor();
    X11BusyCursor(const X11BusyCursor&) = delete;
    X11BusyCursor& operator=(const X11BusyCursor&) = delete;

    // One thread at a time; the connection is opened on the first call.
    void show();

private:
    explicit X11BusyCursor(unsigned long window) : window_(window) {}

    unsigned long window_;
    void* display_ = nullptr;
    unsigned long cursor_ = 0;
    bool failed_ = false;
};

} // namespace plat
