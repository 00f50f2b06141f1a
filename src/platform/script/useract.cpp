// What the scripted user does: clicks, typing, keys, menu commands, the
// clock and the message pump.
#include "ctl.h"
#include "input.h"
#include "menus.h"
#include "msgq.h"
#include "ncdraw.h"
#include "plat/clock.h"
#include "plat/dlg.h"
#include "screen.h"
#include "user.h"

using namespace plat;

namespace {

// Plays a person at the screen by turning each action into the input messages it would cause. An
// action first checks that its window can be reached and reports a failure through plat_fail if
// not. It then posts its input and settles: the queue is pumped at once, unless the user acts from
// a message loop's wait, where that loop takes the messages. Handlers run in between may destroy
// the window, so the longer actions look again before they go on. Modifiers, focus and the last
// click are shared state that carries over between actions.
constexpr int kPumpLimit = 100000;

bool reachable(HWND hwnd, const char* action)
{
    std::string why;
    if (wnd_userCanReach(hwnd, why))
        return true;
    plat_fail(std::string("cannot ") + action + ": " + why);
    return false;
}

bool isClass(HWND hwnd, const char* name)
{
    Window* w = wnd_get(hwnd);
    return w && w->cls == cls_find(name);
}

POINT centre(HWND hwnd)
{
    RECT r;
    GetClientRect(hwnd, &r);
    // A client rectangle starts at 0,0, so half its right and bottom is the middle: 80 by 24 gives
    // 40,12.
    return POINT{r.right / 2, r.bottom / 2};
}

// The posted input reaches the program's own loop when the user acts from
// its wait; anywhere else it is delivered at once, as that loop would.
void settle()
{
    if (!user_inLoopWait())
        plat_userPump();
}

// A click action is one click of its own; only the double-click action's
// second click pairs with the one before.
void click(HWND hwnd, POINT p, UINT keys, bool second = false)
{
    if (!second)
        mouse_reset();
    // The button counts as held in the press but no longer in the release, so MK_LBUTTON is added
    // only here.
    plat_userMouse(hwnd, WM_LBUTTONDOWN, p.x, p.y, keys | MK_LBUTTON);
    // A press that ended its dialog (a double click that chooses) leaves the
    // release to whatever lies below.
    std::string why;
    if (IsWindow(hwnd) && wnd_userCanReach(hwnd, why))
        plat_userMouse(hwnd, WM_LBUTTONUP, p.x, p.y, keys);
}

} // namespace

void plat_userClick(HWND control)
{
    if (!reachable(control, "click"))
        return;
    click(control, centre(control), 0);
}

void plat_userType(HWND control, const char* text)
{
    if (!reachable(control, "type"))
        return;
    if (GetFocus() != control)
        SetFocus(control);
    for (const char* p = text; p && *p; ++p) {
        // A line break is typed as the Return key, with its key down and key up, and not as a
        // character.
        if (*p == '\n') {
            plat_userKey(control, VK_RETURN);
            continue;
        }
        // The cast keeps a byte above 127 from being sign-extended: 0xE9 arrives as 233.
        queue_post(control, WM_CHAR, static_cast<unsigned char>(*p), 0, input_modifiers());
        settle();
    }
}

