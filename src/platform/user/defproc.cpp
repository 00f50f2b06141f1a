// The default window procedure.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "input.h"
#include "ncdraw.h"
#include "plat/controls.h"
#include "plat/gdi.h"
#include "screen.h"
#include "wnd.h"

namespace plat {

bool wnd_eraseWith(HWND hwnd, HDC hdc, HBRUSH brush)
{
    if (!brush)
        return false;
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(hdc, &r, brush);
    return true;
}

void wnd_sendHelp(HWND target)
{
    HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, GetDlgCtrlID(target), target, 0, input_cursorPos()};
    SendMessage(target, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

} // namespace plat

using namespace plat;

namespace {

// The cursor over a window's frame: a sizing edge's or corner's arrows, else
// the arrow.
LPCSTR frameCursor(UINT hit)
{
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
        return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return IDC_SIZENESW;
    default:
        return IDC_ARROW;
    }
}

LRESULT controlColors(UINT message, HDC hdc)
{
    bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(field ? COLOR_WINDOW : COLOR_BTNFACE));
}

// The caption box pressed, and its window: the release on it acts.
struct PressedBox {
    HWND hwnd = nullptr;
    WPARAM hit = 0;
};
PressedBox pressedBox;

// The command of a caption box let go of: close, minimise, or maximise and
// restore.
WPARAM boxCommand(const Window* w, WPARAM hit)
{
    if (hit == HTCLOSE)
        return SC_CLOSE;
    if (hit == HTMINBUTTON && (w->style & WS_MINIMIZEBOX))
        return SC_MINIMIZE;
    if (hit == HTMAXBUTTON && (w->style & WS_MAXIMIZEBOX))
        return (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
    return 0;
}

POINT pointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// Follows the mouse while the left button is held after a press on `hwnd`:
// `step` hears each place on the screen and, last, where it was let go;
// the program's other messages go on meanwhile.
void whileHeld(HWND hwnd, const std::function<void(POINT screen, bool done)>& step)
{
    SetCapture(hwnd);
    MSG msg{};
    while (GetCapture() == hwnd && GetMessage(&msg, nullptr, 0, 0)) {
        bool mine = msg.hwnd == hwnd && (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP);
        if (!mine) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            continue;
        }
        POINT at{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        ClientToScreen(hwnd, &at);
        bool done = msg.message == WM_LBUTTONUP;
        step(at, done);
        if (done || !IsWindow(hwnd))
            break;
    }
    if (msg.message == WM_QUIT)
        PostQuitMessage(static_cast<int>(msg.wParam));
    if (GetCapture() == hwnd)
        ReleaseCapture();
}

// The thumb follows the mouse: the window hears each place
// (SB_THUMBTRACK), then where it was let go (SB_THUMBPOSITION).
void dragThumb(HWND hwnd, int bar, POINT screen)
{
    UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    const Window* w = wnd_get(hwnd);
    NcParts p = wnd_ncParts(w);
    NcScrollParts parts = nc_scrollParts(bar == SB_VERT ? p.vscroll : p.hscroll, w->scroll[bar], bar == SB_VERT, true);
    RECT wr;
    GetWindowRect(hwnd, &wr);
    // Where on the thumb it was taken, kept while it moves.
    int offset = bar == SB_VERT ? screen.y - (parts.thumb.top + wr.top) : screen.x - (parts.thumb.left + wr.left);
    whileHeld(hwnd, [&](POINT at, bool done) {
        int pos = nc_scrollPosAt(wnd_get(hwnd), bar, (bar == SB_VERT ? at.y : at.x) - offset);
        wnd_get(hwnd)->scroll[bar].trackPos = pos;
        SendMessage(hwnd, message, MAKEWPARAM(done ? SB_THUMBPOSITION : SB_THUMBTRACK, pos), 0);
    });
}

// A top-level window follows the mouse that took it by its caption.
void dragCaption(HWND hwnd, POINT screen)
{
    RECT from;
    GetWindowRect(hwnd, &from);
    whileHeld(hwnd, [&](POINT at, bool) {
        SetWindowPos(hwnd, nullptr, from.left + at.x - screen.x, from.top + at.y - screen.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
}

// A press on a sizing frame's edge or corner: the edges it names follow the
// mouse while the button is held, the window kept to a caption, a menu bar
// and a little of its client area.
void dragFrame(HWND hwnd, WPARAM hit, POINT screen)
{
    RECT from;
    GetWindowRect(hwnd, &from);
    const bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
    const bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
    const bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
    const bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
    constexpr int kLeastWidth = 120;
    constexpr int kLeastHeight = 2 * kFrame + kCaption + kMenuBar + 8;
    whileHeld(hwnd, [&](POINT at, bool) {
        RECT r = from;
        const int dx = at.x - screen.x;
        const int dy = at.y - screen.y;
        if (left)
            r.left = std::min<LONG>(from.left + dx, from.right - kLeastWidth);
        if (right)
            r.right = std::max<LONG>(from.right + dx, from.left + kLeastWidth);
        if (top)
            r.top = std::min<LONG>(from.top + dy, from.bottom - kLeastHeight);
        if (bottom)
            r.bottom = std::max<LONG>(from.bottom + dy, from.top + kLeastHeight);
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    });
}

// A press on an arrow or the track of a scroll bar asks the window to
// scroll a line or a page, one on the thumb drags it; then the window hears
// that the scroll ended.
void scrollBarPress(HWND hwnd, const Window* w, int bar, POINT screen)
{
    int request = nc_scrollRequest(w, bar, screen);
    if (request < 0)
        return;
    UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    if (request == SB_THUMBTRACK)
        dragThumb(hwnd, bar, screen);
    else
        SendMessage(hwnd, message, static_cast<WPARAM>(request), 0);
    if (IsWindow(hwnd))
        SendMessage(hwnd, message, SB_ENDSCROLL, 0);
}

// The wheel scrolls a window with a vertical scroll bar by lines, three a
// notch, and with Shift one with a horizontal bar across; any other passes
// it to its parent. With Ctrl it scrolls nothing.
LRESULT wheel(HWND hwnd, const Window* w, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) & MK_CONTROL)
        return 0;
    bool across = (LOWORD(wParam) & MK_SHIFT) != 0;
    if (w->style & (across ? WS_HSCROLL : WS_VSCROLL)) {
        int notches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
        for (int i = 0; i < 3 * std::abs(notches) && IsWindow(hwnd); ++i)
            SendMessage(hwnd, across ? WM_HSCROLL : WM_VSCROLL, notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        return 0;
    }
    if (w->style & WS_CHILD)
        return SendMessage(w->parent, WM_MOUSEWHEEL, wParam, lParam);
    return 0;
}

} // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = wnd_get(hwnd);
    if (!w)
        return 0;
    if (wnd_isCtlColor(message))
        return controlColors(message, reinterpret_cast<HDC>(wParam));
    switch (message) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            w->text = cs->lpszName;
        return TRUE;
    }
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        return TRUE;
    case WM_GETTEXT: {
        if (wParam == 0)
            return 0;
        size_t n = std::min(w->text.size(), static_cast<size_t>(wParam - 1));
        auto* out = reinterpret_cast<char*>(lParam);
        std::memcpy(out, w->text.data(), n);
        out[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessage(hwnd, WM_CLOSE, 0, 0);
        else if ((wParam & 0xFFF0) == SC_MAXIMIZE)
            ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        else if ((wParam & 0xFFF0) == SC_MINIMIZE)
            ShowWindow(hwnd, SW_MINIMIZE);
        else if ((wParam & 0xFFF0) == SC_RESTORE)
            ShowWindow(hwnd, SW_RESTORE);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCPAINT:
        nc_paint(hwnd);
        return 0;
    case WM_NCLBUTTONDOWN:
        pressedBox = PressedBox{hwnd, wParam};
        if (wParam == HTMENU)
            menu_openAt(hwnd, pointOf(lParam));
        if (wParam == HTVSCROLL || wParam == HTHSCROLL)
            scrollBarPress(hwnd, w, wParam == HTVSCROLL ? SB_VERT : SB_HORZ, pointOf(lParam));
        if (wParam == HTCAPTION && !(w->style & (WS_CHILD | WS_MAXIMIZE)))
            dragCaption(hwnd, pointOf(lParam));
        if (wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT)
            dragFrame(hwnd, wParam, pointOf(lParam));
        return 0;
    case WM_NCLBUTTONUP:
        if (pressedBox.hwnd == hwnd && pressedBox.hit == wParam) {
            pressedBox = PressedBox{};
            if (WPARAM command = boxCommand(w, wParam))
                SendMessage(hwnd, WM_SYSCOMMAND, command, lParam);
        }
        return 0;
    case WM_SYSCHAR:
        // Alt with a title's mnemonic opens that drop-down of the frame.
        menu_openByMnemonic(wnd_root(hwnd), static_cast<char>(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        return wheel(hwnd, w, wParam, lParam);
    case WM_ERASEBKGND:
        return wnd_eraseWith(hwnd, reinterpret_cast<HDC>(wParam), w->cls->background);
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) {
            HWND f = GetFocus();
            if (!f || !wnd_isSelfOrDescendant(hwnd, f))
                SetFocus(hwnd);
        }
        return 0;
    case WM_HELP:
    case WM_CONTEXTMENU:
        if (HWND up = (w->style & WS_CHILD) ? w->parent : w->owner)
            return SendMessage(up, message, wParam, lParam);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_F1)
            wnd_sendHelp(hwnd);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT) {
            SetCursor(LoadCursor(nullptr, frameCursor(LOWORD(lParam))));
            return TRUE;
        }
        if (w->cls->cursor) {
            SetCursor(w->cls->cursor);
            return TRUE;
        }
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    default:
        return 0;
    }
}
