/*
 * Ties a C++ control object to a window handle and routes the window's messages to it. Registering
 * a class stores a factory under the class name; when such a window gets WM_CREATE, windowProc()
 * calls the factory, and the constructor enters the new object in the handle map. Later messages
 * find it there until WM_DESTROY, after which the object is deleted.
 */
#include "main/wincontrol.h"

#include <map>
#include <string>

#include "main/mainlib.h"
#include "objs/fatal.h"
#include "wingeom.h"

namespace {

// Function-local so that controls made during another library's start-up
// find the maps built.
std::map<HWND, WinControl*>& boundControls()
{
    static std::map<HWND, WinControl*> map;
    return map;
}

struct ClassNameLess {
    bool operator()(const std::string& a, const std::string& b) const { return lstrcmpi(a.c_str(), b.c_str()) < 0; }
};

// Keyed as the system compares class names: ignoring case.
std::map<std::string, WinControl::Factory, ClassNameLess>& classFactories()
{
    static std::map<std::string, WinControl::Factory, ClassNameLess> map;
    return map;
}

constexpr int CLASS_NAME_MAX = 256;

} // namespace

WinControl::WinControl(HWND hwnd) : hwnd(hwnd)
{
    // A window can have one control at most; a second would silently replace the first in the map.
    LOCALASSERT(!boundControls().contains(hwnd));
    boundControls()[hwnd] = this;
}

WinControl::~WinControl()
{
    // Messages that arrive after this, such as WM_NCDESTROY, find no control and go to
    // DefWindowProc.
    boundControls().erase(hwnd);
}

void WinControl::deleteThis(int flags)
{
    // Bit 0 set destroys the object and frees its memory; otherwise only the destructor runs and
    // the storage stays with its owner.
    if (flags & 1)
        delete this;
    else
        this->~WinControl();
}

LRESULT WinControl::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        return onDestroy();
    case WM_COMMAND:
        return onCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT WinControl::onCommand(int, HWND, int)
{
    return 0;
}

void WinControl::registerWindowClass(LPCSTR className, Factory factory)
{
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = main_getModule();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = className;
    registerClassFactory(wc, factory);
}

void WinControl::registerClassFactory(const WNDCLASS& windowClass, Factory factory)
{
    auto& factories = classFactories();
    // The first registration of a name wins. After "Tree", a call with "TREE" changes neither the
    // factory nor the window class.
    if (factories.contains(windowClass.lpszClassName))
        return;
    factories[windowClass.lpszClassName] = factory;
    RegisterClass(&windowClass);
}

WinControl* WinControl::createForClass(LPCSTR className, HWND hwnd)
{
    const auto found = classFactories().find(className);
    LOCALASSERT(found != classFactories().end());
    return found->second(hwnd);
}

WinControl* WinControl::fromHwnd(HWND hwnd)
{
    const auto found = boundControls().find(hwnd);
    return found == boundControls().end() ? nullptr : found->second;
}

LRESULT WinControl::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WinControl* control = fromHwnd(hwnd);
    // Messages before WM_CREATE, such as WM_NCCREATE, have no control and take the default path.
    // The new control then handles this same WM_CREATE below.
    if (!control && message == WM_CREATE) {
        char className[CLASS_NAME_MAX + 1] = "";
        GetClassName(hwnd, className, sizeof className);
        control = createForClass(className, hwnd);
    }
    if (!control)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // Kept in a local because the control may be gone before the return.
    const LRESULT result = control->handleMessage(message, wParam, lParam);
    if (message == WM_DESTROY)
        control->deleteThis(1);
    return result;
}

RECT WinControl::getWindowRect() const
{
    return wingeom_windowRect(hwnd);
}

RECT WinControl::getRectInParent() const
{
    return wingeom_rectInParent(hwnd);
}

RECT WinControl::getDlgItemRect(int id) const
{
    return wingeom_dlgItemRect(hwnd, id);
}

RECT WinControl::getChildRect(const WinControl& control) const
{
    // This window goes first and the other control's second; both handles have the same type, so a
    // swap would compile unnoticed.
    return wingeom_childRect(hwnd, control.hwnd);
}

void WinControl::moveWindow(int x, int y, int width, int height)
{
    wingeom_move(hwnd, x, y, width, height);
}

void WinControl::moveTo(int x, int y)
{
    wingeom_moveTo(hwnd, x, y);
}

void WinControl::setSize(int width, int height)
{
    wingeom_setSize(hwnd, width, height);
}
