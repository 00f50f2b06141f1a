// Buttons: push buttons, check boxes, radio buttons and group boxes.
#include <algorithm>

#include "ctl.h"
#include "ncdraw.h"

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

// The classic faces, in pixels: a check box is a 13-pixel square, a radio
// button a 12-pixel circle, both centred on the label's line; the label
// starts a gap after them.
constexpr int kCheckSize = 13;
constexpr int kRadioSize = 12;
constexpr int kMarkGap = 4;

// The check mark: rows of the 7 x 7 tick, drawn from (x, y).
void drawTick(HDC dc, int x, int y, int sysColor)
{
    static const char* const rows[] = {"......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X...."};
    COLORREF color = GetSysColor(sysColor);
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 7; ++col)
            if (rows[row][col] == 'X')
                SetPixel(dc, x + col, y + row, color);
}

void drawCheckBox(HDC dc, const RECT& box, UINT check, bool enabled)
{
    bool mixed = check == BST_INDETERMINATE;
    nc_fill(dc, box, enabled && !mixed ? COLOR_WINDOW : COLOR_BTNFACE);
    nc_sunken(dc, box);
    if (check != BST_UNCHECKED)
        drawTick(dc, box.left + 3, box.top + 3, enabled && !mixed ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW);
}

// The circle in half-pixel units from its centre: the outer ring shadow on
// the top-left half and highlight on the other, the inner ring dark shadow
// and light, the inside the window colour and the dot the text colour.
void drawRadio(HDC dc, int left, int top, bool checked, bool enabled)
{
    for (int y = 0; y < kRadioSize; ++y)
        for (int x = 0; x < kRadioSize; ++x) {
            int dx = 2 * x + 1 - kRadioSize;
            int dy = 2 * y + 1 - kRadioSize;
            int d = dx * dx + dy * dy;
            bool upper = x + y < kRadioSize - 1;
            int color;
            if (d > 136)
                continue;
            if (d > 84)
                color = upper ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
            else if (d > 44)
                color = upper ? COLOR_3DDKSHADOW : COLOR_3DLIGHT;
            else if (checked && d <= 10)
                color = enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
            else
                color = enabled ? COLOR_WINDOW : COLOR_BTNFACE;
            SetPixel(dc, left + x, top + y, GetSysColor(color));
        }
}

