// Scroll bar controls: a bar of their own, set by the program through the
// SB_CTL calls; a press on an arrow or the track asks the parent to scroll a
// line or a page, a thumb taken by the mouse is dragged, and each request
// reaches the parent as WM_HSCROLL (or WM_VSCROLL) with the bar in lParam.
#include "ctl.h"
#include "ncdraw.h"

namespace plat {

namespace {

bool vertical(HWND hwnd)
{
    return (GetWindowLong(hwnd, GWL_STYLE) & SBS_VERT) != 0;
}

RECT clientOf(HWND hwnd)
{
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
}

NcScrollParts partsOf(HWND hwnd, const ScrollBarControlState* s)
{
    return nc_scrollParts(clientOf(hwnd), s->bar, vertical(hwnd), IsWindowEnabled(hwnd) != FALSE);
}

void request(HWND hwnd, WORD code, int pos = 0)
{
    SendMessage(GetParent(hwnd), vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)),
                reinterpret_cast<LPARAM>(hwnd));
}

POINT pointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

void press(HWND hwnd, ScrollBarControlState* s, POINT at)
{
    const NcScrollParts parts = partsOf(hwnd, s);
    const int code = nc_partsRequest(clientOf(hwnd), parts, vertical(hwnd), at);
    if (code < 0)
        return;
    if (code == SB_THUMBTRACK) {
        s->dragging = true;
        s->grab = vertical(hwnd) ? at.y - parts.thumb.top : at.x - parts.thumb.left;
        s->bar.trackPos = s->bar.pos;
        SetCapture(hwnd);
        return;
    }
    request(hwnd, static_cast<WORD>(code));
    if (IsWindow(hwnd))
        request(hwnd, SB_ENDSCROLL);
}

void drag(HWND hwnd, ScrollBarControlState* s, POINT at, bool done)
{
    const int start = (vertical(hwnd) ? at.y : at.x) - s->grab;
    s->bar.trackPos = nc_partsPos(partsOf(hwnd, s), s->bar, vertical(hwnd), start);
    if (done) {
        s->dragging = false;
        ReleaseCapture();
    }
    request(hwnd, done ? SB_THUMBPOSITION : SB_THUMBTRACK, s->bar.trackPos);
    if (done && IsWindow(hwnd))
        request(hwnd, SB_ENDSCROLL);
}

} // namespace

LRESULT ScrollBarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    auto* s = ctl_state<ScrollBarControlState>(hwnd, message, wParam, lParam, result);
    if (!s)
        return result;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        nc_scrollBar(dc, clientOf(hwnd), s->bar, vertical(hwnd), IsWindowEnabled(hwnd) != FALSE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        press(hwnd, s, pointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (s->dragging)
            drag(hwnd, s, pointOf(lParam), false);
        return 0;
    case WM_LBUTTONUP:
        if (s->dragging)
            drag(hwnd, s, pointOf(lParam), true);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace plat
