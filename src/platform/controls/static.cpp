// Static controls: texts, rectangles and frames, owner-drawn statics.
#include "ctl.h"

namespace plat {

namespace {

// Runs the static control, whose style type decides what is painted: an owner-drawn item, a filled
// rectangle, a frame or a text. StaticWndProc takes the control's state from ctl_state, handles
// the image and click messages and leaves painting to paintStatic. The text flags come from
// textFormat both there and in static_textRoom, so a text can be measured with the flags it is
// drawn with. The frames also record their inside in the window's hollow.
struct StaticState : WindowState {
    HANDLE image = nullptr;
};

UINT textFormat(DWORD style)
{
    // SS_NOPREFIX lies outside the type mask, so it combines with each of the types below. Without
    // it DrawText takes an ampersand as the mark of an underlined letter.
    UINT noPrefix = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        return DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS | noPrefix;
    case SS_RIGHT:
        return DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS | noPrefix;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        return DT_LEFT | DT_SINGLELINE | DT_EXPANDTABS | noPrefix;
    default:
        return DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | noPrefix;
    }
}

int rectColor(DWORD type)
{
    switch (type) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME:
        return COLOR_WINDOWFRAME;
    case SS_GRAYRECT:
    case SS_GRAYFRAME:
    case SS_ETCHEDHORZ:
    case SS_ETCHEDVERT:
    case SS_ETCHEDFRAME:
        return COLOR_BTNSHADOW;
    case SS_WHITERECT:
    case SS_WHITEFRAME:
        return COLOR_WINDOW;
    default:
        // Callers test for 0 or more, because 0 is itself a system colour index; -1 means neither
        // a rectangle nor a frame.
        return -1;
    }
}

bool isFrame(DWORD type)
{
    return type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_WHITEFRAME || type == SS_ETCHEDFRAME;
}

// A one-pixel outline of the rectangle.
void outline(HDC dc, const RECT& r, HBRUSH brush)
{
    // Right and bottom are exclusive, so the last column of a rectangle 10 wide runs from 9 to 10.
    const RECT edges[] = {{r.left, r.top, r.right, r.top + 1},
                          {r.left, r.bottom - 1, r.right, r.bottom},
                          {r.left, r.top, r.left + 1, r.bottom},
                          {r.right - 1, r.top, r.right, r.bottom}};
    for (const RECT& edge : edges)
        FillRect(dc, &edge, brush);
}

void paintStatic(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    DWORD type = w->style & SS_TYPEMASK;
    ControlPaint p(hwnd, WM_CTLCOLORSTATIC);
    RECT r = p.client();
    if (type == SS_OWNERDRAW) {
        ctl_drawItem(hwnd, p.dc(), ODT_STATIC, 0, 0, r, 0);
        return;
    }
    if (int color = rectColor(type); color >= 0) {
        // A frame is its outline on the background (an etched one a shadow
        // with a highlight beside it); a rectangle is filled.
        // Its inside is the controls it surrounds, which may stand beneath it.
        w->hollow = RECT{};
        if (type == SS_ETCHEDFRAME) {
            // The highlight is drawn first, one pixel right and down, and the shadow goes over it
            // where they cross. In a client area of 20 by 10 the highlight is 1,1-20,10, the
            // shadow 0,0-19,9 and the hollow 2,2-18,8.
            outline(p.dc(), RECT{r.left + 1, r.top + 1, r.right, r.bottom}, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
            outline(p.dc(), RECT{r.left, r.top, r.right - 1, r.bottom - 1}, GetSysColorBrush(color));
            w->hollow = RECT{2, 2, r.right - 2, r.bottom - 2};
        } else if (isFrame(type)) {
            outline(p.dc(), r, GetSysColorBrush(color));
            w->hollow = RECT{1, 1, r.right - 1, r.bottom - 1};
        } else {
            FillRect(p.dc(), &r, GetSysColorBrush(color));
        }
        return;
    }
    if (type == SS_ICON || type == SS_BITMAP)
        return;
    // The background stays visible between the letters.
    SetBkMode(p.dc(), TRANSPARENT);
    DrawText(p.dc(), w->text.c_str(), -1, &r, textFormat(w->style));
}

} // namespace

bool static_textRoom(HWND hwnd, RECT& room, UINT& format)
{
    Window* w = wnd_get(hwnd);
    if (!w)
        return false;
    DWORD type = w->style & SS_TYPEMASK;
    // These are the types for which paintStatic returns before its DrawText. For them room and
    // format are left untouched.
    if (type == SS_OWNERDRAW || type == SS_ICON || type == SS_BITMAP || rectColor(type) >= 0)
        return false;
    GetClientRect(hwnd, &room);
    format = textFormat(w->style);
    return true;
}

LRESULT StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    auto* s = ctl_state<StaticState>(hwnd, message, wParam, lParam, result);
    // Without a state the message is finished here, with the answer ctl_state put in result.
    if (!s)
        return result;
    Window* w = wnd_get(hwnd);
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case STM_SETICON:
    case STM_SETIMAGE: {
        HANDLE old = s->image;
        // STM_SETICON brings the handle in wParam, STM_SETIMAGE in lParam. The previous handle
        // goes back to the caller and is not destroyed here.
        s->image = reinterpret_cast<HANDLE>(message == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
    case STM_GETIMAGE:
        return reinterpret_cast<LRESULT>(s->image);
    case WM_LBUTTONUP:
        // The parent hears of clicks just when the style asks for it; the message counts as
        // handled either way.
        if (w->style & SS_NOTIFY)
            ctl_notify(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (w->style & SS_NOTIFY)
            ctl_notify(hwnd, STN_DBLCLK);
        return 0;
    case WM_PAINT:
        paintStatic(hwnd);
        return 0;

    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace plat
