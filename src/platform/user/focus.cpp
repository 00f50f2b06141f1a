// Visibility, enabling, keyboard focus, activation and mouse capture.

#include "display_backend.h"
#include "msgq.h"
#include "screen.h"
#include "wnd.h"

namespace plat {

namespace {

// Focus, activation and capture are three handles in one static state, and the Win32 calls below
// change it and tell the windows by SendMessage. Those messages run the program's own handlers,
// which may destroy a window or move the focus, so windows are looked up again after a send. A
// stored handle can outlive its window, hence the getters check it with wnd_get first. Focusing a
// window activates its root first, while hiding or disabling one takes focus and capture from it.
struct FocusState {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
};

FocusState& fs()
{
    static FocusState s;
    return s;
}

// Style and rectangle must already be changed, as the size sent is the client area they give now.
// The window must exist: the lookup is not checked.
void setSize(HWND hwnd, WPARAM kind)
{
    Window* w = wnd_get(hwnd);
    SIZE sz = wnd_clientSize(w);
    SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(sz.cx, sz.cy));
}

// SW_SHOWMINIMIZED activates, but SW_MINIMIZE, SW_SHOWMINNOACTIVE and SW_SHOWNA do not.
bool activates(int cmd)
{
    return cmd == SW_SHOW || cmd == SW_SHOWNORMAL || cmd == SW_RESTORE || cmd == SW_SHOWMAXIMIZED ||
           cmd == SW_SHOWDEFAULT || cmd == SW_SHOWMINIMIZED;
}

} // namespace

// The focus goes through SetFocus so that its holder hears WM_KILLFOCUS; the capture is just
// dropped. A focused child of `hwnd` counts too.
void wnd_forgetFocus(HWND hwnd)
{
    if (fs().focus && wnd_isSelfOrDescendant(hwnd, fs().focus))
        SetFocus(nullptr);
    if (fs().capture && wnd_isSelfOrDescendant(hwnd, fs().capture))
        fs().capture = nullptr;
}

void wnd_activationLost(HWND hwnd, HWND owner)
{
    // Cleared before the owner is activated, so SetActiveWindow finds no old window and sends no
    // WA_INACTIVE to the one going away.
    if (fs().active == hwnd || !wnd_get(fs().active)) {
        fs().active = nullptr;
        if (wnd_get(owner))
            SetActiveWindow(owner);
    }
}

} // namespace plat

using namespace plat;

// The result is whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND hwnd, int cmd)
{
    Window* w = wnd_require(hwnd);
    if (!w)
        return FALSE;
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    if (cmd == SW_HIDE) {
        if (!wasVisible)
            return FALSE;
        SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
        // The WM_SHOWWINDOW handler may have destroyed the window, so the pointer is fetched
        // afresh.
        if (!(w = wnd_get(hwnd)))
            return TRUE;
        w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        wnd_forgetFocus(hwnd);
        if (w->parent)
            InvalidateRect(w->parent, &w->rect, TRUE);
        else if (fs().active == hwnd)
            wnd_activationLost(hwnd, w->owner);
        return TRUE;
    }
    WPARAM sizeKind = SIZE_RESTORED;
    bool resized = false;
    // A frame minimised or restored takes the screen's window with it.
    const bool frame = !(w->style & WS_CHILD) && !w->owner;
    const bool wasMinimized = (w->style & WS_MINIMIZE) != 0;
    if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE) {
        // Saved only from the normal state. A window at 100,100 that is maximised and then
        // minimised keeps 100,100 as its place to restore; saving again would store the maximised
        // area.
        if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
            w->normalRect = w->rect;
        w->style = (w->style | WS_MINIMIZE) & ~static_cast<DWORD>(WS_MAXIMIZE);
        sizeKind = SIZE_MINIMIZED;
        resized = true;
    } else if (cmd == SW_SHOWMAXIMIZED) {
        if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
            w->normalRect = w->rect;
        w->style = (w->style | WS_MAXIMIZE) & ~static_cast<DWORD>(WS_MINIMIZE);
        RECT area = workArea();
        // A child fills its parent's client area, which starts at 0,0 in the coordinates its
        // rectangle uses.
        if (Window* p = wnd_get(w->parent)) {
            SIZE ps = wnd_clientSize(p);
            area = RECT{0, 0, ps.cx, ps.cy};
        }
        w->rect = area;
        sizeKind = SIZE_MAXIMIZED;
        // SW_SHOW does not come here, so it leaves a minimised window minimised.
        resized = true;
    } else if ((cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) && (w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
        w->style &= ~static_cast<DWORD>(WS_MINIMIZE | WS_MAXIMIZE);
        w->rect = w->normalRect;
        resized = true;
    }
    if (!wasVisible) {
        // Sent while WS_VISIBLE is still off, though a new minimised or maximised state is already
        // in the style.
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = wnd_get(hwnd)))
            return FALSE;
        w->style |= WS_VISIBLE;
        paint_invalidateTree(hwnd, true);
    }
    if (resized) {
        setSize(hwnd, sizeKind);
        paint_invalidateTree(hwnd, true);
    }
    // The style is read again because the handlers above may have changed it. The display hears
    // only a real flip: minimising a minimised frame tells it nothing.
    if (Window* now = wnd_get(hwnd); now && frame && wasMinimized != ((now->style & WS_MINIMIZE) != 0))
        display_setMinimized(!wasMinimized);
    if (wnd_get(hwnd) && !(wnd_get(hwnd)->style & WS_CHILD) && activates(cmd))
        SetActiveWindow(hwnd);
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    if (!w)
        return FALSE;
    // One hidden ancestor is enough to make the window count as hidden. Owners are not asked.
    for (; w; w = wnd_get(w->parent))
        if (!(w->style & WS_VISIBLE))
            return FALSE;
    return TRUE;
}

