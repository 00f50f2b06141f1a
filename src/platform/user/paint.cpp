// Invalid regions, WM_PAINT and window device contexts.
#include "dc.h"
#include "msgq.h"
#include "wnd.h"

namespace plat {

namespace {

HWND findIn(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE))
        return nullptr;
    if (w->hasUpdate)
        return hwnd;
    for (HWND k : w->children)
        if (HWND h = findIn(k))
            return h;
    return nullptr;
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
    UnionRect(&w->update, &w->update, &r);
    w->hasUpdate = true;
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
        paint_validate(hwnd);
    }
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
    ps->rcPaint = w->hasUpdate ? w->update : RECT{};
    bool erase = w->erase;
    paint_validate(hwnd);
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
