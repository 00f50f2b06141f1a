// A person's mouse and keys on the menu bar and its open drop-down: a press
// on a title opens its drop-down, Alt with a title's mnemonic too; while it
// stands open the mouse and keys go to it alone, and a release on an item,
// Enter on the selected one or an item's mnemonic chooses it. An item with
// a submenu opens it beside itself on a press, after the mouse rested on
// it a moment, or on Right, Enter or its mnemonic; Left and Escape close
// the deepest submenu again.
#include <algorithm>
#include <cctype>
#include <vector>

#include "menus.h"
#include "ncdraw.h"
#include "plat/screen.h"

namespace plat {

namespace {

// How long the mouse rests on an item before its submenu opens.
constexpr UINT kSubmenuDelayMs = 400;

// The command chosen from a popup menu, for its caller to take.
UINT popupChoice = 0;

// The item the mouse rests on, whose submenu the timer opens.
struct Resting {
    UINT_PTR timer = 0;
    int level = -1;
    int item = -1;
};

Resting& resting()
{
    static Resting r;
    return r;
}

void stopResting()
{
    Resting& r = resting();
    if (r.timer)
        KillTimer(nullptr, r.timer);
    r = Resting{};
}

// A popup's caller tells its window that the menu closed; a drop-down of
// the bar says so here.
void closeMenu()
{
    stopResting();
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
    stopResting();
    return plat_userOpenMenu(frame, position);
}

const MenuEntry* entryAt(int level, int index)
{
    Menu* menu = menu_get(screen_dropMenu(level));
    if (!menu || index < 0 || static_cast<size_t>(index) >= menu->items.size())
        return nullptr;
    return &menu->items[static_cast<size_t>(index)];
}

bool opensSubmenu(const MenuEntry* e)
{
    return e && e->popup && !(e->flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR));
}

void setHot(int level, int index)
{
    if (index == screen_dropHot(level))
        return;
    screen_setDropHot(level, index);
    const MenuEntry* e = entryAt(level, index);
    if (!e)
        return;
    SendMessage(screen_dropOwner(), WM_MENUSELECT,
                MAKEWPARAM(e->popup ? index : e->id, e->flags | (e->popup ? MF_POPUP : 0)),
                reinterpret_cast<LPARAM>(screen_dropMenu(level)));
}

// The first item of a level that is no separator.
int firstItem(int level)
{
    Menu* menu = menu_get(screen_dropMenu(level));
    for (size_t i = 0; menu && i < menu->items.size(); ++i)
        if (!(menu->items[i].flags & MF_SEPARATOR))
            return static_cast<int>(i);
    return -1;
}

// Opens the submenu of an item as the next level, its window told first so
// that it can fill it; with `select`, its first item selected (the keys).
void openSubmenu(int level, int item, bool select)
{
    stopResting();
    if (!opensSubmenu(entryAt(level, item)))
        return;
    if (screen_dropFrom(level + 1) == item)
        return;
    HWND owner = screen_dropOwner();
    HMENU sub = entryAt(level, item)->popup;
    setHot(level, item);
    SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(item, FALSE));
    if (screen_dropOwner() != owner || !screen_openSubmenu(level, item))
        return;
    if (select)
        setHot(level + 1, firstItem(level + 1));
}

void CALLBACK restingEnds(HWND, UINT, UINT_PTR, DWORD)
{
    Resting r = resting();
    stopResting();
    if (screen_dropHot(r.level) != r.item)
        return;
    screen_closeSubmenus(screen_dropFrom(r.level + 1) == r.item ? r.level + 1 : r.level);
    openSubmenu(r.level, r.item, false);
}

// The mouse came to rest on an item: after a moment its submenu opens, or
// the one open from another item of its level closes.
void restOn(int level, int item)
{
    Resting& r = resting();
    if (r.timer && r.level == level && r.item == item)
        return;
    stopResting();
    bool open = screen_dropFrom(level + 1) == item;
    if (open || (!opensSubmenu(entryAt(level, item)) && screen_dropDepth() == level))
        return;
    r.level = level;
    r.item = item;
    r.timer = SetTimer(nullptr, 0, kSubmenuDelayMs, restingEnds);
}

