// Window classes: the registry and the system classes.
#include <cstring>

#include "namekey.h"
#include "plat/controls.h"
#include "plat/dlg.h"
#include "wnd.h"

namespace plat {

namespace {

// Keeps the window classes and answers the class calls of the platform interface. Registrations of
// built-in and program classes alike end in add, which copies the caller's structure into a
// WndClass owned by one map keyed by the collated name. Lookups by name go through cls_find, which
// registers the built-in classes first, so a program's class cannot take one of their names. Calls
// that take a window reach the class through the window's cls pointer, so an entry has to stay in
// the map while it has windows.
struct Registry {
    std::map<std::string, std::unique_ptr<WndClass>> classes;
};

// A function-local static is built on first use, so a registration made while another source file
// initialises still finds the map ready.
Registry& registry()
{
    static Registry r;
    return r;
}

// On refusal returns 0 with the last error set and the map unchanged. The instance is stored but
// is not part of the key, so two modules cannot both register one name.
ATOM add(const WNDCLASSEX& wc, bool system)
{
    if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string key = collate_nameKey(wc.lpszClassName);
    if (registry().classes.count(key)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto c = std::make_unique<WndClass>();
    c->name = wc.lpszClassName;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->clsExtra = wc.cbClsExtra;
    c->wndExtra = wc.cbWndExtra;
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName)) {
        c->menuNameText = wc.lpszMenuName;
        // Points to the class's own copy, so the caller's string may go away. Moving the
        // unique_ptr into the map leaves the WndClass where it is on the heap, which keeps this
        // pointer good.
        c->menuName = c->menuNameText.c_str();
    } else {
        c->menuName = wc.lpszMenuName;
    }
    // A negative count gives no extra bytes: -4 becomes 0 instead of a huge size_t.
    c->extra.assign(static_cast<size_t>(std::max(wc.cbClsExtra, 0)), 0);
    c->system = system;
    registry().classes.emplace(key, std::move(c));
    static ATOM next = 0xC000;
    return next++;
}

void ensureSystemClasses()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registrations, so that a call back into this function while they run returns
    // at once.
    done = true;
    cls_registerSystem(WC_BUTTON, ButtonWndProc, CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW, 0);
    cls_registerSystem(WC_STATIC, StaticWndProc, CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW, 0);
    cls_registerSystem(WC_EDIT, EditWndProc, CS_DBLCLKS | CS_PARENTDC, 0, IDC_IBEAM, 0);
    cls_registerSystem(WC_LISTBOX, ListBoxWndProc, CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW, 0);
    cls_registerSystem(WC_COMBOBOX, ComboBoxWndProc, CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW, 0);
    cls_registerSystem(kComboListClass, ComboListWndProc, CS_DBLCLKS | CS_SAVEBITS, 0, IDC_ARROW, 0);
    cls_registerSystem(STATUSCLASSNAME, StatusWndProc, CS_DBLCLKS, 0, IDC_ARROW, COLOR_BTNFACE + 1);
    cls_registerSystem(WC_SCROLLBAR, ScrollBarWndProc, 0, 0, IDC_ARROW, COLOR_SCROLLBAR + 1);
    cls_registerSystem(TRACKBAR_CLASS, TrackbarWndProc, CS_DBLCLKS, 0, IDC_ARROW, COLOR_BTNFACE + 1);
    cls_registerSystem(UPDOWN_CLASS, UpDownWndProc, 0, 0, IDC_ARROW, COLOR_BTNFACE + 1);
    cls_registerSystem("#32770", DefDlgProc, CS_DBLCLKS | CS_SAVEBITS, DLGWINDOWEXTRA, IDC_ARROW, COLOR_BTNFACE + 1);
    cls_registerSystem("#32769", DefWindowProc, 0, 0, IDC_ARROW, COLOR_BACKGROUND + 1);
}

} // namespace

