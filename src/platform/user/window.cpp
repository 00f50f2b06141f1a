// Window objects: creation, destruction, relations, window data and text.
#include "wnd.h"

#include <algorithm>
#include <unordered_map>

#include "msgq.h"
#include "namekey.h"
#include "plat/dlg.h"
#include "plat/res.h"
#include "screen.h"

namespace plat {

namespace {

// Owns every window object and answers the calls that create, destroy, relate and inspect them.
// Windows refer to each other by handle, and wnd_get turns a handle into a pointer that lasts only
// until that window is destroyed. Since a message handler may destroy windows, code that sends a
// message looks its window up again before going on. CreateWindowEx enters a window in these lists
// before its first message; DestroyWindow sends WM_DESTROY down the whole tree and only then
// removes it from the leaves up. Children live in their parent's list, parentless windows in
// topLevel and zOrder.
struct Desk {
    std::unordered_map<HWND, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevel;
    std::vector<HWND> zOrder; // top first
    HWND desktop = nullptr;
};

Desk& desk()
{
    static Desk d;
    return d;
}

// The list comes back by reference so that callers can edit it. A parent named by the window must
// still exist.
std::vector<HWND>& siblingsOf(const Window* w)
{
    if (w->parent)
        return wnd_get(w->parent)->children;
    return desk().topLevel;
}

// Finds the list through w->parent, so it has to run before the parent is changed or erased.
void unlink(Window* w)
{
    std::vector<HWND>& list = siblingsOf(w);
    list.erase(std::remove(list.begin(), list.end(), w->handle), list.end());
    if (!w->parent) {
        std::vector<HWND>& z = desk().zOrder;
        z.erase(std::remove(z.begin(), z.end(), w->handle), z.end());
    }
}

// A new or newly top-level window goes on top.
void addTopLevel(HWND hwnd)
{
    // The two lists serve different orders: topLevel grows at the end, in order of adding, while
    // zOrder starts with the topmost window.
    desk().topLevel.push_back(hwnd);
    desk().zOrder.insert(desk().zOrder.begin(), hwnd);
}

// Default placement of a top-level window: CW_USEDEFAULT puts it at (32, 32)
// with 800 x 600 pixels.
void placeDefault(int& x, int& y, int& width, int& height, bool child)
{
    // x alone decides for both coordinates, and width for both sizes: with x as CW_USEDEFAULT and
    // y as 5, a top-level window still lands at (32, 32).
    if (x == CW_USEDEFAULT) {
        x = child ? 0 : 32;
        y = child ? 0 : 32;
    }
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : 800;
        height = child ? 0 : 600;
    }
}

void sendDestroy(HWND hwnd)
{
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    if (Window* w = wnd_get(hwnd)) {
        // A copy, because a child's WM_DESTROY handler may alter the parent's list. Parents hear
        // WM_DESTROY before their children, while the whole tree still exists.
        std::vector<HWND> kids = w->children;
        for (HWND k : kids)
            if (Window* kw = wnd_get(k)) {
                // With the mark set, a DestroyWindow call on this child from a handler returns
                // FALSE instead of starting a second teardown.
                kw->destroying = true;
                sendDestroy(k);
            }
    }
}

void finalDestroy(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    if (!w)
        return;
    // Children go first, since unlinking a child needs its parent's object.
    std::vector<HWND> kids = w->children;
    for (HWND k : kids)
        finalDestroy(k);
    // Timers and queue entries are dropped before WM_NCDESTROY, the last message sent here to the
    // window.
    timer_forgetWindow(hwnd);
    queue_forgetWindow(hwnd);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    w = wnd_get(hwnd);
    if (!w)
        return;
    // The menu bar belongs to the window and dies with it.
    if (w->menu && !(w->style & WS_CHILD))
        DestroyMenu(w->menu);
    unlink(w);
    w->cls->windows--;
    // No surviving window may keep the handle as its last active popup. Erasing the map entry
    // below frees the object, so `w` must not be used after that.
    for (auto& [h, other] : desk().windows)
        if (other->lastActivePopup == hwnd)
            other->lastActivePopup = nullptr;
    desk().windows.erase(hwnd);
}

} // namespace