// The dotted focus rectangle, every other pixel: four dotted lines, each
// starting on its first pixel, so that a paint records four lines rather
// than a pixel a dot. Pixels go through the ROP2 only with a copying one.
void drawFocus(HDC dc, const RECT& r)
{
    HPEN pen = CreatePen(PS_DOT, 0, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    int oldRop = SetROP2(dc, R2_COPYPEN);
    auto line = [dc](int x0, int y0, int x1, int y1) {
        const POINT ends[] = {{x0, y0}, {x1, y1}};
        Polyline(dc, ends, 2);
    };
    if (r.right > r.left) {
        line(r.left, r.top, r.right, r.top);
        line(r.left, r.bottom - 1, r.right, r.bottom - 1);
    }
    if (r.bottom > r.top) {
        line(r.left, r.top, r.left, r.bottom);
        line(r.right - 1, r.top, r.right - 1, r.bottom);
    }
    SetROP2(dc, oldRop);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// Where each kind draws its label, in the button's client area: a push
// button's inside its black frame and raised edge (3 pixels a side, centred
// in the client area all the same), a check box's or radio button's after
// its mark, a group box's on its top edge between 8-pixel ends.
constexpr UINT kPushFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kMarkFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kGroupFormat = DT_LEFT | DT_TOP | DT_SINGLELINE;

RECT pushLabel(const RECT& r)
{
    return RECT{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
}

RECT markLabel(const RECT& r, DWORD k)
{
    return RECT{r.left + (isRadio(k) ? kRadioSize : kCheckSize) + kMarkGap, r.top, r.right, r.bottom};
}

RECT groupLabel(const RECT& r)
{
    return RECT{r.left + 8, r.top, r.right - 8, r.top + PLAT_FONT_CY};
}

// A push button: the face, its raised edge (pressed, a flat shadow), the
// default button's and the focused one's black frame, the label centred
// and, with the focus, the focus rectangle.
void drawPushButton(HDC dc, const RECT& r0, const std::string& text, const ButtonState& s, bool isDefault)
{
    RECT r = r0;
    nc_fill(dc, r, COLOR_BTNFACE);
    if (isDefault || s.focused || s.pushed) {
        nc_bevel(dc, r, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
        InflateRect(&r, -1, -1);
    }
    if (s.pushed)
        nc_bevel(dc, r, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
    else
        nc_raised(dc, r);
    RECT label = pushLabel(r0);
    if (s.pushed)
        OffsetRect(&label, 1, 1);
    DrawText(dc, text.c_str(), -1, &label, kPushFormat);
    if (s.focused) {
        RECT focus = r;
        InflateRect(&focus, -3, -3);
        if (focus.right > focus.left && focus.bottom > focus.top)
            drawFocus(dc, focus);
    }
}

// A group box: an etched frame from the middle of the label's line down,
// broken where the label stands over it.
void drawGroupBox(HDC dc, const RECT& r, const std::string& text, HBRUSH background)
{
    RECT frame{r.left, r.top + PLAT_FONT_CY / 2, r.right - 1, r.bottom - 1};
    nc_bevel(dc, frame, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
    OffsetRect(&frame, 1, 1);
    nc_bevel(dc, frame, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT);
    if (text.empty())
        return;
    const RECT room = groupLabel(r);
    RECT label = room;
    DrawText(dc, text.c_str(), -1, &label, kGroupFormat | DT_CALCRECT);
    label.right = std::min(label.right, room.right);
    RECT gap{label.left - 2, label.top, label.right + 2, label.bottom};
    FillRect(dc, &gap, background);
    DrawText(dc, text.c_str(), -1, &label, kGroupFormat);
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
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    w->hollow = RECT{};
    if (k == BS_GROUPBOX) {
        drawGroupBox(p.dc(), r, w->text, p.background());
        // Its inside is the controls it groups, which stand beneath it.
        w->hollow = RECT{2, PLAT_FONT_CY, r.right - 2, r.bottom - 2};
        return;
    }
    if (isCheckable(k)) {
        int size = isRadio(k) ? kRadioSize : kCheckSize;
        int top = r.top + (r.bottom - r.top - size) / 2;
        if (isRadio(k))
            drawRadio(p.dc(), r.left, top, s->check == BST_CHECKED, enabled);
        else
            drawCheckBox(p.dc(), RECT{r.left, top, r.left + size, top + size}, s->check, enabled);
        RECT label = markLabel(r, k);
        DrawText(p.dc(), w->text.c_str(), -1, &label, kMarkFormat);
        if (s->focused) {
            DrawText(p.dc(), w->text.c_str(), -1, &label, kMarkFormat | DT_CALCRECT);
            int line = std::max<int>(label.bottom - label.top, PLAT_FONT_CY);
            int labelTop = r.top + (r.bottom - r.top - line) / 2;
            RECT focus{label.left - 1, labelTop, std::min(label.right + 1, r.right), labelTop + line};
            drawFocus(p.dc(), focus);
        }
        return;
    }
    drawPushButton(p.dc(), r, w->text, *s, k == BS_DEFPUSHBUTTON);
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

bool button_textRoom(HWND hwnd, RECT& room, UINT& format)
{
    Window* w = wnd_get(hwnd);
    if (!w)
        return false;
    RECT r{};
    GetClientRect(hwnd, &r);
    DWORD k = kind(w);
    if (k == BS_GROUPBOX) {
        room = groupLabel(r);
        format = kGroupFormat;
    } else if (isCheckable(k)) {
        room = markLabel(r, k);
        format = kMarkFormat;
    } else if (k == BS_PUSHBUTTON || k == BS_DEFPUSHBUTTON) {
        room = pushLabel(r);
        format = kPushFormat;
    } else {
        return false;
    }
    return true;
}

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