// Chooses an item: the drop-down closes and the command goes to its window.
// A grayed item is not chosen; one with a submenu opens it.
void choose(int level, int index, bool select)
{
    const MenuEntry* e = entryAt(level, index);
    if (!e || (e->flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)))
        return;
    if (e->popup) {
        openSubmenu(level, index, select);
        return;
    }
    HWND owner = screen_dropOwner();
    UINT id = e->id;
    stopResting();
    if (screen_dropIsPopup()) {
        popupChoice = id;
        screen_forgetDropDown();
        return;
    }
    plat_userCloseMenu();
    PostMessage(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// The next item up or down from the selected one of the deepest level,
// separators skipped.
void moveHot(int step)
{
    int level = screen_dropDepth();
    Menu* popup = menu_get(screen_dropMenu(level));
    if (!popup || popup->items.empty())
        return;
    auto n = static_cast<int>(popup->items.size());
    int at = screen_dropHot(level);
    for (int tries = 0; tries < n; ++tries) {
        at = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
        if (!(popup->items[static_cast<size_t>(at)].flags & MF_SEPARATOR)) {
            setHot(level, at);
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

// Right opens the selected item's submenu, else goes on to the next title;
// Left closes the deepest submenu, else goes back to the title before.
void sideKey(int step)
{
    int level = screen_dropDepth();
    if (step > 0 && opensSubmenu(entryAt(level, screen_dropHot(level)))) {
        openSubmenu(level, screen_dropHot(level), true);
        return;
    }
    if (step < 0 && level > 0) {
        stopResting();
        screen_closeSubmenus(level - 1);
        return;
    }
    moveTitle(step);
}

// An item's mnemonic chooses it; when several items share it, each press
// selects the next of them instead, for Enter to choose.
void mnemonicKey(char ch)
{
    int level = screen_dropDepth();
    Menu* popup = menu_get(screen_dropMenu(level));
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
        choose(level, items.front(), true);
        return;
    }
    int hot = screen_dropHot(level);
    auto next = std::find_if(items.begin(), items.end(), [hot](int i) { return i > hot; });
    if (!items.empty())
        setHot(level, next == items.end() ? items.front() : *next);
}

} // namespace

bool menu_trackMouse(UINT message, POINT screen)
{
    HWND owner = screen_dropOwner();
    if (!owner)
        return false;
    int level = -1;
    int item = screen_dropItemAt(screen, level);
    int title = item == kDropOutside ? titleAt(owner, screen) : -1;
    switch (message) {
    case WM_MOUSEMOVE:
        if (item >= 0) {
            // The items that opened this level show selected again.
            for (int k = level; k > 0; --k)
                setHot(k - 1, screen_dropFrom(k));
            setHot(level, item);
            restOn(level, item);
        } else if (item == kDropNoItem) {
            setHot(level, -1);
        } else if (title >= 0 && title != nc_openPosition(owner)) {
            openTitle(owner, title);
        }
        return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // A press off the drop-downs closes them; on another title opens
        // that one; on an item with a submenu opens it.
        if (item == kDropOutside && (title < 0 || title == nc_openPosition(owner)))
            closeMenu();
        else if (item == kDropOutside)
            openTitle(owner, title);
        else if (item >= 0 && opensSubmenu(entryAt(level, item)))
            openSubmenu(level, item, false);
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (item >= 0 && !entryAt(level, item)->popup)
            choose(level, item, false);
        return true;
    default:
        return true;
    }
}

bool menu_trackKey(UINT vk)
{
    if (!screen_dropOwner())
        return false;
    int level = screen_dropDepth();
    switch (vk) {
    case VK_ESCAPE:
        if (level > 0) {
            stopResting();
            screen_closeSubmenus(level - 1);
        } else {
            closeMenu();
        }
        break;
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
        sideKey(-1);
        break;
    case VK_RIGHT:
        sideKey(1);
        break;
    case VK_RETURN:
        choose(level, screen_dropHot(level), true);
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
    stopResting();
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
