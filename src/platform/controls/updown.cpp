// Up-down controls: a position within a range beside an edit; the program
// sets and reads them. Clicks on the arrows are not simulated.
#include <algorithm>

#include "ctl.h"

namespace plat {

namespace {

struct UpDownState : WindowState {
    int min = 0;
    int max = 100;
    int pos = 0;
};

int clamped(const UpDownState* s, int pos)
{
    return std::clamp(pos, std::min(s->min, s->max), std::max(s->min, s->max));
}

} // namespace

LRESULT UpDownWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    auto* s = ctl_state<UpDownState>(hwnd, message, wParam, lParam, result);
    if (!s)
        return result;
    switch (message) {
    case UDM_SETRANGE:
        s->max = static_cast<short>(LOWORD(lParam));
        s->min = static_cast<short>(HIWORD(lParam));
        s->pos = clamped(s, s->pos);
        return 0;
    case UDM_GETRANGE:
        return MAKELONG(static_cast<WORD>(s->max), static_cast<WORD>(s->min));
    case UDM_SETPOS: {
        const int old = s->pos;
        s->pos = clamped(s, static_cast<short>(LOWORD(lParam)));
        return old;
    }
    case UDM_GETPOS:
        return s->pos;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace plat