// The first value is 0x10004 and each later one is 4 higher, so a stale handle does not come to
// name a newer object.
uintptr_t newHandleValue()
{
    static uintptr_t next = 0x10000;
    next += 4;
    return next;
}

// The map holds the objects by unique_ptr, so the pointer stays good while other windows are added
// or removed.
Window* wnd_get(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    auto it = desk().windows.find(hwnd);
    return it == desk().windows.end() ? nullptr : it->second.get();
}

// For calls that report a bad handle through the last error; wnd_get is the silent form.
Window* wnd_require(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    if (!w)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

// A copy, so a caller can loop over it while handlers create and destroy windows; entries may be
// gone by the time they are reached.
std::vector<HWND> wnd_topLevel()
{
    return desk().topLevel;
}

std::vector<HWND> wnd_zOrder()
{
    return desk().zOrder;
}

// Puts the window directly below `after`: in the order A, B, C, placing C after A gives A, C, B.
// Windows with a parent have no place in this order and are ignored.
void wnd_placeTopLevel(HWND hwnd, HWND after)
{
    Window* w = wnd_get(hwnd);
    if (!w || w->parent || after == hwnd)
        return;
    std::vector<HWND>& z = desk().zOrder;
    z.erase(std::remove(z.begin(), z.end(), hwnd), z.end());
    // Searched after the erase, which would have invalidated an earlier iterator.
    auto below = std::find(z.begin(), z.end(), after);
    if (after == HWND_BOTTOM) {
        z.push_back(hwnd);
        return;
    }
    // The topmost and not-topmost values count as plain top here, and so does an `after` that is
    // not in the list.
    bool top = after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST || below == z.end();
    z.insert(top ? z.begin() : below + 1, hwnd);
    if (!top)
        return;
    // Owned windows stay above their owner.
    std::vector<HWND> owned;
    // The owned windows are collected first because the recursive calls rearrange `z`.
    for (HWND t : z)
        if (wnd_get(t)->owner == hwnd)
            owned.push_back(t);
    // Going backwards keeps their relative order: with P above Q, Q is raised first and P then
    // lands on top of it.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        wnd_placeTopLevel(*it, HWND_TOP);
}

// Each child is followed at once by its own descendants; the window itself is not included.
std::vector<HWND> wnd_descendants(HWND hwnd)
{
    std::vector<HWND> out;
    Window* w = wnd_get(hwnd);
    if (!w)
        return out;
    for (HWND k : w->children) {
        out.push_back(k);
        std::vector<HWND> below = wnd_descendants(k);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

// A window counts as its own descendant here. A null `hwnd` gives false, which lets SetParent test
// a null new parent.
bool wnd_isSelfOrDescendant(HWND ancestor, HWND hwnd)
{
    for (Window* w = wnd_get(hwnd); w; w = wnd_get(w->parent))
        if (w->handle == ancestor)
            return true;
    return false;
}

// Climbs parents only; owners are not followed.
HWND wnd_root(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    while (w && w->parent)
        w = wnd_get(w->parent);
    return w ? w->handle : nullptr;
}

// Gives the class name, then the id for a child, then any text in quotes, such as: Button 12
// "Save".
std::string wnd_describe(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    if (!w)
        return "a window that does not exist";
    std::string s = w->cls->name;
    if (w->style & WS_CHILD)
        s += " " + std::to_string(static_cast<int>(w->id));
    if (!w->text.empty())
        s += " \"" + w->text + "\"";
    return s;
}

bool wnd_userCanReach(HWND hwnd, std::string& why)
{
    Window* w = wnd_get(hwnd);
    if (!w) {
        why = "a window that does not exist";
        return false;
    }
    // A hidden or disabled ancestor blocks the window too, though the reason always names the
    // window asked about. `why` is left alone on success.
    for (Window* a = w; a; a = wnd_get(a->parent)) {
        if (!(a->style & WS_VISIBLE)) {
            why = wnd_describe(hwnd) + " is not visible";
            return false;
        }
        if (a->style & WS_DISABLED) {
            why = wnd_describe(hwnd) + " is disabled";
            return false;
        }
    }
    return true;
}

// Splits the window rectangle from the outside in, with (0, 0) at the window's own top left
// corner. For 200 x 100 with a thick frame, caption, menu and vertical bar, the caption spans y 4
// to 23, the menu 23 to 42, the bar x 180 to 196, and the client area is (4, 42, 180, 96).
NcParts wnd_ncParts(const Window* w)
{
    NcParts p;
    // The widest frame wins. WS_CAPTION includes the WS_DLGFRAME bit, so a captioned window
    // without a thick frame gets kDlgFrame.
    if (w->style & WS_THICKFRAME)
        p.frame = kFrame;
    else if ((w->style & WS_DLGFRAME) || (w->exStyle & WS_EX_DLGMODALFRAME))
        p.frame = kDlgFrame;
    else if (w->style & WS_BORDER)
        p.frame = kBorder;
    if (w->exStyle & WS_EX_CLIENTEDGE)
        p.edge = kEdge;
    LONG width = w->rect.right - w->rect.left;
    LONG height = w->rect.bottom - w->rect.top;
    LONG top = p.frame;
    // WS_CAPTION is two bits, and a window with just one of them has a border but no caption.
    if ((w->style & WS_CAPTION) == WS_CAPTION) {
        p.caption = RECT{p.frame, top, width - p.frame, top + kCaption};
        top += kCaption;
    }
    if (w->menu && !(w->style & WS_CHILD)) {
        p.menuBar = RECT{p.frame, top, width - p.frame, top + kMenuBar};
        top += kMenuBar;
    }
    int in = p.frame + p.edge;
    RECT inner{in, top + p.edge, width - in, height - in};
    // A combo box's scroll bar styles are for the list it drops.
    bool bars = !w->cls || w->cls->proc != ComboBoxWndProc;
    // With both bars shown, each stops short of the other and the square left between them becomes
    // the corner.
    bool vs = (w->style & WS_VSCROLL) && bars;
    bool hs = (w->style & WS_HSCROLL) && bars;
    int bottom = inner.bottom - (hs ? kScrollBar : 0);
    int right = inner.right - (vs ? kScrollBar : 0);
    if (vs)
        p.vscroll = RECT{right, inner.top, inner.right, bottom};
    if (hs)
        p.hscroll = RECT{inner.left, bottom, right, inner.bottom};
    if (vs && hs)
        p.corner = RECT{right, bottom, inner.right, inner.bottom};
    p.client = RECT{inner.left, inner.top, right, bottom};
    return p;
}

// All four values are thicknesses, not coordinates: a client area of (4, 42, 180, 96) in a 200 x
// 100 window gives 4, 42, 20 and 4.
RECT wnd_insets(const Window* w)
{
    NcParts p = wnd_ncParts(w);
    LONG width = w->rect.right - w->rect.left;
    LONG height = w->rect.bottom - w->rect.top;
    return RECT{p.client.left, p.client.top, width - p.client.right, height - p.client.bottom};
}

// Only sets a mark; nothing is painted here.
void wnd_invalidateFrame(HWND hwnd)
{
    if (Window* w = wnd_get(hwnd))
        w->frameDirty = true;
}

// A child's rect is relative to its parent's client area, so the origins add up along the chain. A
// parent whose client area starts at (104, 123) puts a frameless child at (10, 10) on (114, 133).
POINT wnd_clientOrigin(const Window* w)
{
    RECT in = wnd_insets(w);
    POINT p{w->rect.left + in.left, w->rect.top + in.top};
    if (const Window* parent = wnd_get(w->parent)) {
        POINT po = wnd_clientOrigin(parent);
        p.x += po.x;
        p.y += po.y;
    }
    return p;
}

// A minimised window has no client area whatever its rect says, and a window smaller than its
// frame gets 0 rather than a negative size.
SIZE wnd_clientSize(const Window* w)
{
    if (w->style & WS_MINIMIZE)
        return SIZE{0, 0};
    RECT in = wnd_insets(w);
    LONG cx = w->rect.right - w->rect.left - in.left - in.right;
    LONG cy = w->rect.bottom - w->rect.top - in.top - in.bottom;
    return SIZE{std::max<LONG>(cx, 0), std::max<LONG>(cy, 0)};
}

// The window must exist. Minimised takes precedence over maximised when both style bits are set.
void wnd_sendSize(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    SIZE sz = wnd_clientSize(w);
    UINT type = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessage(hwnd, WM_SIZE, type, MAKELPARAM(sz.cx, sz.cy));
}

} // namespace plat

using namespace plat;

// Builds the window hidden, registers it, then lets its procedure accept or refuse it through
// WM_NCCREATE and WM_CREATE. WM_SIZE and WM_MOVE follow, and showing comes last. The title is not
// stored here; it reaches the procedure through the CREATESTRUCT.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    WndClass* cls = cls_find(className);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    bool child = (style & WS_CHILD) != 0;
    HWND owner = nullptr;
    if (child && !wnd_get(parent)) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    if (!child && parent) {
        if (!wnd_require(parent))
            return nullptr;
        // Owners are top-level windows, so a control given as parent stands for the window at the
        // root of its tree.
        owner = wnd_root(parent);
    }
    placeDefault(x, y, width, height, child);

    auto win = std::make_unique<Window>();
    Window* w = win.get();
    HWND hwnd = newHandle<HWND>();
    w->handle = hwnd;
    w->cls = cls;
    w->proc = cls->proc;
    w->instance = instance;
    // WS_VISIBLE is held back so that ShowWindow at the end does the showing; the CREATESTRUCT
    // still carries the style as requested.
    w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    w->exStyle = exStyle;
    w->parent = child ? parent : nullptr;
    w->owner = owner;
    w->rect = RECT{x, y, x + width, y + height};
    w->normalRect = w->rect;
    w->extra.assign(static_cast<size_t>(std::max(cls->wndExtra, 0)), 0);
    // The same argument is a control id for a child and a menu for any other window, where null
    // falls back to the class's menu.
    if (child)
        w->id = reinterpret_cast<UINT_PTR>(menuOrId);
    else
        w->menu = menuOrId ? menuOrId : (cls->menuName ? LoadMenu(cls->instance, cls->menuName) : nullptr);
    // Registered before the first message, because the procedure may already use the handle while
    // handling WM_NCCREATE.
    desk().windows.emplace(hwnd, std::move(win));
    if (child)
        wnd_get(parent)->children.push_back(hwnd);
    else
        addTopLevel(hwnd);
    cls->windows++;

    // The structure lists height before width and y before x.
    CREATESTRUCT cs{param,      instance,  menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
                    windowName, className, exStyle};
    WindowGuard guard(hwnd);
    // A zero from WM_NCCREATE or -1 from WM_CREATE refuses the window, and the guard is then left
    // unreleased.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
        return nullptr;
    // Each handler may have destroyed the window, so it is looked up again before every further
    // step.
    if (!(w = wnd_get(hwnd)))
        return nullptr;
    wnd_sendSize(hwnd);
    if (!(w = wnd_get(hwnd)))
        return nullptr;
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left, w->rect.top));
    if ((style & WS_VISIBLE) && wnd_get(hwnd))
        ShowWindow(hwnd, child ? SW_SHOWNA : SW_SHOW);
    return wnd_get(hwnd) ? guard.release() : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}

