// The mouse-leave watch of the control base class: a thread mouse hook,
// installed while any window is watched, that tells the window the mouse
// was last over when it moves elsewhere.
#include <plat/windows.h>

#include "main/wincontrol.h"

namespace {

struct MouseLeaveTable {
    HWND slots[MOUSE_LEAVE_SLOTS] = {};
    HHOOK hook = nullptr;
    HWND remembered = nullptr;
};

MouseLeaveTable& table()
{
    static MouseLeaveTable t;
    return t;
}

bool anySlotInUse()
{
    for (HWND slot : table().slots)
        if (slot)
            return true;
    return false;
}

} // namespace

void WinControl::addMouseLeaveWatch(HWND hwnd)
{
    MouseLeaveTable& t = table();
    for (HWND& slot : t.slots)
        if (!slot) {
            slot = hwnd;
            break;
        }
    if (!t.hook)
        t.hook = SetWindowsHookEx(WH_MOUSE, mouseHookProc, nullptr, GetCurrentThreadId());
}

void WinControl::removeMouseLeaveWatch(HWND hwnd)
{
    MouseLeaveTable& t = table();
    for (HWND& slot : t.slots)
        if (slot == hwnd)
            slot = nullptr;
    if (!anySlotInUse() && t.hook) {
        UnhookWindowsHookEx(t.hook);
        t.hook = nullptr;
    }
}

LRESULT WinControl::mouseHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    MouseLeaveTable& t = table();
    const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    const HWND current = mouse->wHitTestCode == HTCLIENT ? mouse->hwnd : nullptr;
    if (current != t.remembered) {
        if (t.remembered)
            for (HWND slot : t.slots)
                if (slot == t.remembered)
                    PostMessage(t.remembered, WM_MOUSELEFT, 0, 0);
        t.remembered = mouse->hwnd;
    }
    return CallNextHookEx(t.hook, code, wParam, lParam);
}
