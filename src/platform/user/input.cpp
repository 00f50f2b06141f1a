// Keyboard and mouse state.
#include "input.h"

#include "plat/menu.h"
#include "screen.h"

namespace plat {

namespace {

// Mouse buttons in the state a message carries, beside FSHIFT, FCONTROL, FALT.
constexpr UINT kLeftButton = 0x100;
constexpr UINT kRightButton = 0x200;

// messageKeys is a snapshot that stands in for modifiers while fromMessage is set, so a handler
// sees the keys as they were when its message was posted.
struct InputState {
    UINT modifiers = 0;
    bool fromMessage = false; // messageKeys is the state read
    UINT messageKeys = 0;
    POINT cursor{kScreenWidth / 2, kScreenHeight / 2};
};

InputState& input()
{
    static InputState s;
    return s;
}

} // namespace

UINT input_modifiers()
{
    return input().modifiers;
}

void input_setModifiers(UINT modifiers)
{
    // Button bits are dropped here, so the held state never carries a mouse button.
    input().modifiers = modifiers & (FSHIFT | FCONTROL | FALT);
}

UINT input_keys()
{
    return (input().fromMessage ? input().messageKeys : input().modifiers) & (FSHIFT | FCONTROL | FALT);
}

bool input_isInputMessage(UINT message)
{
    // Each range runs over consecutive message numbers. Middle-button and wheel messages lie past
    // WM_RBUTTONDBLCLK and do not count as input.
    return (message >= WM_KEYDOWN && message <= WM_SYSCHAR) ||
           (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCRBUTTONDBLCLK);
}

UINT input_keysOf(UINT message, WPARAM wParam)
{
    // MK_* flags have no bit for Alt, so Alt comes from the held state. MK_SHIFT with MK_LBUTTON
    // gives FSHIFT | kLeftButton, plus FALT if held.
    if (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK)
        return ((wParam & MK_CONTROL) ? FCONTROL : 0) | ((wParam & MK_SHIFT) ? FSHIFT : 0) |
               ((wParam & MK_LBUTTON) ? kLeftButton : 0) | ((wParam & MK_RBUTTON) ? kRightButton : 0) |
               (input().modifiers & FALT);
    // Non-client mouse messages end here too, because their wParam is a hit-test code and not key
    // flags.
    return input_keys();
}

void input_tookMessage(UINT message, UINT keys)
{
    input().fromMessage = input_isInputMessage(message);
    input().messageKeys = keys;
}

POINT input_cursorPos()
{
    return input().cursor;
}

void input_setCursorPos(POINT screenPoint)
{
    input().cursor = screenPoint;
}

int input_charForKey(UINT vk)
{
    bool shift = input_keys() & FSHIFT;
    bool control = input_keys() & FCONTROL;
    if (vk >= 'A' && vk <= 'Z') {
        // Control wins over Shift: Ctrl+C gives 'C' - 'A' + 1 = 3.
        if (control)
            return static_cast<int>(vk - 'A' + 1);
        return static_cast<int>(shift ? vk : vk - 'A' + 'a');
    }
    // Shift does not change a digit: Shift+1 still gives '1'.
    if (vk >= '0' && vk <= '9')
        return static_cast<int>(vk);
    switch (vk) {
    case VK_SPACE:
        return ' ';
    case VK_RETURN:
        return '\r';
    case VK_BACK:
        return '\b';
    case VK_TAB:
        return '\t';
    case VK_ESCAPE:
        return 0x1B;
    default:
        return -1;
    }
}

} // namespace plat

using namespace plat;

SHORT GetKeyState(int vk)
{
    UINT flag = vk == VK_SHIFT     ? FSHIFT
                : vk == VK_CONTROL ? FCONTROL
                : vk == VK_MENU    ? FALT
                : vk == VK_LBUTTON ? kLeftButton
                : vk == VK_RBUTTON ? kRightButton
                                   : 0;
    // Read without the mask of input_keys, which would cut off the button bits.
    UINT state = input().fromMessage ? input().messageKeys : input().modifiers;
    // Only the "down" bit is reported. A key outside the list has flag 0 and so reads as up.
    return (state & flag) ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetAsyncKeyState(int vk)
{
    return GetKeyState(vk);
}

BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    *point = input().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    input().cursor = POINT{x, y};
    return TRUE;
}