// The background is a system colour index plus one, cast to a brush handle; the added one keeps
// COLOR_SCROLLBAR, which is 0, apart from 0 for no brush.
void cls_registerSystem(const char* name, WNDPROC proc, UINT style, int wndExtra, LPCSTR cursor, int background)
{
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = wndExtra;
    wc.hCursor = LoadCursor(nullptr, cursor);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background));
    wc.lpszClassName = name;
    add(wc, true);
}

// The registry owns the result, which dies with UnregisterClass. A null or unknown name gives null
// without an error set here; callers choose the error.
WndClass* cls_find(LPCSTR name)
{
    ensureSystemClasses();
    if (!name)
        return nullptr;
    auto it = registry().classes.find(collate_nameKey(name));
    return it == registry().classes.end() ? nullptr : it->second.get();
}

} // namespace plat

using namespace plat;

ATOM RegisterClassEx(const WNDCLASSEX* wc)
{
    ensureSystemClasses();
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return add(*wc, false);
}

ATOM RegisterClass(const WNDCLASS* wc)
{
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WNDCLASSEX ex{sizeof(WNDCLASSEX), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                  wc->cbWndExtra,     wc->hInstance,    wc->hIcon,         wc->hCursor,
                  wc->hbrBackground,  wc->lpszMenuName, wc->lpszClassName, nullptr};
    return RegisterClassEx(&ex);
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE)
{
    WndClass* c = cls_find(className);
    if (!c || c->system) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // Erasing frees the WndClass, and each remaining window would be left with a dangling cls
    // pointer.
    if (c->windows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    registry().classes.erase(collate_nameKey(className));
    return TRUE;
}

// The menu name handed out points into the registry's entry and lasts only as long as the class;
// the class name is the caller's own pointer.
BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc)
{
    WndClass* c = cls_find(className);
    if (!c || !wc) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *wc = WNDCLASS{c->style, c->proc,   c->clsExtra,   c->wndExtra, c->instance,
                   c->icon,  c->cursor, c->background, c->menuName, className};
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size)
{
    Window* w = wnd_require(hwnd);
    if (!w || size <= 0)
        return 0;
    // One byte is kept for the terminator: "Button" with a size of 5 gives "Butt" and returns 4.
    size_t n = std::min(w->cls->name.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, w->cls->name.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index)
{
    Window* w = wnd_require(hwnd);
    if (!w)
        return 0;
    const WndClass* c = w->cls;
    switch (index) {
    case GCLP_MENUNAME:
        return reinterpret_cast<ULONG_PTR>(c->menuName);
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(c->background);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCLP_HMODULE:
        return reinterpret_cast<ULONG_PTR>(c->instance);
    case GCL_CBWNDEXTRA:
        return static_cast<ULONG_PTR>(c->wndExtra);
    case GCL_CBCLSEXTRA:
        return static_cast<ULONG_PTR>(c->clsExtra);
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_STYLE:
        return c->style;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

// Changes the class shared by its windows; a window's own proc field is not touched. The old value
// is read first, and an index that can be read but not set, such as GCLP_MENUNAME, ends in the
// default case with nothing changed.
ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = wnd_require(hwnd);
    if (!w)
        return 0;
    ULONG_PTR old = GetClassLongPtr(hwnd, index);
    WndClass* c = w->cls;
    switch (index) {
    case GCLP_HBRBACKGROUND:
        c->background = reinterpret_cast<HBRUSH>(value);
        break;
    case GCLP_HCURSOR:
        c->cursor = reinterpret_cast<HCURSOR>(value);
        break;
    case GCLP_HICON:
        c->icon = reinterpret_cast<HICON>(value);
        break;
    case GCLP_WNDPROC:
        c->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GCL_STYLE:
        c->style = static_cast<UINT>(value);
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return old;
}

// Cuts the value to 32 bits, which is enough for the style and the byte counts; pointer-sized
// entries need GetClassLongPtr.
DWORD GetClassLong(HWND hwnd, int index)
{
    return static_cast<DWORD>(GetClassLongPtr(hwnd, index));
}
