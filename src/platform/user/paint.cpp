// Invalid regions, WM_PAINT, scrolling and window device contexts.
#include <algorithm>
#include <cstring>

#include "dc.h"
#include "msgq.h"
#include "wnd.h"

namespace plat {

namespace {

// Keeps one pending update rectangle per window and turns it into painting. InvalidateRect grows
// the rectangle, paint_find walks the window tree for a window that has one, and BeginPaint,
// UpdateWindow and ValidateRect clear it through paint_validate. ScrollWindow shifts the pixels
// already drawn and invalidates what the shift uncovers. Device contexts come from dc_create and
// end in DeleteDC, so a BeginPaint needs its EndPaint and a GetDC its ReleaseDC.
HWND findIn(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    // A hidden or minimized window ends the search for its whole subtree, whatever its children
    // have pending.
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE))
        return nullptr;
    if (w->hasUpdate)
        return hwnd;
    for (HWND k : w->children)
        if (HWND h = findIn(k))
            return h;
    return nullptr;
}

// Moves the pixels of the area by dx, dy within it, a row at a time in the
// order that reads each source row before it is written over.
void moveSurfaceArea(Surface& s, const RECT& area, int dx, int dy)
{
    // Only columns whose target also lies in the area are read: for an area from 0 to 100, dx 10
    // reads 0 to 90 and dx -10 reads 10 to 100.
    const int fromLeft = std::max(area.left, area.left - dx);
    const int fromRight = std::min(area.right, area.right - dx);
    if (fromLeft >= fromRight)
        return;
    const size_t bytes = static_cast<size_t>(fromRight - fromLeft) * sizeof(uint32_t);
    const auto moveRow = [&](int y) {
        const int fromY = y - dy;
        if (fromY >= area.top && fromY < area.bottom)
            std::memmove(&s.at(fromLeft + dx, y), &s.at(fromLeft, fromY), bytes);
    };
    // With dy 1, row 5 is filled from row 4 before row 4 is filled from row 3. With dy 0 source
    // and target share a row, which is why moveRow uses memmove.
    if (dy > 0)
        for (int y = area.bottom - 1; y >= area.top; --y)
            moveRow(y);
    else
        for (int y = area.top; y < area.bottom; ++y)
            moveRow(y);
}

} // namespace

HWND paint_find(HWND filter)
{
    if (filter == reinterpret_cast<HWND>(-1))
        return nullptr;
    if (filter)
        return findIn(filter);
    for (HWND t : wnd_topLevel())
        if (HWND h = findIn(t))
            return h;
    return nullptr;
}

void paint_validate(HWND hwnd)
{
    if (Window* w = wnd_get(hwnd)) {
        w->hasUpdate = false;
        w->erase = false;
        w->update = RECT{};
    }
}

void paint_invalidateTree(HWND hwnd, bool erase)
{
    InvalidateRect(hwnd, nullptr, erase);
    for (HWND k : wnd_descendants(hwnd))
        InvalidateRect(k, nullptr, erase);
}

} // namespace plat