// Takes owned windows down first, then the window with its children. A window already being
// destroyed gives FALSE, which stops a handler from re-entering.
BOOL DestroyWindow(HWND hwnd)
{
    Window* w = wnd_require(hwnd);
    if (!w || w->destroying)
        return FALSE;
    w->destroying = true;
    std::vector<HWND> owned;
    // Collected before any is destroyed, since destroying edits topLevel.
    for (HWND t : desk().topLevel)
        if (wnd_get(t)->owner == hwnd)
            owned.push_back(t);
    for (HWND t : owned)
        DestroyWindow(t);
    if (!(w = wnd_get(hwnd)))
        return TRUE;
    // Both values are read now because the window object is gone after finalDestroy.
    bool wasActive = GetActiveWindow() == hwnd;
    HWND owner = w->owner;
    w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    wnd_forgetFocus(hwnd);
    sendDestroy(hwnd);
    finalDestroy(hwnd);
    // Activation is passed on only once the window has left all lists.
    if (wasActive)
        wnd_activationLost(hwnd, owner);
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    return wnd_get(hwnd) != nullptr;
}

// Unlike wnd_isSelfOrDescendant, a window is not its own child.
BOOL IsChild(HWND parent, HWND hwnd)
{
    return parent != hwnd && wnd_get(parent) && wnd_isSelfOrDescendant(parent, hwnd);
}

