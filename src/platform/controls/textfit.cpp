// The check of what a user cannot read whole: a window beyond the screen,
// a control outside its parent, a label wider or taller than its room.
#include <string>

#include "ctl.h"
#include "plat/driver.h"

namespace plat {

namespace {

// Lists what stands or reaches outside the space it has, as entries with the window, its id, its
// text and a message. plat_cutTexts compares the window with the screen, then checkChildren goes
// down through the visible children and has checkControl test each one. A control is measured
// against its parent's client area and its text against the room that the button or static code
// reports. All entries gather in one vector handed down by reference.
std::string sizeText(int cx, int cy)
{
    return std::to_string(cx) + " x " + std::to_string(cy);
}

std::string rectText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

bool textRoom(HWND control, RECT& room, UINT& format)
{
    Window* w = wnd_get(control);
    if (w && w->cls == cls_find(WC_BUTTON))
        return button_textRoom(control, room, format);
    if (w && w->cls == cls_find(WC_STATIC))
        return static_textRoom(control, room, format);
    // Controls of other classes are left out of the text check, though their position is still
    // checked.
    return false;
}

// The text as the control draws it, in its font: wrapped to the room's
// width where it wraps; the room it needs.
SIZE needed(HWND control, const std::string& text, const RECT& room, UINT format)
{
    HDC dc = GetDC(control);
    HGDIOBJ old = nullptr;
    // A fresh DC has the system's default font, and measuring with that would give another size
    // than the control's own.
    if (Window* w = wnd_get(control); w && w->font)
        old = SelectObject(dc, w->font);
    RECT r = room;
    // DT_CALCRECT draws nothing and changes r instead: wrapped text grows downwards, a single line
    // to the right.
    DrawText(dc, text.c_str(), -1, &r, format | DT_CALCRECT);
    // The control's font must be out of the DC before the DC is released.
    if (old)
        SelectObject(dc, old);
    ReleaseDC(control, dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void checkControl(HWND control, std::vector<PlatCutText>& cuts)
{
    const int id = GetDlgCtrlID(control);
    const std::string text = plat_windowText(control);
    RECT inParent{};
    GetWindowRect(control, &inParent);
    HWND parent = GetParent(control);
    // The rectangle is passed as its two corner points and goes from screen to parent client
    // coordinates, to be comparable with the client area below.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&inParent), 2);
    RECT client{};
    GetClientRect(parent, &client);
    // Touching an edge is allowed. Client coordinates start at 0, so right and bottom are also the
    // parent's size in the message.
    if (inParent.left < client.left || inParent.top < client.top || inParent.right > client.right ||
        inParent.bottom > client.bottom) {
        cuts.push_back(PlatCutText{control, id, text,
                                   "stands at " + rectText(inParent) + ", outside its parent's " +
                                       sizeText(client.right, client.bottom)});
    }
    RECT room{};
    UINT format = 0;
    // This comes after the position check, so a control without text is still tested for its
    // place, and one control can give two entries.
    if (text.empty() || !textRoom(control, room, format))
        return;
    const SIZE need = needed(control, text, room, format);
    const int cx = room.right - room.left;
    const int cy = room.bottom - room.top;
    // A text needing 72 by 13 in a room of 60 by 13 is listed for its width alone.
    if (need.cx > cx || need.cy > cy)
        cuts.push_back(
            PlatCutText{control, id, text, "needs " + sizeText(need.cx, need.cy) + " pixels, has " + sizeText(cx, cy)});
}

void checkChildren(HWND parent, std::vector<PlatCutText>& cuts)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // A hidden window is passed over with all its children, which cannot be seen either.
        if (!IsWindowVisible(child))
            continue;
        checkControl(child, cuts);
        checkChildren(child, cuts);
    }
}

} // namespace

} // namespace plat

using namespace plat;

std::vector<PlatCutText> plat_cutTexts(HWND window)
{
    std::vector<PlatCutText> cuts;
    // A handle without a window gives an empty list, the same as a window where everything fits.
    if (!wnd_get(window))
        return cuts;
    RECT r{};
    GetWindowRect(window, &r);
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    // A window that exactly fills the screen passes. Just its position is tested here, not whether
    // its title fits.
    if (r.left < 0 || r.top < 0 || r.right > cx || r.bottom > cy) {
        cuts.push_back(PlatCutText{window, GetDlgCtrlID(window), plat_windowText(window),
                                   "stands at " + rectText(r) + ", beyond the " + sizeText(cx, cy) + " screen"});
    }
    checkChildren(window, cuts);
    return cuts;
}
