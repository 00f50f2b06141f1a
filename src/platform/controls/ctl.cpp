// What the standard controls share.
#include "ctl.h"

#include <algorithm>

namespace plat {

void ctl_notify(HWND control, WORD code)
{
    HWND parent = GetParent(control);
    if (parent)
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

// Only works out the position; the caller scrolls and updates the bar.
int ctl_scrollTarget(HWND control, int bar, WPARAM request, int at, int line, int page, int last)
{
    SCROLLINFO track{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    switch (LOWORD(request)) {
    case SB_LINEUP:
        at -= line;
        break;
    case SB_LINEDOWN:
        at += line;
        break;
    case SB_PAGEUP:
        at -= page;
        break;
    case SB_PAGEDOWN:
        at += page;
        break;
    case SB_TOP:
        at = 0;
        break;
    case SB_BOTTOM:
        at = last;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        at = HIWORD(request);
        // The message carries 16 bits of the thumb position. At 70000 it says 4464; the bar's
        // track position has the same low 16 bits, so the full 70000 is used. If they differ, the
        // message's value stands.
        if (GetScrollInfo(control, bar, &track) && (track.nTrackPos & 0xFFFF) == at)
            at = track.nTrackPos;
        break;
    default:
        return -1;
    }
    // A negative `last`, for content shorter than the page, counts as 0 and keeps the clamp limits
    // in order.
    return std::clamp(at, 0, std::max(last, 0));
}

bool ctl_fontMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    Window* w = wnd_get(control);
    if (message == WM_SETFONT) {
        w->font = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            InvalidateRect(control, nullptr, TRUE);
        result = 0;
        return true;
    }
    if (message == WM_GETFONT) {
        result = reinterpret_cast<LRESULT>(w->font);
        return true;
    }
    return false;
}

ControlPaint::ControlPaint(HWND control, UINT colorMessage) : control_(control)
{
    BeginPaint(control, &ps_);
    GetClientRect(control, &client_);
    Window* w = wnd_get(control);
    if (w->font)
        SelectObject(ps_.hdc, w->font);
    HWND parent = GetParent(control);
    auto wp = reinterpret_cast<WPARAM>(ps_.hdc);
    auto lp = reinterpret_cast<LPARAM>(control);
    LRESULT b = parent ? SendMessage(parent, colorMessage, wp, lp) : 0;
    // Without a parent, or when it returns no brush, DefWindowProc supplies the default colours
    // and brush.
    if (!b)
        b = DefWindowProc(control, colorMessage, wp, lp);
    brush_ = reinterpret_cast<HBRUSH>(b);
    // Comes after the parent's turn, so grey wins over a text colour the parent has set.
    if (!IsWindowEnabled(control))
        SetTextColor(ps_.hdc, GetSysColor(COLOR_GRAYTEXT));
    FillRect(ps_.hdc, &client_, brush_);
}

ControlPaint::~ControlPaint()
{
    EndPaint(control_, &ps_);
}

// The structure lives on the stack, which is enough because SendMessage returns only after the
// parent has drawn. The parent must not keep the pointer.
void ctl_drawItem(HWND control, HDC hdc, UINT ctlType, UINT itemId, UINT state, const RECT& rect, ULONG_PTR data)
{
    HWND parent = GetParent(control);
    if (!parent)
        return;
    if (!IsWindowEnabled(control))
        state |= ODS_DISABLED;
    DRAWITEMSTRUCT dis{
        ctlType, static_cast<UINT>(GetDlgCtrlID(control)), itemId, ODA_DRAWENTIRE, state, control, hdc, rect, data};
    SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

} // namespace plat
