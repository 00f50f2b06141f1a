// Window rectangles, moving and sizing, and coordinate conversion.
#include <algorithm>

#include "msgq.h"
#include "wnd.h"

using namespace plat;

namespace {

// Moves a window to `r` (in its parent's client coordinates) and tells it.
void applyRect(HWND hwnd, const RECT& r, bool repaint)
{
    Window* w = wnd_get(hwnd);
    RECT old = w->rect;
    // An unchanged rectangle sends no messages and repaints nothing, even when `repaint` is set.
    if (EqualRect(&old, &r))
        return;
    w->rect = r;
    // While minimised or maximised, the place to restore to stays as it was.
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
        w->normalRect = r;
    bool moved = old.left != r.left || old.top != r.top;
    // Going from 10,10,110,60 to 20,10,120,60 moves the window but keeps it 100 by 50, so only
    // WM_MOVE is sent.
    bool sized = old.right - old.left != r.right - r.left || old.bottom - old.top != r.bottom - r.top;
    // A maximised window sized (the screen changed) hears it as maximised.
    if (sized)
        wnd_sendSize(hwnd);
    // The size message may have ended the window, so it is looked up before each further step.
    if (moved && wnd_get(hwnd))
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(r.left, r.top));
    if (repaint && wnd_get(hwnd)) {
        paint_invalidateTree(hwnd, true);
        if (Window* p = wnd_get(wnd_get(hwnd)->parent)) {
            // The parent repaints both places: the old one to fill what was uncovered, the new one
            // for what lies there now.
            InvalidateRect(p->handle, &old, TRUE);
            InvalidateRect(p->handle, &r, TRUE);
        }
    }
}

void reorder(HWND hwnd, HWND after)
{
    Window* w = wnd_get(hwnd);
    if (!w->parent) {
        wnd_placeTopLevel(hwnd, after);
        return;
    }
    std::vector<HWND>& list = wnd_get(w->parent)->children;
    // Taken out before the search below, since erasing would invalidate an iterator found earlier.
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        list.insert(list.begin(), hwnd);
        return;
    }
    auto it = std::find(list.begin(), list.end(), after);
    // The front of the list is the top. With A, B, C, placing C after A gives A, C, B; an `after`
    // that is no sibling puts the window at the bottom.
    list.insert(after == HWND_BOTTOM || it == list.end() ? list.end() : it + 1, hwnd);
}

} // namespace

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    Window* w = wnd_require(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = w->rect;
    // A child's rectangle is kept in its parent's client coordinates. At 10,20 in a parent whose
    // client area starts at 100,150 on the screen, it is reported at 110,170.
    if (Window* p = wnd_get(w->parent)) {
        POINT o = wnd_clientOrigin(p);
        OffsetRect(rect, o.x, o.y);
    }
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    Window* w = wnd_require(hwnd);
    if (!w || !rect)
        return FALSE;
    SIZE sz = wnd_clientSize(w);
    *rect = RECT{0, 0, sz.cx, sz.cy};
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    if (!wnd_require(hwnd))
        return FALSE;
    applyRect(hwnd, RECT{x, y, x + width, y + height}, repaint != FALSE);
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = wnd_require(hwnd);
    if (!w)
        return FALSE;
    RECT r = w->rect;
    // Moving shifts all four edges, so the size survives when SWP_NOSIZE is given; sizing below
    // keeps the left and top edges.
    if (!(flags & SWP_NOMOVE))
        OffsetRect(&r, x - r.left, y - r.top);
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + cx;
        r.bottom = r.top + cy;
    }
    if (!(flags & SWP_NOZORDER))
        reorder(hwnd, insertAfter);
    if (flags & SWP_FRAMECHANGED)
        wnd_invalidateFrame(hwnd);
    applyRect(hwnd, r, !(flags & SWP_NOREDRAW));
    // SW_SHOWNA shows the window without activating it. With both show and hide flags set, the
    // hide comes last and wins.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

namespace {

// Moves a point by the window's client origin, `sign` times.
BOOL shiftByClientOrigin(HWND hwnd, LPPOINT point, int sign)
{
    Window* w = wnd_require(hwnd);
    if (!w || !point)
        return FALSE;
    POINT o = wnd_clientOrigin(w);
    point->x += sign * o.x;
    point->y += sign * o.y;
    return TRUE;
}

} // namespace

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    return shiftByClientOrigin(hwnd, point, 1);
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    return shiftByClientOrigin(hwnd, point, -1);
}

// A null window stands for the screen, whose origin is 0,0. From client origin 100,50 to 30,20 the
// shift is 70,30, so the point 5,5 becomes 75,35.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    POINT a{0, 0};
    POINT b{0, 0};
    if (from && !ClientToScreen(from, &a))
        return 0;
    if (to && !ClientToScreen(to, &b))
        return 0;
    LONG dx = a.x - b.x;
    LONG dy = a.y - b.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The shift is packed with x in the low word and y in the high word, so a negative one must be
    // read back as a signed short. Zero can mean failure or no shift at all.
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    // A window that exists only on the stack carries the styles to wnd_insets. Its menu handle 1
    // merely says that there is a menu and must not be used as a real one.
    Window probe;
    probe.style = style;
    probe.exStyle = exStyle;
    probe.menu = menu ? reinterpret_cast<HMENU>(1) : nullptr;
    RECT in = wnd_insets(&probe);
    // The edges move outward: with insets of 4 on the left and 23 at the top, a client corner at
    // 0,0 gives a window corner at -4,-23.
    rect->left -= in.left;
    rect->top -= in.top;
    rect->right += in.right;
    rect->bottom += in.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu)
{
    return AdjustWindowRectEx(rect, style, menu, 0);
}
