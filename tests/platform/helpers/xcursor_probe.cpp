/*
 * Opens a connection of its own to the named display, moves the pointer there and reads back the
 * cursor shown, as width, height and then the pixels. A 2 by 2 cursor thus gives six values.
 */
#include "xcursor_probe.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace kwbtest {

namespace {

// XFixes answers only a client that asked for its version first.
Display* open(const std::string& display)
{
    Display* d = XOpenDisplay(display.c_str());
    int event = 0;
    int error = 0;
    int major = 4;
    int minor = 0;
    if (d && (!XFixesQueryExtension(d, &event, &error) || !XFixesQueryVersion(d, &major, &minor))) {
        XCloseDisplay(d);
        return nullptr;
    }
    return d;
}

std::vector<uint32_t> imageAt(Display* d, int x, int y)
{
    XWarpPointer(d, 0, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
    // Waits until the server has handled the move before the picture is asked for.
    XSync(d, False);
    std::vector<uint32_t> picture;
    if (XFixesCursorImage* image = XFixesGetCursorImage(d)) {
        picture.push_back(image->width);
        picture.push_back(image->height);
        // XFixes stores each pixel in an unsigned long, 64 bits wide on many systems, with the
        // colour in the low 32.
        for (int i = 0; i < image->width * image->height; ++i)
            picture.push_back(static_cast<uint32_t>(image->pixels[i]));
        XFree(image);
    }
    return picture;
}

} // namespace

std::vector<uint32_t> xcursorAt(const std::string& display, int x, int y)
{
    Display* d = open(display);
    if (!d)
        return {};
    std::vector<uint32_t> picture = imageAt(d, x, y);
    XCloseDisplay(d);
    return picture;
}

} // namespace kwbtest