HWND GetParent(HWND hwnd)
{
    Window* w = wnd_require(hwnd);
    if (!w)
        return nullptr;
    // A child answers with its parent and a popup with its owner; any other window gives null even
    // when it has an owner.
    if (w->style & WS_CHILD)
        return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

// Refuses a new parent inside the window's own tree, which would close a loop. Null means failure
// or that the window had no parent before. The style bits and rect stay as they are.
HWND SetParent(HWND child, HWND newParent)
{
    Window* w = wnd_require(child);
    if (!w || (newParent && !wnd_require(newParent)) || wnd_isSelfOrDescendant(child, newParent))
        return nullptr;
    HWND old = w->parent;
    // Must come before the parent changes, since the old parent tells which list to leave.
    unlink(w);
    w->parent = newParent;
    if (newParent)
        wnd_get(newParent)->children.push_back(child);
    else
        addTopLevel(child);
    return old;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    Window* w = wnd_require(hwnd);
    if (!w)
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        return w->parent ? w->parent : GetDesktopWindow();
    case GA_ROOT:
        return wnd_root(hwnd);
    case GA_ROOTOWNER: {
        HWND r = wnd_root(hwnd);
        // Alternates between owner and root until a root has no owner, so a control in an owned
        // dialog leads to the dialog's outermost owner.
        while (Window* rw = wnd_get(r)) {
            if (!rw->owner)
                break;
            r = rw->owner;
        }
        return r;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    Window* w = wnd_require(hwnd);
    if (!w)
        return nullptr;
    if (cmd == GW_OWNER)
        return w->owner;
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    // The desktop has no parent but is not in topLevel either, so the search below would not find
    // it.
    if (hwnd == desk().desktop)
        return nullptr;
    const std::vector<HWND>& list = siblingsOf(w);
    auto it = std::find(list.begin(), list.end(), hwnd);
    switch (cmd) {
    case GW_HWNDFIRST:
        return list.front();
    case GW_HWNDLAST:
        return list.back();
    case GW_HWNDNEXT:
        return it + 1 == list.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == list.begin() ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    if (!hwnd)
        return desk().topLevel.empty() ? nullptr : desk().topLevel.front();
    return GetWindow(hwnd, GW_CHILD);
}

HWND GetDesktopWindow()
{
    // Made on first use and sent no creation messages. It stays out of topLevel and zOrder, so
    // loops over those do not meet it.
    if (!desk().desktop) {
        auto win = std::make_unique<Window>();
        win->handle = newHandle<HWND>();
        win->cls = cls_find("#32769");
        win->proc = win->cls->proc;
        win->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
        win->rect = RECT{0, 0, screen_width(), screen_height()};
        win->cls->windows++;
        desk().desktop = win->handle;
        desk().windows.emplace(win->handle, std::move(win));
    }
    return desk().desktop;
}

HWND GetLastActivePopup(HWND owner)
{
    Window* w = wnd_require(owner);
    if (!w)
        return nullptr;
    Window* p = wnd_get(w->lastActivePopup);
    // A popup that is hidden or disabled does not count, and the owner then answers for itself.
    if (p && (p->style & WS_VISIBLE) && !(p->style & WS_DISABLED))
        return p->handle;
    return owner;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    // Works on a snapshot, so the callback may create or destroy windows; those gone by their turn
    // are skipped. A null parent lists top-level windows without their children.
    std::vector<HWND> all = parent ? wnd_descendants(parent) : wnd_topLevel();
    for (HWND h : all)
        if (wnd_get(h) && !proc(h, lParam))
            break;
    return TRUE;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* w = wnd_require(hwnd);
    return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

HWND GetDlgItem(HWND dialog, int id)
{
    Window* w = wnd_require(dialog);
    if (!w)
        return nullptr;
    // Looks at direct children only, and the first one with the id wins.
    for (HWND k : w->children)
        if (static_cast<int>(wnd_get(k)->id) == id)
            return k;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    Window* w = wnd_require(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID:
        return static_cast<LONG_PTR>(w->id);
    // The cast through LONG extends the sign, so a style with WS_POPUP, the top bit, reads as
    // negative.
    case GWL_STYLE:
        return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA:
        return w->userData;
    default:
        break;
    }
    // From 0 up, the index is a byte offset into the class's extra bytes, and the whole value must
    // fit: with 16 extra bytes and an 8-byte LONG_PTR, 8 is the last valid offset.
    if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    LONG_PTR v;
    // Copied bytewise because the offset need not be aligned.
    std::copy_n(w->extra.data() + index, sizeof v, reinterpret_cast<BYTE*>(&v));
    return v;
}

// Returns the previous value and stores the new one without sending a message, so a changed style
// does not by itself trigger WM_SIZE.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = wnd_require(hwnd);
    if (!w)
        return 0;
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE:
        w->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWLP_HWNDPARENT:
        // Sets the owner of a non-child only; a child changes parent through SetParent.
        if (!(w->style & WS_CHILD))
            w->owner = reinterpret_cast<HWND>(value);
        return old;
    case GWLP_ID:
        w->id = static_cast<UINT_PTR>(value);
        return old;
    case GWL_STYLE:
        w->style = static_cast<DWORD>(value);
        return old;
    case GWL_EXSTYLE:
        w->exStyle = static_cast<DWORD>(value);
        return old;
    case GWLP_USERDATA:
        w->userData = value;
        return old;
    default:
        break;
    }
    if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::copy_n(reinterpret_cast<const BYTE*>(&value), sizeof value, w->extra.data() + index);
    return old;
}

LONG GetWindowLong(HWND hwnd, int index)
{
    Window* w = wnd_require(hwnd);
    if (!w)
        return 0;
    // Negative indexes share the wide version and keep its low 32 bits, enough for styles; extra
    // bytes are read as 4-byte values.
    if (index < 0)
        return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
    if (static_cast<size_t>(index) + sizeof(LONG) > w->extra.size()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    LONG v;
    std::copy_n(w->extra.data() + index, sizeof v, reinterpret_cast<BYTE*>(&v));
    return v;
}

LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    Window* w = wnd_require(hwnd);
    if (!w)
        return 0;
    if (index < 0)
        return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
    LONG old = GetWindowLong(hwnd, index);
    // GetWindowLong has already set the error for an offset out of range.
    if (static_cast<size_t>(index) + sizeof(LONG) > w->extra.size())
        return 0;
    std::copy_n(reinterpret_cast<const BYTE*>(&value), sizeof value, w->extra.data() + index);
    return old;
}

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data)
{
    Window* w = wnd_require(hwnd);
    if (!w || !name)
        return FALSE;
    // Setting a name again replaces its handle. All three property calls build the key the same
    // way, so they agree on which names are equal.
    w->props[collate_nameKey(name)] = data;
    return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name)
{
    Window* w = wnd_get(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(collate_nameKey(name));
    return it == w->props.end() ? nullptr : it->second;
}

// Forgets the entry and hands its value back; the handle itself is not closed.
HANDLE RemoveProp(HWND hwnd, LPCSTR name)
{
    Window* w = wnd_get(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(collate_nameKey(name));
    if (it == w->props.end())
        return nullptr;
    HANDLE h = it->second;
    w->props.erase(it);
    return h;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text)
{
    if (!wnd_require(hwnd))
        return FALSE;
    // Text goes through WM_SETTEXT so that the window's procedure can handle it; null is passed as
    // an empty string.
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size)
{
    // Emptied first, so a bad handle still leaves the caller a terminated string. With a size of 0
    // or less the buffer is not touched.
    if (size > 0)
        buffer[0] = '\0';
    if (!wnd_require(hwnd) || size <= 0)
        return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    if (!wnd_require(hwnd))
        return 0;
    // Asks the procedure as well, so a control that keeps its own text can answer for it.
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}
