// Buttons: push buttons, check boxes, radio buttons and group boxes.
#include <algorithm>

#include "ctl.h"

namespace plat {

namespace {

struct ButtonState : WindowState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
    HANDLE image = nullptr;
};

DWORD kind(const Window* w)
{
    return w->style & BS_TYPEMASK;
}

bool isCheckable(DWORD k)
{
    return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON ||
           k == BS_3STATE || k == BS_AUTO3STATE;
}

bool isRadio(DWORD k)
{
    return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON;
}

// An automatic radio button that is checked unchecks the other automatic
// radio buttons of its group.
void uncheckGroup(HWND button)
{
    for (HWND h : wnd_group(button)) {
        Window* w = wnd_get(h);
        if (h != button && w && w->cls == wnd_get(button)->cls && kind(w) == BS_AUTORADIOBUTTON)
            SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void clicked(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    auto* s = static_cast<ButtonState*>(w->state.get());
    switch (kind(w)) {
    case BS_AUTOCHECKBOX:
        SendMessage(hwnd, BM_SETCHECK, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE:
        SendMessage(hwnd, BM_SETCHECK, (s->check + 1) % 3, 0);
        break;
    case BS_AUTORADIOBUTTON:
        SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
        uncheckGroup(hwnd);
        break;
    case BS_GROUPBOX:
        return;
    default:
        break;
    }
    ctl_notify(hwnd, BN_CLICKED);
}

const char* mark(DWORD k, UINT check)
{
    if (isRadio(k))
        return check == BST_CHECKED ? "(*)" : "( )";
    return check == BST_CHECKED ? "[X]" : check == BST_INDETERMINATE ? "[?]" : "[ ]";
}

void paint(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    auto* s = static_cast<ButtonState*>(w->state.get());
    DWORD k = kind(w);
    ControlPaint p(hwnd, WM_CTLCOLORBTN);
    RECT r = p.client();
    if (k == BS_OWNERDRAW) {
        UINT state = (s->pushed ? ODS_SELECTED : 0) | (s->focused ? ODS_FOCUS : 0);
        ctl_drawItem(hwnd, p.dc(), ODT_BUTTON, 0, state, r, 0);
        return;
    }
    SetBkMode(p.dc(), TRANSPARENT);
    if (k == BS_GROUPBOX) {
        DrawText(p.dc(), w->text.c_str(), -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE);
        return;
    }
    if (isCheckable(k)) {
        // The mark takes the first three cells, the label follows a blank on.
        TextOut(p.dc(), r.left, r.top + (r.bottom - r.top - PLAT_FONT_CY) / 2, mark(k, s->check), 3);
        r.left += 4 * PLAT_FONT_CX;
        DrawText(p.dc(), w->text.c_str(), -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    DrawText(p.dc(), w->text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

LRESULT dialogCode(const Window* w)
{
    switch (kind(w)) {
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_OWNERDRAW:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

} // namespace

LRESULT ButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    auto* s = ctl_state<ButtonState>(hwnd, message, wParam, lParam, result);
    if (!s)
        return result;
    Window* w = wnd_get(hwnd);
    switch (message) {
    case WM_GETDLGCODE:
        return dialogCode(w);
    case BM_GETCHECK:
        return isCheckable(kind(w)) ? s->check : BST_UNCHECKED;
    case BM_SETCHECK:
        if (isCheckable(kind(w))) {
            s->check = static_cast<UINT>(std::min<WPARAM>(wParam, BST_INDETERMINATE));
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case BM_GETSTATE:
        return (isCheckable(kind(w)) ? s->check : 0) | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        s->pushed = wParam != 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_SETSTYLE:
        w->style = (w->style & 0xFFFF0000) | LOWORD(wParam);
        if (lParam)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_CLICK:
        if (IsWindowEnabled(hwnd)) {
            SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            SendMessage(hwnd, WM_LBUTTONUP, 0, 0);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (kind(w) == BS_GROUPBOX)
            return 0;
        SetFocus(hwnd);
        s->pushed = true;
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONUP: {
        bool was = s->pushed;
        s->pushed = false;
        ReleaseCapture();
        InvalidateRect(hwnd, nullptr, TRUE);
        RECT r;
        GetClientRect(hwnd, &r);
        if (was && PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
            clicked(hwnd);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            s->pushed = true;
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE && s->pushed) {
            s->pushed = false;
            clicked(hwnd);
            return 0;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        s->focused = message == WM_SETFOCUS;
        InvalidateRect(hwnd, nullptr, TRUE);
        if (w->style & BS_NOTIFY)
            ctl_notify(hwnd, message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
        return 0;
    case WM_PAINT:
        paint(hwnd);
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace plat
