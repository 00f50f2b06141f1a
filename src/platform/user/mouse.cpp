// The one path of every scripted mouse message: the window under the point
// (or the one that has the capture), the hit-test code, the mouse hooks, the
// double click, and the posted message.
#include <algorithm>
#include <vector>

#include "input.h"
#include "msgq.h"
#include "ncdraw.h"
#include "plat/clock.h"
#include "plat/controls.h"
#include "screen.h"
#include "wnd.h"

using namespace plat;

namespace {

struct Hook {
    HHOOK handle;
    HOOKPROC proc;
};

struct LastDown {
    UINT message = 0;
    HWND hwnd = nullptr;
    POINT point{};
    uint64_t time = 0;
};

struct Mouse {
    std::vector<Hook> hooks; // newest first
    LastDown last;
};

Mouse& mouse()
{
    static Mouse m;
    return m;
}

bool inClient(const Window* w, POINT screen)
{
    POINT o = wnd_clientOrigin(w);
    SIZE s = wnd_clientSize(w);
    return screen.x >= o.x && screen.y >= o.y && screen.x < o.x + s.cx && screen.y < o.y + s.cy;
}

bool inWindow(HWND hwnd, POINT screen)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return PtInRect(&r, screen);
}

// A group box lets the mouse through to what it encloses, and a disabled
// child to its parent.
bool takesMouse(const Window* w)
{
    if (!(w->style & WS_VISIBLE) || (w->style & WS_DISABLED))
        return false;
    return !(w->cls == cls_find(WC_BUTTON) && (w->style & BS_TYPEMASK) == BS_GROUPBOX);
}

// The deepest child of `hwnd` under the point (children in z-order), or
// `hwnd` itself.
HWND childAt(HWND hwnd, POINT screen)
{
    Window* w = wnd_get(hwnd);
    if (!inClient(w, screen))
        return hwnd;
    for (HWND k : w->children) {
        Window* kw = wnd_get(k);
        if (kw && takesMouse(kw) && inWindow(k, screen))
            return childAt(k, screen);
    }
    return hwnd;
}

// The window under a screen point; top-level windows made later lie above.
HWND windowAt(POINT screen)
{
    std::vector<HWND> tops = wnd_topLevel();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Window* w = wnd_get(*it);
        if (w && (w->style & WS_VISIBLE) && inWindow(*it, screen))
            return (w->style & WS_DISABLED) ? nullptr : childAt(*it, screen);
    }
    return nullptr;
}

// A sizing frame's edge or corner (the corners reach a scroll bar's width
// along the edges); a frame that does not size is all border.
UINT frameCode(const Window* w, const RECT& wr, int frame, POINT screen)
{
    if (!(w->style & WS_THICKFRAME) || (w->style & (WS_MAXIMIZE | WS_MINIMIZE)))
        return HTBORDER;
    const int corner = kScrollBar;
    const bool left =
        screen.x < wr.left + (screen.y < wr.top + frame || screen.y >= wr.bottom - frame ? corner : frame);
    const bool right =
        screen.x >= wr.right - (screen.y < wr.top + frame || screen.y >= wr.bottom - frame ? corner : frame);
    const bool top = screen.y < wr.top + (screen.x < wr.left + frame || screen.x >= wr.right - frame ? corner : frame);
    const bool bottom =
        screen.y >= wr.bottom - (screen.x < wr.left + frame || screen.x >= wr.right - frame ? corner : frame);
    if (top)
        return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom)
        return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    return left ? HTLEFT : HTRIGHT;
}

UINT hitCode(const Window* w, POINT screen)
{
    if (inClient(w, screen))
        return HTCLIENT;
    RECT wr;
    GetWindowRect(w->handle, &wr);
    int frame = wnd_insets(w).left;
    if (screen.x < wr.left + frame || screen.x >= wr.right - frame || screen.y < wr.top + frame ||
        screen.y >= wr.bottom - frame)
        return frameCode(w, wr, frame, screen);
    POINT o = wnd_clientOrigin(w);
    SIZE s = wnd_clientSize(w);
    for (UINT box : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
        RECT r = nc_captionBox(w, box);
        OffsetRect(&r, wr.left, wr.top);
        if (PtInRect(&r, screen))
            return box;
    }
    if (screen.y < o.y)
        return (w->style & WS_CAPTION) == WS_CAPTION && screen.y < wr.top + frame + kCaption ? HTCAPTION : HTMENU;
    if (screen.x >= o.x + s.cx)
        return HTVSCROLL;
    if (screen.y >= o.y + s.cy)
        return HTHSCROLL;
    return HTBORDER;
}

