// Window objects and window classes as the platform keeps them.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plat/gdi.h"
#include "plat/wm.h"
#include "surface.h"

namespace plat {

// A fresh handle value: every handle the platform hands out (windows, menus,
// device contexts, accelerator tables) is distinct and never reused.
uintptr_t newHandleValue();
template <typename H> H newHandle()
{
    return reinterpret_cast<H>(newHandleValue());
}

struct WndClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtra = 0;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    LPCSTR menuName = nullptr; // a number, or points into menuNameText
    std::string menuNameText;
    std::vector<BYTE> extra;
    int windows = 0;
    bool system = false;
};

// State that a built-in class keeps for each of its windows.
struct WindowState {
    virtual ~WindowState() = default;
};

// One scroll bar of a window; whether it is shown is the window's style.
struct ScrollBar {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
};

// A scroll bar control ("ScrollBar", SB_CTL): the bar is its whole client
// area; a thumb taken by the mouse is dragged from `grab` pixels into it.
struct ScrollBarControlState : WindowState {
    ScrollBar bar;
    bool dragging = false;
    int grab = 0;
};

struct Window {
    HWND handle = nullptr;
    WndClass* cls = nullptr;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr; // children only
    HWND owner = nullptr;  // top-level windows only
    UINT_PTR id = 0;       // children only
    HMENU menu = nullptr;  // top-level windows only
    RECT rect{};           // in the parent's client area, or on the screen
    RECT normalRect{};     // the rectangle to restore after minimise or maximise
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;
    std::vector<HWND> children; // z-order, top first (creation order)
    std::map<std::string, HANDLE> props;
    HFONT font = nullptr; // the font a control was given with WM_SETFONT
    bool hasUpdate = false;
    bool erase = false;
    RECT update{};
    bool destroying = false;
    HWND lastActivePopup = nullptr;
    std::unique_ptr<WindowState> state;
    std::deque<PlatDrawRecord> paint; // grows without moving what it holds
    Surface surface;                  // what the window shows, once drawn into
    Surface frame;                    // the whole window as WM_NCPAINT drew it
    bool frameDirty = true;           // the non-client area waits for WM_NCPAINT
    std::string frameKey;             // the state the frame was drawn from
    uint64_t drawn = 0;               // drawings on either surface, for the screen
    RECT hollow{};                    // client area left unpainted (a group box's
                                      // inside): the screen shows what lies beneath
    ScrollBar scroll[2];              // SB_HORZ, SB_VERT
};

// The window behind a handle, or null for anything else (also after the
// window was destroyed).
Window* wnd_get(HWND hwnd);
// As wnd_get, setting ERROR_INVALID_WINDOW_HANDLE when there is none.
Window* wnd_require(HWND hwnd);
template <typename S> S* wnd_state(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    return w ? dynamic_cast<S*>(w->state.get()) : nullptr;
}
// Destroys a window when it goes out of scope unless released: a window
// half made, or a modal dialog, goes when a failure unwinds past it.
class WindowGuard {
public:
    explicit WindowGuard(HWND hwnd) : hwnd_(hwnd) {}
    ~WindowGuard()
    {
        if (IsWindow(hwnd_))
            DestroyWindow(hwnd_);
    }
    WindowGuard(const WindowGuard&) = delete;
    WindowGuard& operator=(const WindowGuard&) = delete;
    HWND release()
    {
        HWND h = hwnd_;
        hwnd_ = nullptr;
        return h;
    }

private:
    HWND hwnd_;
};

// Top-level windows in creation order.
std::vector<HWND> wnd_topLevel();
// Top-level windows in z-order, top first.
std::vector<HWND> wnd_zOrder();
// Moves a top-level window in the z-order: HWND_TOP (also HWND_TOPMOST and
// HWND_NOTOPMOST), HWND_BOTTOM or just below `after`; the windows it owns
// come up with it.
void wnd_placeTopLevel(HWND hwnd, HWND after);
// All windows below `hwnd`, parents before their children.
std::vector<HWND> wnd_descendants(HWND hwnd);
bool wnd_isSelfOrDescendant(HWND ancestor, HWND hwnd);
HWND wnd_root(HWND hwnd);
// Whether a user can act on the window: it and its ancestors are visible
// and enabled (an owner behind a modal dialog is disabled). `why` says what
// stands in the way.
bool wnd_userCanReach(HWND hwnd, std::string& why);
// A description for failure texts: class, id and text.
std::string wnd_describe(HWND hwnd);

// The siblings in the group of a child window: from the sibling with
// WS_GROUP at or before it up to the next one.
std::vector<HWND> wnd_group(HWND control);

// Where the parts of the non-client area stand, in window coordinates
// (empty rectangles for parts the style has not).
struct NcParts {
    int frame = 0;  // sizing frame, dialog frame or thin border
    int edge = 0;   // a 3-D client edge inside the frame
    RECT caption{}; // with the line below it
    RECT menuBar{};
    RECT vscroll{};
    RECT hscroll{};
    RECT corner{}; // between two scroll bars
    RECT client{};
};
NcParts wnd_ncParts(const Window* w);
// Non-client insets (frame, caption, menu bar, shown scroll bars) and the
// client area.
RECT wnd_insets(const Window* w);
// The non-client area is painted again before the screen is next composed.
void wnd_invalidateFrame(HWND hwnd);
POINT wnd_clientOrigin(const Window* w); // screen coordinates
SIZE wnd_clientSize(const Window* w);

// Sends WM_SIZE with the client size (after the area changed).
void wnd_sendSize(HWND hwnd);

// Focus and activation bookkeeping when a window goes away or is hidden:
// the focus leaves it, and a lost activation passes to its owner.
void wnd_forgetFocus(HWND hwnd);
void wnd_activationLost(HWND hwnd, HWND owner);
// F1: WM_HELP for the window (the default procedure passes it up).
void wnd_sendHelp(HWND target);
inline bool wnd_isCtlColor(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}
// Fills the client area (WM_ERASEBKGND); false without a brush.
bool wnd_eraseWith(HWND hwnd, HDC hdc, HBRUSH brush);

// Class registry. The system classes are registered on first use.
WndClass* cls_find(LPCSTR name);
void cls_registerSystem(const char* name, WNDPROC proc, UINT style, int wndExtra, LPCSTR cursor, int background);

// Built-in window procedures.
LRESULT ButtonWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboBoxWndProc(HWND, UINT, WPARAM, LPARAM);
// The list a drop-down combo box drops (combobox.cpp), and a press of the
// mouse outside it and its combo box, which closes it unchosen and is taken
// (true).
constexpr const char* kComboListClass = "ComboLBox";
LRESULT ComboListWndProc(HWND, UINT, WPARAM, LPARAM);
bool combo_pressOutside(POINT screen);
LRESULT StatusWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ScrollBarWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TrackbarWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT UpDownWndProc(HWND, UINT, WPARAM, LPARAM);

} // namespace plat