using namespace plat;

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase)
{
    if (!hwnd) {
        for (HWND t : wnd_topLevel())
            paint_invalidateTree(t, erase != FALSE);
        return TRUE;
    }
    Window* w = wnd_require(hwnd);
    if (!w)
        return FALSE;
    SIZE sz = wnd_clientSize(w);
    RECT client{0, 0, sz.cx, sz.cy};
    RECT r = client;
    if (rect && !IntersectRect(&r, rect, &client))
        return TRUE;
    if (IsRectEmpty(&r))
        return TRUE;
    // The result is a bounding box: {0,0,10,10} and {90,90,100,100} leave {0,0,100,100} to paint.
    UnionRect(&w->update, &w->update, &r);
    w->hasUpdate = true;
    // An erase request sticks until the window is validated; a later call with FALSE does not
    // cancel it.
    w->erase = w->erase || erase;
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT rect)
{
    Window* w = wnd_require(hwnd);
    if (!w)
        return FALSE;
    // The update area is kept as one rectangle: it goes once it is covered.
    RECT covered;
    // Covering a part changes nothing: an update area of {0,0,50,50} stays whole after validating
    // {0,0,50,20}.
    if (!rect || (IntersectRect(&covered, rect, &w->update) && EqualRect(&covered, &w->update)))
        paint_validate(hwnd);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL)
{
    Window* w = wnd_get(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        *rect = w->hasUpdate ? w->update : RECT{};
    return w->hasUpdate;
}

BOOL UpdateWindow(HWND hwnd)
{
    Window* w = wnd_require(hwnd);
    if (!w)
        return FALSE;
    if (w->hasUpdate && IsWindowVisible(hwnd)) {
        SendMessage(hwnd, WM_PAINT, 0, 0);
        // Clears the area even when the handler never called BeginPaint, and goes by handle
        // because the handler may have destroyed the window.
        paint_validate(hwnd);
    }
    return TRUE;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT rect, LPCRECT clip)
{
    Window* w = wnd_require(hwnd);
    if (!w)
        return FALSE;
    const SIZE sz = wnd_clientSize(w);
    RECT area{0, 0, sz.cx, sz.cy};
    if (rect && !IntersectRect(&area, rect, &area))
        return TRUE;
    if (clip && !IntersectRect(&area, clip, &area))
        return TRUE;
    // Damage not yet repainted travels with the pixels. The old area is cleared first because
    // InvalidateRect only adds to it.
    if (w->hasUpdate) {
        RECT moved = w->update;
        OffsetRect(&moved, dx, dy);
        paint_validate(hwnd);
        InvalidateRect(hwnd, &moved, TRUE);
    }
    Surface& s = w->surface;
    if (s.width == sz.cx && s.height == sz.cy)
        moveSurfaceArea(s, area, dx, dy);
    ++w->drawn;
    // What the move uncovered: the band along each edge it moved away from.
    auto uncovered = [hwnd](int left, int top, int right, int bottom) {
        const RECT band{left, top, right, bottom};
        InvalidateRect(hwnd, &band, TRUE);
    };
    // For an area from 0 to 100, dx 10 uncovers 0 to 10 and dx -10 uncovers 90 to 100; a shift
    // larger than the area is clamped to all of it.
    if (dx > 0)
        uncovered(area.left, area.top, std::min(area.left + dx, area.right), area.bottom);
    if (dx < 0)
        uncovered(std::max(area.right + dx, area.left), area.top, area.right, area.bottom);
    if (dy > 0)
        uncovered(area.left, area.top, area.right, std::min(area.top + dy, area.bottom));
    if (dy < 0)
        uncovered(area.left, std::max(area.bottom + dy, area.top), area.right, area.bottom);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps)
{
    Window* w = wnd_require(hwnd);
    if (!w || !ps)
        return nullptr;
    HDC hdc = dc_create(hwnd, PLAT_DC_WINDOW, DcDevice{});
    w->paint.clear();
    *ps = PAINTSTRUCT{};
    ps->hdc = hdc;
    // Must be read before paint_validate empties the update area.
    ps->rcPaint = w->hasUpdate ? w->update : RECT{};
    bool erase = w->erase;
    // Validated before the erase message goes out, so anything its handler invalidates stays
    // pending.
    paint_validate(hwnd);
    // Stays set only when an erase was due and the handler returned 0, which leaves the erasing to
    // the caller.
    ps->fErase = erase && !SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps)
{
    return ps && DeleteDC(ps->hdc);
}

HDC GetDC(HWND hwnd)
{
    if (hwnd && !wnd_require(hwnd))
        return nullptr;
    return dc_create(hwnd, PLAT_DC_WINDOW, DcDevice{});
}

HDC GetWindowDC(HWND hwnd)
{
    if (!wnd_require(hwnd))
        return nullptr;
    HDC hdc = dc_create(hwnd, PLAT_DC_WINDOW, DcDevice{});
    dc_get(hdc)->nonClient = true;
    return hdc;
}

int ReleaseDC(HWND, HDC hdc)
{
    return DeleteDC(hdc) ? 1 : 0;
}
