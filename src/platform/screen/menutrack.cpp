// A person's mouse and keys on the menu bar and its open drop-down: a press
// on a title opens its drop-down, Alt with a title's mnemonic too; while it
// stands open the mouse and keys go to it alone, and a release on an item,
// Enter on the selected one or an item's mnemonic chooses it.
#include <algorithm>
#include <cctype>
#include <vector>

#include "menus.h"
#include "ncdraw.h"
#include "plat/screen.h"

namespace plat {

namespace {

// The command chosen from a popup menu, for its caller to take.
UINT popupChoice = 0;

// A popup's caller tells its window that the menu closed; a drop-down of
// the bar says so here.
void closeMenu()
{
    if (screen_dropIsPopup())
        screen_forgetDropDown();
    else
        plat_userCloseMenu();
}

bool sameLetter(char a, char b)
{
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// The bar title of `frame` at a screen point, -1 for none (always while a
// popup stands open).
int titleAt(HWND frame, POINT screen)
{
    if (screen_dropIsPopup())
        return -1;
    Window* w = wnd_get(frame);
    Menu* bar = w ? menu_get(w->menu) : nullptr;
    if (!bar)
        return -1;
    for (size_t i = 0; i < bar->items.size(); ++i) {
        RECT r = nc_menuBarItem(w, static_cast<int>(i));
        OffsetRect(&r, w->rect.left, w->rect.top);
        if (PtInRect(&r, screen))
            return static_cast<int>(i);
    }
    return -1;
}

bool openTitle(HWND frame, int position)
{
    Window* w = wnd_get(frame);
    Menu* bar = w ? menu_get(w->menu) : nullptr;
    if (!bar || position < 0 || static_cast<size_t>(position) >= bar->items.size() ||
        !bar->items[static_cast<size_t>(position)].popup ||
        (bar->items[static_cast<size_t>(position)].flags & (MF_GRAYED | MF_DISABLED)))
        return false;
    return plat_userOpenMenu(frame, position);
}

void setHot(int index)
{
    if (index == screen_dropHot())
        return;
    screen_setDropHot(index);
    HMENU menu = screen_dropMenu();
    Menu* popup = menu_get(menu);
    if (!popup || index < 0 || static_cast<size_t>(index) >= popup->items.size())
        return;
    const MenuEntry& e = popup->items[static_cast<size_t>(index)];
    SendMessage(screen_dropOwner(), WM_MENUSELECT, MAKEWPARAM(e.popup ? index : e.id, e.flags),
                reinterpret_cast<LPARAM>(menu));
}

// Chooses an item: the drop-down closes and the command goes to its window.
// A grayed item or one that opens a further drop-down is not chosen.
void choose(int index)
{
    Menu* popup = menu_get(screen_dropMenu());
    if (!popup || index < 0 || static_cast<size_t>(index) >= popup->items.size())
        return;
    const MenuEntry& e = popup->items[static_cast<size_t>(index)];
    if (e.popup || (e.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)))
        return;
    HWND owner = screen_dropOwner();
    UINT id = e.id;
    if (screen_dropIsPopup()) {
        popupChoice = id;
        screen_forgetDropDown();
        return;
    }
    plat_userCloseMenu();
    PostMessage(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// The next item up or down from the selected one, separators skipped.
void moveHot(int step)
{
    Menu* popup = menu_get(screen_dropMenu());
    if (!popup || popup->items.empty())
        return;
    auto n = static_cast<int>(popup->items.size());
    int at = screen_dropHot();
    for (int tries = 0; tries < n; ++tries) {
        at = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
        if (!(popup->items[static_cast<size_t>(at)].flags & MF_SEPARATOR)) {
            setHot(at);
            return;
        }
    }
}

// The neighbouring title's drop-down, for the Left and Right keys.
void moveTitle(int step)
{
    if (screen_dropIsPopup())
        return;
    HWND owner = screen_dropOwner();
    Window* w = wnd_get(owner);
    Menu* bar = w ? menu_get(w->menu) : nullptr;
    if (!bar)
        return;
    auto n = static_cast<int>(bar->items.size());
    int at = nc_openPosition(owner);
    for (int tries = 0; tries < n; ++tries) {
        at = (at + step + n) % n;
        if (openTitle(owner, at))
            return;
    }
}

// An item's mnemonic chooses it; when several items share it, each press
// selects the next of them instead, for Enter to choose.
void mnemonicKey(char ch)
{
    Menu* popup = menu_get(screen_dropMenu());
    if (!popup)
        return;
    std::vector<int> items;
    for (size_t i = 0; i < popup->items.size(); ++i) {
        char m = 0;
        size_t at = 0;
        if (nc_mnemonic(popup->items[i].text, m, at) && sameLetter(m, ch))
            items.push_back(static_cast<int>(i));
    }
    if (items.size() == 1) {
        choose(items.front());
        return;
    }
    auto next = std::find_if(items.begin(), items.end(), [](int i) { return i > screen_dropHot(); });
    if (!items.empty())
        setHot(next == items.end() ? items.front() : *next);
}

} // namespace

bool menu_trackMouse(UINT message, POINT screen)
{
    HWND owner = screen_dropOwner();
    if (!owner)
        return false;
    int item = screen_dropItemAt(screen);
    int title = item == kDropOutside ? titleAt(owner, screen) : -1;
    switch (message) {
    case WM_MOUSEMOVE:
        if (item != kDropOutside)
            setHot(item);
        else if (title >= 0 && title != nc_openPosition(owner))
            openTitle(owner, title);
        return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // A press off the drop-down closes it; on another title opens that one.
        if (item == kDropOutside && (title < 0 || title == nc_openPosition(owner)))
            closeMenu();
        else if (item == kDropOutside)
            openTitle(owner, title);
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (item >= 0)
            choose(item);
        return true;
    default:
        return true;
    }
}

bool menu_trackKey(UINT vk)
{
    if (!screen_dropOwner())
        return false;
    switch (vk) {
    case VK_ESCAPE:
    case VK_MENU:
        closeMenu();
        break;
    case VK_UP:
        moveHot(-1);
        break;
    case VK_DOWN:
        moveHot(1);
        break;
    case VK_LEFT:
        moveTitle(-1);
        break;
    case VK_RIGHT:
        moveTitle(1);
        break;
    case VK_RETURN:
        choose(screen_dropHot());
        break;
    default:
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
            mnemonicKey(static_cast<char>(vk));
        break;
    }
    return true;
}

void menu_openPopup(HWND owner, HMENU menu, POINT at)
{
    popupChoice = 0;
    screen_openPopup(owner, menu, at);
}

UINT menu_popupChoice()
{
    return popupChoice;
}

bool menu_openAt(HWND frame, POINT screen)
{
    return openTitle(frame, titleAt(frame, screen));
}

bool menu_openByMnemonic(HWND frame, char ch)
{
    Window* w = wnd_get(frame);
    Menu* bar = w ? menu_get(w->menu) : nullptr;
    if (!bar)
        return false;
    for (size_t i = 0; i < bar->items.size(); ++i) {
        char m = 0;
        size_t at = 0;
        if (nc_mnemonic(bar->items[i].text, m, at) && sameLetter(m, ch))
            return openTitle(frame, static_cast<int>(i));
    }
    return false;
}

} // namespace plat
