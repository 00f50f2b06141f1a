// What the standard controls share.
#pragma once

#include "plat/controls.h"
#include "plat/gdi.h"
#include "wnd.h"

namespace plat {

// WM_COMMAND with the control's id and `code`, sent to its parent.
void ctl_notify(HWND control, WORD code);

// WM_SETFONT and WM_GETFONT: true when `message` is one of them.
bool ctl_fontMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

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

// Owner-drawn items: WM_DRAWITEM to the parent.
void ctl_drawItem(HWND control, HDC hdc, UINT ctlType, UINT itemId, UINT state, const RECT& rect, ULONG_PTR data);

// A user's choice of item `index` in a combo box: the list opens, the item
// is chosen and the list closes, with the notifications of each step.
void combo_userChoose(HWND combo, int index);

} // namespace plat