void plat_userReplaceText(HWND control, const char* text)
{
    if (!reachable(control, "type"))
        return;
    // The focus moves before the text is selected, so plat_userType finds it in place and does not
    // set it again, which could change the selection.
    if (GetFocus() != control)
        SetFocus(control);
    // A combo box takes the range packed in lParam, an edit control in wParam and lParam. From 0
    // to -1 is the whole text in both, and the first character typed replaces it.
    if (isClass(control, WC_COMBOBOX))
        SendMessage(control, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    else
        SendMessage(control, EM_SETSEL, 0, -1);
    plat_userType(control, text);
}

void plat_userSelectItem(HWND target, int index, UINT keys)
{
    HWND control = plat_listOf(target);
    if (!reachable(control, "select an item"))
        return;
    if (isClass(control, WC_COMBOBOX)) {
        if (index < 0 || index >= SendMessage(control, CB_GETCOUNT, 0, 0)) {
            plat_fail("cannot select item " + std::to_string(index) + " of " + wnd_describe(control));
            return;
        }
        SetFocus(control);
        combo_userChoose(control, index);
        return;
    }
    RECT r;
    if (SendMessage(control, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) == LB_ERR) {
        plat_fail("cannot select item " + std::to_string(index) + " of " + wnd_describe(control));
        return;
    }
    RECT client;
    GetClientRect(control, &client);
    // An item that is cut off is scrolled into view first. With a client height of 60, an item
    // from 48 to 64 counts as cut off. Its rectangle has to be read again, since scrolling moved
    // it.
    if (r.top < 0 || r.bottom > client.bottom) {
        SendMessage(control, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        SendMessage(control, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    }
    // One pixel inside the top left corner, so the click lands on this item and not on a
    // neighbour.
    click(control, POINT{r.left + 1, r.top + 1}, keys);
}

void plat_userDoubleClickItem(HWND target, int index)
{
    HWND listBox = plat_listOf(target);
    plat_userSelectItem(listBox, index);
    RECT r;
    // The first click may have closed the dialog and the list box with it.
    if (!IsWindow(listBox) ||
        SendMessage(listBox, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
        return;
    // The second click at the same point is the double click.
    click(listBox, POINT{r.left + 1, r.top + 1}, 0, true);
}

void plat_userKey(HWND target, UINT vk, UINT modifiers)
{
    // An open drop-down takes the keys, as it takes a person's.
    if (!modifiers && menu_trackKey(vk)) {
        settle();
        return;
    }
    if (!reachable(target, "press a key"))
        return;
    if (GetFocus() != target && (wnd_get(target)->style & WS_CHILD))
        SetFocus(target);
    // The old modifiers are put back at the end, and the messages carry their own copy, because a
    // loop may take them only after that.
    UINT before = input_modifiers();
    input_setModifiers(modifiers);
    UINT down = (modifiers & FALT) ? WM_SYSKEYDOWN : WM_KEYDOWN;
    queue_post(target, down, vk, 0, input_modifiers());
    settle();
    // The key down may have destroyed its window, for instance Escape in a dialog; then there is
    // no key up.
    if (IsWindow(target)) {
        queue_post(target, down == WM_KEYDOWN ? WM_KEYUP : WM_SYSKEYUP, vk, 0, input_modifiers());
        settle();
    }
    input_setModifiers(before);
}

void plat_userMouse(HWND hwnd, UINT message, int x, int y, UINT keys)
{
    if (!reachable(hwnd, "use the mouse"))
        return;
    mouse_post(hwnd, message, POINT{x, y}, keys);
    settle();
}

void plat_userClose(HWND hwnd)
{
    if (!reachable(hwnd, "close a window"))
        return;
    // Asks as the close box does, so the window procedure can still refuse; DefWindowProc turns
    // this into WM_CLOSE.
    PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    settle();
}

// Sends what a program hears while a person walks down the menu, then posts the command. The
// program thus gets its chance to grey or check items in WM_INITMENU and WM_INITMENUPOPUP before
// the item is judged.
void plat_userMenuCommand(HWND hwnd, UINT id)
{
    screen_forgetDropDown();
    if (!reachable(hwnd, "choose from the menu"))
        return;
    HMENU bar = GetMenu(hwnd);
    std::vector<MenuPlace> path;
    if (!menu_path(bar, id, path)) {
        plat_fail("the menu of " + wnd_describe(hwnd) + " has no command " + std::to_string(id));
        return;
    }
    SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    for (const MenuPlace& place : path) {
        // A handler may have destroyed a menu further down the path.
        if (!menu_get(place.menu))
            return;
        const MenuEntry& e = menu_entry(place);
        auto pos = static_cast<WORD>(place.index);
        if (e.popup) {
            // A popup is named by its position, a command by its id.
            SendMessage(hwnd, WM_MENUSELECT, MAKEWPARAM(pos, e.flags | MF_POPUP), reinterpret_cast<LPARAM>(place.menu));
            SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(e.popup), MAKELPARAM(pos, FALSE));
        } else {
            SendMessage(hwnd, WM_MENUSELECT, MAKEWPARAM(e.id, e.flags), reinterpret_cast<LPARAM>(place.menu));
        }
    }
    MenuPlace item;
    // Looked up afresh, since the handlers may have moved, removed or greyed the item; one that is
    // gone counts as not enabled.
    bool enabled = menu_find(bar, id, MF_BYCOMMAND, item) && !(menu_entry(item).flags & (MF_GRAYED | MF_DISABLED));
    // Flags of 0xFFFF with no menu tell the program that the menu has closed.
    SendMessage(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    if (!enabled) {
        plat_fail("menu command " + std::to_string(id) + " of " + wnd_describe(hwnd) + " is not enabled");
        return;
    }
    PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    settle();
}

void plat_userCheck(HWND checkBox, bool on)
{
    LRESULT wanted = on ? BST_CHECKED : BST_UNCHECKED;
    // A three-state box can need two clicks, from checked through indeterminate to unchecked. A
    // box that a click destroys ends the loop without a failure.
    for (int tries = 0; tries < 3 && IsWindow(checkBox) && SendMessage(checkBox, BM_GETCHECK, 0, 0) != wanted; ++tries)
        plat_userClick(checkBox);
    if (IsWindow(checkBox) && SendMessage(checkBox, BM_GETCHECK, 0, 0) != wanted)
        plat_fail("check box " + std::to_string(GetDlgCtrlID(checkBox)) + " does not turn " + (on ? "on" : "off"));
}

void plat_userAdvanceClock(uint64_t ms)
{
    if (!plat_clockIsVirtual()) {
        plat_fail("the clock can only be advanced when it is virtual");
        return;
    }
    timer_fireUntil(plat_clockNow() + ms);
}

void plat_userPump()
{
    MSG msg;
    for (int i = 0; i < kPumpLimit; ++i) {
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            return;
        if (msg.message == WM_QUIT) {
            // The quit message is posted again, because it is meant for the program's own loop and
            // this pump has just removed it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        msg_route(msg);
    }
    // Reached when handlers keep posting new messages, which would otherwise hang the run.
    plat_fail("messages keep coming: the pump gave up after " + std::to_string(kPumpLimit));
}

void plat_resetWindows()
{
    // Windows go first, as their destroy handlers may still post messages or set timers, which the
    // calls below clear. Destroying an owner also destroys the windows it owns, hence the check on
    // each handle.
    for (HWND t : wnd_topLevel())
        if (IsWindow(t))
            DestroyWindow(t);
    screen_forgetDropDown();
    timer_clear();
    queue_clear();
    ReleaseCapture();
    input_setModifiers(0);
    input_tookMessage(WM_NULL, 0);
    mouse_reset();
    plat_resetUserSettings();
    screen_setSize(kScreenWidth, kScreenHeight);
}