BOOL IsIconic(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    return w && (w->style & WS_MAXIMIZE);
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = wnd_require(hwnd);
    if (!w)
        return FALSE;
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    // Already in the state asked for: no message and no repaint.
    if (wasDisabled == !enable)
        return wasDisabled;
    if (enable) {
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
        w->style |= WS_DISABLED;
        // Only the window itself is compared, so a focused child of a disabled parent keeps the
        // focus.
        if (fs().focus == hwnd)
            SetFocus(nullptr);
        if (fs().capture == hwnd)
            fs().capture = nullptr;
    }
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    return w && !(w->style & WS_DISABLED);
}

HWND SetFocus(HWND hwnd)
{
    HWND old = fs().focus;
    if (hwnd) {
        if (!wnd_require(hwnd))
            return nullptr;
        HWND top = wnd_root(hwnd);
        // Activation comes first, and its WM_ACTIVATE handlers may set the focus themselves or
        // destroy `hwnd`. That is why the handle is checked again and `prev` is read anew below.
        if (fs().active != top)
            SetActiveWindow(top);
        if (!wnd_get(hwnd))
            return nullptr;
    }
    if (fs().focus == hwnd)
        return old;
    HWND prev = fs().focus;
    // Stored before either message, so GetFocus inside the WM_KILLFOCUS handler already gives the
    // new window.
    fs().focus = hwnd;
    if (wnd_get(prev))
        SendMessage(prev, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // Skipped when the WM_KILLFOCUS handler moved the focus elsewhere.
    if (hwnd && fs().focus == hwnd)
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(prev), 0);
    return old;
}

HWND GetFocus()
{
    return wnd_get(fs().focus) ? fs().focus : nullptr;
}

HWND SetActiveWindow(HWND hwnd)
{
    HWND top = wnd_root(hwnd);
    if (!top) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    HWND old = wnd_get(fs().active) ? fs().active : nullptr;
    // Activating the active window again sends nothing and does not raise it.
    if (old == top)
        return old;
    fs().active = top;
    wnd_placeTopLevel(top, HWND_TOP);
    // Each owner up the chain remembers the window. With a box owned by a dialog owned by a frame,
    // activating the box records it in all three.
    for (Window* o = wnd_get(wnd_get(top)->owner); o; o = wnd_get(o->owner))
        o->lastActivePopup = top;
    wnd_get(top)->lastActivePopup = top;
    if (old)
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(top));
    // The WA_INACTIVE handler may have activated another window or destroyed this one.
    if (fs().active == top && wnd_get(top))
        SendMessage(top, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
    return old;
}

HWND GetActiveWindow()
{
    return wnd_get(fs().active) ? fs().active : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd)
{
    // SetActiveWindow also returns null when no window was active before, so the second test tells
    // that success from a failure.
    return SetActiveWindow(hwnd) != nullptr || GetActiveWindow() == wnd_root(hwnd);
}

HWND GetForegroundWindow()
{
    return GetActiveWindow();
}

BOOL BringWindowToTop(HWND hwnd)
{
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

HWND SetCapture(HWND hwnd)
{
    HWND old = GetCapture();
    // A bad handle leaves the present capture in place.
    if (wnd_require(hwnd))
        fs().capture = hwnd;
    return old;
}

BOOL ReleaseCapture()
{
    fs().capture = nullptr;
    return TRUE;
}

HWND GetCapture()
{
    return wnd_get(fs().capture) ? fs().capture : nullptr;
}
