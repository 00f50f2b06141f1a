// The three window procedures of the frame, the layout of its children and
// the keyboard scrolling of the diagram.
#include "marlock.h"

#include <algorithm>
#include <iterator>

#include <plat/controls.h>
#include <plat/menu.h>

#include "di/gen.h"
#include "graf/paint.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/filmain.h"
#include "main/mainstatus.h"
#include "main/mouse.h"
#include "main/objbar.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/status.h"

namespace {

constexpr int32_t MSG_CONFIRM_EXIT = 5882;

struct Scroll {
    UINT message;
    WORD code;
};

// The scroll request of a key, or a message of 0 for a key that scrolls
// nothing.
Scroll scrollOf(UINT vk, bool ctrl)
{
    if (ctrl) {
        switch (vk) {
        case VK_PRIOR:
            return {WM_HSCROLL, SB_PAGELEFT};
        case VK_NEXT:
            return {WM_HSCROLL, SB_PAGERIGHT};
        default:
            return {0, 0};
        }
    }
    switch (vk) {
    case VK_PRIOR:
        return {WM_VSCROLL, SB_PAGEUP};
    case VK_NEXT:
        return {WM_VSCROLL, SB_PAGEDOWN};
    case VK_LEFT:
        return {WM_HSCROLL, SB_LINELEFT};
    case VK_UP:
        return {WM_VSCROLL, SB_LINEUP};
    case VK_RIGHT:
        return {WM_HSCROLL, SB_LINERIGHT};
    case VK_DOWN:
        return {WM_VSCROLL, SB_LINEDOWN};
    default:
        return {0, 0};
    }
}

// False when the key is not one that scrolls: it goes to the default
// procedure.
bool scrollByKey(UINT vk)
{
    if (vk == VK_CONTROL)
        return false;
    HWND display = marlock_state().display;
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(display, &cursor);
    RECT client;
    GetClientRect(display, &client);
    const bool inDisplay =
        cursor.x >= client.left && cursor.x <= client.right && cursor.y >= client.top && cursor.y <= client.bottom;
    const Scroll scroll = scrollOf(vk, GetKeyState(VK_CONTROL) < 0);
    if (!scroll.message)
        return false;
    SendMessage(display, scroll.message, MAKEWPARAM(scroll.code, 0), 0);
    if (inDisplay)
        SendMessage(display, WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x, cursor.y));
    return true;
}

void toggleBar(int32_t& shown, UINT item)
{
    MarlockState& s = marlock_state();
    shown = !shown;
    CheckMenuItem(GetMenu(s.mainWindow), item, MF_BYCOMMAND | (shown ? MF_CHECKED : MF_UNCHECKED));
    marlock_layoutWindows(SIZE_RESTORED);
    InvalidateRect(s.mainWindow, nullptr, FALSE);
}

void logon()
{
    MarlockState& s = marlock_state();
    if (login(s.mainWindow, &s.logon) == 0)
        cleanupAndExitImmediately();
    main_setMenuItems();
}

// The commands the main window runs itself, before the dispatcher.
constexpr UINT kFrameCommands[] = {IDM_LOGON, IDM_VIEW_OBJECT_BAR, IDM_VIEW_STATUS_BAR, IDM_HELP_ABOUT};

void command(UINT id)
{
    MarlockState& s = marlock_state();
    switch (id) {
    case IDM_LOGON:
        logon();
        break;
    case IDM_VIEW_OBJECT_BAR:
        toggleBar(s.objectBarShown, IDM_VIEW_OBJECT_BAR);
        break;
    case IDM_VIEW_STATUS_BAR:
        toggleBar(s.statusBarShown, IDM_VIEW_STATUS_BAR);
        break;
    case IDM_HELP_ABOUT:
        marlock_showAbout(s.mainWindow);
        marlock_readTraceMask();
        break;
    default:
        main_command(id);
        break;
    }
}

void closeMain(HWND hwnd)
{
    if (!getCannotContinue() && !gen_confirmCancel(hwnd, RingString(MSG_CONFIRM_EXIT)))
        return;
    marlock_shutdown();
    DestroyWindow(hwnd);
}

} // namespace

bool marlock_handlesCommand(UINT id)
{
    return std::find(std::begin(kFrameCommands), std::end(kFrameCommands), id) != std::end(kFrameCommands) ||
           command_handles(id);
}

void marlock_layoutWindows(WPARAM sizeType)
{
    if (sizeType == SIZE_MINIMIZED)
        return;
    MarlockState& s = marlock_state();
    RECT area;
    GetClientRect(s.mainWindow, &area);
    if (s.statusBarShown) {
        RECT bar;
        GetWindowRect(s.status, &bar);
        const int height = bar.bottom - bar.top;
        MoveWindow(s.status, 0, area.bottom - height, area.right, height, TRUE);
        ShowWindow(s.status, SW_SHOW);
        area.bottom -= height;
    } else {
        ShowWindow(s.status, SW_HIDE);
    }
    status_resize();
    const int barHeight = s.objectBarShown ? OBJECT_BAR_HEIGHT : 0;
    SetRect(&s.objectBarRect, 0, 0, area.right, barHeight);
    MoveWindow(s.objectBar, 0, 0, area.right, barHeight, TRUE);
    MoveWindow(s.display, 0, barHeight, area.right, area.bottom - barHeight, TRUE);
}

LRESULT CALLBACK marlock_mainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!marlock_state().initialised)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CLOSE:
        closeMain(hwnd);
        return 0;
    case WM_QUERYENDSESSION:
        marlock_shutdown();
        return 1;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        marlock_layoutWindows(wParam);
        return 0;
    case WM_KEYDOWN:
        if (!scrollByKey(static_cast<UINT>(wParam)))
            return DefWindowProc(hwnd, message, wParam, lParam);
        return 0;
    case WM_COMMAND:
        command(LOWORD(wParam));
        return 0;
    case WM_MENUSELECT:
        status_WM_MENUSELECT(wParam, lParam);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK marlock_objBarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!marlock_state().initialised)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        objbar_WM_PAINT(hwnd);
        return 0;
    case WM_MOUSEMOVE:
        return mouse_NCMOUSEMOVE(wParam, lParam);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK marlock_displayWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!marlock_state().initialised)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_SIZE:
        paint_WM_SIZE();
        return 0;
    case WM_PAINT:
        paint_WM_PAINT();
        return 0;
    case WM_HSCROLL:
        paint_WM_HSCROLL(wParam, lParam);
        return 0;
    case WM_VSCROLL:
        paint_WM_VSCROLL(wParam, lParam);
        return 0;
    case WM_NCMOUSEMOVE:
        mouse_NCMOUSEMOVE(wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
        mouse_MOUSEMOVE(wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
        mouse_LBUTTONDOWN(wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        mouse_LBUTTONUP(wParam, lParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        mouse_LBUTTONDBLCLK(wParam, lParam);
        return 0;
    case WM_RBUTTONDOWN:
        mouse_RBUTTONDOWN(wParam, lParam);
        return 0;
    case WM_RBUTTONUP:
        mouse_RBUTTONUP(wParam, lParam);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
