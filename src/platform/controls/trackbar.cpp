// Trackbars: a position within a range, set by the program or dragged by
// the user; each user change is reported to the parent as a scroll message.
#include <algorithm>
#include <utility>

#include "ctl.h"
#include "plat/driver.h"

namespace plat {

namespace {

// Keeps a range, a position and step sizes for each trackbar window, answers the TBM_ messages
// from them and paints the thumb in proportion. TrackbarWndProc gets the state from ctl_state and
// changes it for the program without telling the parent. plat_userTrackbar stands for the user's
// drag: it changes the same state and then sends the parent its scroll messages. Positions are
// stored through clamped, so a new range also moves a position that falls outside it.
struct TrackbarState : WindowState {
    int min = 0;
    int max = 100;
    int pos = 0;
    int page = 20;
    int line = 1;
};

// std::clamp needs its low bound not above its high one, so a maximum below the minimum counts as
// the minimum: with min 10 and max 5 every position becomes 10. Clamping as LPARAM limits the
// value before it is narrowed to int.
int clamped(const TrackbarState* s, LPARAM pos)
{
    return static_cast<int>(std::clamp<LPARAM>(pos, s->min, std::max(s->min, s->max)));
}

void setRange(HWND hwnd, TrackbarState* s, int min, int max, bool redraw)
{
    s->min = min;
    s->max = max;
    s->pos = clamped(s, s->pos);
    if (redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
}

void paint(HWND hwnd, const TrackbarState* s)
{
    ControlPaint p(hwnd, WM_CTLCOLORSTATIC);
    // The channel across the middle and the thumb at its place on it.
    const RECT& c = p.client();
    int mid = (c.top + c.bottom) / 2;
    RECT channel{c.left + 4, mid - 2, c.right - 4, mid + 2};
    FillRect(p.dc(), &channel, GetSysColorBrush(COLOR_BTNSHADOW));
    // At least 1, since an empty range would divide by zero below. With range 0 to 100, position
    // 25 and a channel 200 wide starting at 4, x is 4 + 200 * 25 / 100 = 54.
    int span = std::max(1, s->max - s->min);
    int x = channel.left + (channel.right - channel.left) * (s->pos - s->min) / span;
    RECT thumb{x - 4, c.top + 2, x + 4, c.bottom - 2};
    FillRect(p.dc(), &thumb, GetSysColorBrush(COLOR_BTNFACE));
}

} // namespace

LRESULT TrackbarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    auto* s = ctl_state<TrackbarState>(hwnd, message, wParam, lParam, result);
    if (!s)
        return result;
    switch (message) {
    case TBM_GETPOS:
        return s->pos;
    case TBM_GETRANGEMIN:
        return s->min;
    case TBM_GETRANGEMAX:
        return s->max;
    case TBM_SETPOS:
        s->pos = clamped(s, lParam);
        if (wParam)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case TBM_SETRANGE:
        // Minimum in the low word, maximum in the high one; the cast through short keeps the sign,
        // so 0xFFF6 is read as -10.
        setRange(hwnd, s, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), wParam != 0);
        return 0;
    case TBM_SETRANGEMIN:
        setRange(hwnd, s, static_cast<int>(lParam), s->max, wParam != 0);
        return 0;
    case TBM_SETRANGEMAX:
        setRange(hwnd, s, s->min, static_cast<int>(lParam), wParam != 0);
        return 0;
    case TBM_SETPAGESIZE:
        return std::exchange(s->page, static_cast<int>(lParam));
    case TBM_GETPAGESIZE:
        return s->page;
    case TBM_SETLINESIZE:
        return std::exchange(s->line, static_cast<int>(lParam));
    case TBM_GETLINESIZE:
        return s->line;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        return 0;
    case WM_PAINT:
        paint(hwnd, s);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace plat

using namespace plat;

void plat_userTrackbar(HWND trackbar, int pos)
{
    auto* s = wnd_state<TrackbarState>(trackbar);
    std::string why;
    if (!s) {
        plat_fail("cannot move a trackbar: " + wnd_describe(trackbar) + " is none");
        return;
    }
    if (!wnd_userCanReach(trackbar, why)) {
        plat_fail("cannot move a trackbar: " + why);
        return;
    }
    // Stored before the messages go out, so that a parent asking with TBM_GETPOS gets the new
    // position.
    s->pos = clamped(s, pos);
    InvalidateRect(trackbar, nullptr, TRUE);
    UINT message = (GetWindowLong(trackbar, GWL_STYLE) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    HWND parent = GetParent(trackbar);
    auto lp = reinterpret_cast<LPARAM>(trackbar);
    // The high word carries only the low 16 bits of the position; TBM_GETPOS returns it whole.
    for (WORD code : {TB_THUMBTRACK, TB_THUMBPOSITION})
        SendMessage(parent, message, MAKEWPARAM(code, static_cast<WORD>(s->pos)), lp);
    SendMessage(parent, message, MAKEWPARAM(TB_ENDTRACK, 0), lp);
}