bool isDown(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
}

// A second press of the same button on the same window at the same point
// within the double-click time is a double click, on a class that asks.
UINT withDoubleClick(HWND target, UINT message, UINT hit, POINT screen)
{
    if (!isDown(message))
        return message;
    LastDown& last = mouse().last;
    uint64_t now = plat_clockNow();
    Window* w = wnd_get(target);
    bool dbl = hit == HTCLIENT && (w->cls->style & CS_DBLCLKS) && last.message == message && last.hwnd == target &&
               last.point.x == screen.x && last.point.y == screen.y && now - last.time <= GetDoubleClickTime();
    if (dbl) {
        last = LastDown{};
        return message + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
    }
    last = LastDown{message, target, screen, now};
    return message;
}

LRESULT callHooks(size_t from, int code, WPARAM wParam, LPARAM lParam)
{
    std::vector<Hook>& hooks = mouse().hooks;
    if (from >= hooks.size())
        return 0;
    return hooks[from].proc(code, wParam, lParam);
}

} // namespace

namespace plat {

namespace {

// Posts a mouse message made at a screen point to `target`, or, when none is
// given, the window under the point.
void postAt(HWND target, UINT message, POINT screen, UINT keys)
{
    input_setCursorPos(screen);
    if (isDown(message) && combo_pressOutside(screen))
        return;
    UINT hit = HTCLIENT;
    if (HWND capture = GetCapture()) {
        target = capture;
    } else {
        if (!target)
            target = windowAt(screen);
        if (!target)
            return;
        hit = hitCode(wnd_get(target), screen);
    }
    UINT delivered = withDoubleClick(target, message, hit, screen);
    if (hit != HTCLIENT)
        delivered += WM_NCMOUSEMOVE - WM_MOUSEMOVE;
    MOUSEHOOKSTRUCT info{screen, target, hit, 0};
    if (callHooks(0, HC_ACTION, delivered, reinterpret_cast<LPARAM>(&info)))
        return;
    if (hit != HTCLIENT) {
        queue_post(target, delivered, hit, MAKELPARAM(screen.x, screen.y), input_modifiers());
        return;
    }
    POINT p = screen;
    ScreenToClient(target, &p);
    queue_post(target, delivered, keys, MAKELPARAM(p.x, p.y), input_keysOf(delivered, keys));
}

} // namespace

void mouse_post(HWND hwnd, UINT message, POINT client, UINT keys)
{
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    HWND target = nullptr;
    if (!GetCapture() && inClient(wnd_get(hwnd), screen))
        target = childAt(hwnd, screen);
    postAt(target, message, screen, keys);
}

void mouse_postAt(UINT message, POINT screen, UINT keys)
{
    postAt(nullptr, message, screen, keys);
}

HWND mouse_windowAt(POINT screen)
{
    if (HWND capture = GetCapture())
        return capture;
    return windowAt(screen);
}

HWND mouse_cursorWindowAt(POINT screen, UINT& hit)
{
    hit = HTNOWHERE;
    if (GetCapture())
        return nullptr;
    HWND under = windowAt(screen);
    if (under)
        hit = hitCode(wnd_get(under), screen);
    return under;
}

void mouse_reset()
{
    mouse().last = LastDown{};
}

} // namespace plat

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE, DWORD)
{
    if (idHook != WH_MOUSE || !proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto h = newHandle<HHOOK>();
    mouse().hooks.insert(mouse().hooks.begin(), Hook{h, proc});
    return h;
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    std::vector<Hook>& hooks = mouse().hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [hook](const Hook& h) { return h.handle == hook; });
    if (it == hooks.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    hooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    std::vector<Hook>& hooks = mouse().hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [hook](const Hook& h) { return h.handle == hook; });
    if (it == hooks.end())
        return 0;
    return callHooks(static_cast<size_t>(it - hooks.begin()) + 1, code, wParam, lParam);
}
