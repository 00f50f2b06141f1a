// The scroll bars of a window, and of a scroll bar control (SB_CTL): shown
// or hidden, range, page and position.
#include <algorithm>

#include "plat/controls.h"
#include "plat/driver.h"
#include "wnd.h"

using namespace plat;

namespace {

// Keeps range, page and position for a window's two bars and for a scroll bar control, and reports
// user scrolling as messages. The public calls find their ScrollBar through barOf, and the setters
// all pass through SetScrollInfo, which clamps the state before anything reads it back.
// ShowScrollBar instead works on the window's style bits, since those decide how much room the
// client area keeps. plat_userScroll sends WM_HSCROLL or WM_VSCROLL and leaves the position to the
// receiver's handler.
DWORD styleOf(int bar)
{
    switch (bar) {
    case SB_HORZ:
        return WS_HSCROLL;
    case SB_VERT:
        return WS_VSCROLL;
    case SB_BOTH:
        return WS_HSCROLL | WS_VSCROLL;
    default:
        return 0;
    }
}

// The bar's state, or null (ERROR_INVALID_PARAMETER) for anything but one
// bar: SB_CTL names a scroll bar control's own.
ScrollBar* barOf(HWND hwnd, int bar)
{
    Window* w = wnd_require(hwnd);
    if (!w)
        return nullptr;
    // A control keeps its bar in its own state, so a window of another kind has none and fails
    // here.
    if (bar == SB_CTL) {
        if (auto* control = wnd_state<ScrollBarControlState>(hwnd))
            return &control->bar;
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (bar != SB_HORZ && bar != SB_VERT) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return &w->scroll[bar];
}

// The page fits the range, the position the range less the page.
void clamp(ScrollBar& b)
{
    // An inverted range collapses to the single value min. With range 0..99 and page 10 the span
    // is 100 and the last position 99 - 9 = 90; a page of 0 or 1 lets the position reach max.
    if (b.max < b.min)
        b.max = b.min;
    auto span = static_cast<UINT>(static_cast<int64_t>(b.max) - b.min + 1);
    b.page = std::min(b.page, span);
    int last = b.max - std::max(static_cast<int>(b.page) - 1, 0);
    b.pos = std::clamp(b.pos, b.min, last);
}

void redrawFrame(HWND hwnd, BOOL redraw)
{
    if (redraw)
        InvalidateRect(hwnd, nullptr, FALSE);
}

} // namespace

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    Window* w = wnd_require(hwnd);
    DWORD bits = styleOf(bar);
    if (!w || !bits) {
        if (w)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Sizes are compared before and after because a bar takes room from the client area. If
    // nothing changed, as when the bar was already shown, no WM_SIZE goes out.
    SIZE before = wnd_clientSize(w);
    if (show)
        w->style |= bits;
    else
        w->style &= ~bits;
    SIZE after = wnd_clientSize(w);
    if (before.cx != after.cx || before.cy != after.cy) {
        wnd_sendSize(hwnd);
        // The WM_SIZE handler may have destroyed the window.
        if (IsWindow(hwnd))
            InvalidateRect(hwnd, nullptr, TRUE);
    }
    return TRUE;
}

// Takes over just the fields named in fMask and returns the position after clamping, which may
// differ from the one asked for.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    ScrollBar* b = barOf(hwnd, bar);
    if (!b || !info)
        return 0;
    if (info->fMask & SIF_RANGE) {
        b->min = info->nMin;
        b->max = info->nMax;
    }
    if (info->fMask & SIF_PAGE)
        b->page = info->nPage;
    if (info->fMask & SIF_POS)
        b->pos = info->nPos;
    // Clamping waits until all fields are in, so a new range and a position valid only within it
    // can arrive in one call.
    clamp(*b);
    redrawFrame(hwnd, redraw);
    return b->pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info)
{
    ScrollBar* b = barOf(hwnd, bar);
    if (!b || !info)
        return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = b->min;
        info->nMax = b->max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = b->page;
    if (info->fMask & SIF_POS)
        info->nPos = b->pos;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = b->trackPos;
    return TRUE;
}

// Narrowing the range can move the position: at 80 with no page, a new range of 0..50 leaves it at
// 50.
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    if (!barOf(hwnd, bar))
        return FALSE;
    SetScrollInfo(hwnd, bar, &info, redraw);
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    ScrollBar* b = barOf(hwnd, bar);
    if (!b)
        return 0;
    // Read before the update, because the caller gets the previous position.
    int old = b->pos;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar)
{
    ScrollBar* b = barOf(hwnd, bar);
    return b ? b->pos : 0;
}

void plat_userScroll(HWND hwnd, int bar, UINT code, int pos)
{
    std::string why;
    // This also proves that the window exists, which the unchecked wnd_get calls below rely on.
    if (!wnd_userCanReach(hwnd, why)) {
        plat_fail("cannot scroll: " + why);
        return;
    }
    if (bar == SB_CTL) {
        auto* control = wnd_state<ScrollBarControlState>(hwnd);
        if (!control) {
            plat_fail("cannot scroll: " + wnd_describe(hwnd) + " is no scroll bar control");
            return;
        }
        bool tracking = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
        if (tracking)
            control->bar.trackPos = pos;
        UINT message = (GetWindowLong(hwnd, GWL_STYLE) & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        // The parent hears of a control's scrolling, with the control's handle in lParam; a
        // window's own bar reports to the window itself with 0 there. The position travels only
        // with the two thumb codes.
        SendMessage(GetParent(hwnd), message, MAKEWPARAM(code, tracking ? pos : 0), reinterpret_cast<LPARAM>(hwnd));
        return;
    }
    if (bar != SB_HORZ && bar != SB_VERT) {
        plat_fail("cannot scroll: bar " + std::to_string(bar) + " is no scroll bar of a window");
        return;
    }
    if (!(wnd_get(hwnd)->style & styleOf(bar))) {
        plat_fail("cannot scroll: " + wnd_describe(hwnd) + " shows no such scroll bar");
        return;
    }
    ScrollBar& b = wnd_get(hwnd)->scroll[bar];
    bool tracking = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
    if (tracking)
        b.trackPos = pos;
    SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, tracking ? pos : 0), 0);
}
