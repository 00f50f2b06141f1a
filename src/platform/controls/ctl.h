// What the standard controls share.
#pragma once

#include <memory>

#include "plat/controls.h"
#include "plat/gdi.h"
#include "wnd.h"

namespace plat {

// WM_COMMAND with the control's id and `code`, sent to its parent.
void ctl_notify(HWND control, WORD code);

// WM_SETFONT and WM_GETFONT: true when `message` is one of them.
bool ctl_fontMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The start of each control procedure: the control's state (made at
// WM_NCCREATE), WM_SETFONT and WM_GETFONT answered, and a repaint asked for
// after WM_ENABLE, WM_SIZE and WM_SETTEXT. Null when the message has been
// answered already, with `result`.
template <typename S> S* ctl_state(HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    Window* w = wnd_get(control);
    if (w && message == WM_NCCREATE)
        w->state = std::make_unique<S>();
    S* s = w ? dynamic_cast<S*>(w->state.get()) : nullptr;
    if (!s) {
        result = w ? DefWindowProc(control, message, wParam, lParam) : 0;
        return nullptr;
    }
    if (ctl_fontMessage(control, message, wParam, lParam, result))
        return nullptr;
    if (message == WM_ENABLE || message == WM_SIZE || message == WM_SETTEXT)
        InvalidateRect(control, nullptr, TRUE);
    return s;
}

// A control painting itself: BeginPaint, the font selected, the colours and
// background brush from the parent (`colorMessage`, a WM_CTLCOLOR*), the
// client area filled and grey text when the control is disabled.
class ControlPaint {
public:
    ControlPaint(HWND control, UINT colorMessage);
    ~ControlPaint();
    ControlPaint(const ControlPaint&) = delete;
    ControlPaint& operator=(const ControlPaint&) = delete;

    HDC dc() const { return ps_.hdc; }
    const RECT& client() const { return client_; }
    HBRUSH background() const { return brush_; }

private:
    HWND control_;
    PAINTSTRUCT ps_;
    RECT client_;
    HBRUSH brush_;
};

// The position a WM_VSCROLL or WM_HSCROLL request of scroll bar `bar` asks
// for, from `at`: a line or a page either way, the top or `last`, or the
// thumb's (the bar's own track position where the message's 16 bits cut
// it); kept within 0 to `last`. -1 for a request that moves nothing.
int ctl_scrollTarget(HWND control, int bar, WPARAM request, int at, int line, int page, int last);

// Owner-drawn items: WM_DRAWITEM to the parent.
void ctl_drawItem(HWND control, HDC hdc, UINT ctlType, UINT itemId, UINT state, const RECT& rect, ULONG_PTR data);

// Where a button or a static control draws its text and how: the
// rectangle in its client area and the DrawText format. False for a kind
// that draws no text of its own (owner-drawn, a frame, an image).
bool button_textRoom(HWND button, RECT& room, UINT& format);
bool static_textRoom(HWND control, RECT& room, UINT& format);

// A user's choice of item `index` in a combo box: the list opens, the item
// is chosen and the list closes, with the notifications of each step.
void combo_userChoose(HWND combo, int index);
// The list a drop-down combo box dropped; null while it is closed.
HWND combo_droppedList(HWND combo);

} // namespace plat
