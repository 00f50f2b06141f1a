// Menus: items, states, menu bars and popup menus.
#include "menus.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "transcript.h"
#include "user.h"
#include "wnd.h"

namespace plat {

namespace {

// Owns every live menu. Erasing an entry frees its Menu, so a pointer from menu_get holds only
// until that menu is destroyed.
std::map<HMENU, std::unique_ptr<Menu>>& menus()
{
    static std::map<HMENU, std::unique_ptr<Menu>> m;
    return m;
}

constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;

HMENU create(bool popup)
{
    HMENU h = newHandle<HMENU>();
    auto m = std::make_unique<Menu>();
    m->popup = popup;
    menus().emplace(h, std::move(m));
    return h;
}

MenuEntry makeEntry(UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
    MenuEntry e;
    // MF_BYPOSITION and the operation bits belong to the call that makes the entry, not to the
    // item's state.
    e.flags = flags & ~static_cast<UINT>(MF_BYPOSITION | MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE);
    // One argument carries either a drop-down's handle or a command id. A drop-down entry keeps id
    // 0 and is never matched by command.
    if (flags & MF_POPUP)
        e.popup = reinterpret_cast<HMENU>(idOrPopup);
    else
        e.id = static_cast<UINT>(idOrPopup);
    // For these kinds the text argument need not point to a string, so it is not read. A null text
    // leaves the entry's text empty.
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text)
        e.text = text;
    return e;
}

} // namespace

// Gives null for an unknown or destroyed handle; callers use that as their validity test.
Menu* menu_get(HMENU menu)
{
    auto it = menus().find(menu);
    return it == menus().end() ? nullptr : it->second.get();
}

// Writes `place` only on success. The search goes depth first: an id inside the first drop-down is
// found before the same id further along the outer menu.
bool menu_find(HMENU menu, UINT item, UINT flags, MenuPlace& place)
{
    Menu* m = menu_get(menu);
    if (!m)
        return false;
    if (flags & MF_BYPOSITION) {
        // A position counts only in the menu given; drop-downs are not entered.
        if (item >= m->items.size())
            return false;
        place = MenuPlace{menu, item};
        return true;
    }
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuEntry& e = m->items[i];
        if (!e.popup && !(e.flags & MF_SEPARATOR) && e.id == item) {
            place = MenuPlace{menu, i};
            return true;
        }
        // `place` then names the nested menu, so callers must change place.menu and not the menu
        // they passed in.
        if (e.popup && menu_find(e.popup, item, flags, place))
            return true;
    }
    return false;
}

MenuEntry& menu_entry(const MenuPlace& place)
{
    // Needs a place that menu_find or menu_path has just filled, since nothing is checked here.
    // The reference ends when items are inserted into or removed from that menu.
    return menu_get(place.menu)->items[place.index];
}

bool menu_path(HMENU menu, UINT id, std::vector<MenuPlace>& path)
{
    Menu* m = menu_get(menu);
    if (!m)
        return false;
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuEntry& e = m->items[i];
        // Each item is pushed before it is tried and popped if it leads nowhere, so a failed
        // search leaves `path` as it was. For a command second in the drop-down at bar position 1,
        // the path is {bar, 1}, {drop-down, 1}.
        path.push_back(MenuPlace{menu, i});
        if ((!e.popup && !(e.flags & MF_SEPARATOR) && e.id == id) || (e.popup && menu_path(e.popup, id, path)))
            return true;
        path.pop_back();
    }
    return false;
}

std::vector<std::string> menu_texts(HMENU menu)
{
    // Separators are left out, so an index here is not a menu position: with Open, separator,
    // Exit, the text "Exit" is at 1 but the item at 2.
    std::vector<std::string> out;
    if (Menu* m = menu_get(menu))
        for (const MenuEntry& e : m->items)
            if (!(e.flags & MF_SEPARATOR))
                out.push_back(e.text);
    return out;
}

} // namespace plat

using namespace plat;

HMENU CreateMenu()
{
    return create(false);
}

HMENU CreatePopupMenu()
{
    return create(true);
}

BOOL DestroyMenu(HMENU menu)
{
    auto it = menus().find(menu);
    if (it == menus().end()) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    // The menu leaves the map before its drop-downs are destroyed, because the nested calls erase
    // from the same map. The local pointer keeps the items alive for the loop.
    std::unique_ptr<Menu> m = std::move(it->second);
    menus().erase(it);
    for (const MenuEntry& e : m->items)
        if (e.popup)
            DestroyMenu(e.popup);
    return TRUE;
}

BOOL IsMenu(HMENU menu)
{
    return menu_get(menu) != nullptr;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
    Menu* m = menu_get(menu);
    // A drop-down has to be a live menu when it is attached.
    if (!m || ((flags & MF_POPUP) && !menu_get(reinterpret_cast<HMENU>(idOrPopup)))) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    m->items.push_back(makeEntry(flags, idOrPopup, text));
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
    Menu* m = menu_get(menu);
    if (!m || ((flags & MF_POPUP) && !menu_get(reinterpret_cast<HMENU>(idOrPopup)))) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    // Position -1 or one past the end appends instead of failing. By command, an unknown id fails
    // below.
    if ((flags & MF_BYPOSITION) && (position == static_cast<UINT>(-1) || position >= m->items.size())) {
        m->items.push_back(makeEntry(flags, idOrPopup, text));
        return TRUE;
    }
    MenuPlace place;
    if (!menu_find(menu, position, flags, place))
        return FALSE;
    // The item found by command may stand in a drop-down, and the new one goes in front of it
    // there.
    std::vector<MenuEntry>& items = menu_get(place.menu)->items;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(place.index), makeEntry(flags, idOrPopup, text));
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
    MenuPlace place;
    if (!menu_find(menu, position, flags, place))
        return FALSE;
    // The whole entry is replaced: a check mark or grey state is lost unless `flags` carries it
    // again.
    menu_entry(place) = makeEntry(flags, idOrPopup, text);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    MenuPlace place;
    if (!menu_find(menu, position, flags, place))
        return FALSE;
    std::vector<MenuEntry>& items = menu_get(place.menu)->items;
    // Only the entry goes. A drop-down it held stays a live menu that can be attached elsewhere;
    // DeleteMenu is the call that destroys it.
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(place.index));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    MenuPlace place;
    if (!menu_find(menu, position, flags, place))
        return FALSE;
    // The handle is read first, since the entry is gone after RemoveMenu.
    HMENU popup = menu_entry(place).popup;
    // The item is already located, so it is removed by position from the menu that really holds
    // it.
    RemoveMenu(place.menu, static_cast<UINT>(place.index), MF_BYPOSITION);
    if (popup)
        DestroyMenu(popup);
    return TRUE;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuPlace place;
    if (!menu_find(menu, item, flags, place))
        return -1;
    MenuEntry& e = menu_entry(place);
    // The former bits are the result: greying an enabled item returns 0, and enabling it again
    // returns MF_GRAYED. An item not found gives -1.
    UINT old = e.flags & (MF_GRAYED | MF_DISABLED);
    e.flags = (e.flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(old);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuPlace place;
    if (!menu_find(menu, item, flags, place))
        return static_cast<DWORD>(-1);
    MenuEntry& e = menu_entry(place);
    DWORD old = e.flags & MF_CHECKED;
    // MF_UNCHECKED is 0, so a call without MF_CHECKED clears the mark.
    e.flags = (e.flags & ~static_cast<UINT>(MF_CHECKED)) | (flags & MF_CHECKED);
    return old;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags)
{
    bool found = false;
    // The range includes `last`, and ids that are not found are skipped. With 10 to 12 and check
    // 11, items 10 and 12 lose their marks and 11 gets one. The result tells whether the item to
    // check was found.
    for (UINT i = first; i <= last; ++i) {
        MenuPlace place;
        if (!menu_find(menu, i, flags, place))
            continue;
        found = found || i == check;
        CheckMenuItem(menu, i, flags | (i == check ? MF_CHECKED : MF_UNCHECKED));
    }
    return found;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuPlace place;
    if (!menu_find(menu, item, flags, place))
        return static_cast<UINT>(-1);
    const MenuEntry& e = menu_entry(place);
    UINT state = e.flags & (kStateFlags | MF_SEPARATOR | MF_POPUP | MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP |
                            MF_BITMAP | MF_OWNERDRAW);
    // A drop-down reports its item count in the bits above the low byte, so higher state bits are
    // cut off first. A plain drop-down with 3 items gives 0x10 | 3 << 8 = 0x310.
    if (e.popup)
        state = (state & 0xFF) | (static_cast<UINT>(menu_get(e.popup)->items.size()) << 8);
    return state;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags)
{
    MenuPlace place;
    if (!menu_find(menu, item, flags, place))
        return 0;
    const std::string& t = menu_entry(place).text;
    // Without a usable buffer the call only measures the text.
    if (!buffer || size <= 0)
        return static_cast<int>(t.size());
    // One byte is kept for the terminator: "Close" with size 5 is cut to "Clos" and returns 4.
    size_t n = std::min(t.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, t.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

int GetMenuItemCount(HMENU menu)
{
    Menu* m = menu_get(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    Menu* m = menu_get(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size())
        return static_cast<UINT>(-1);
    const MenuEntry& e = m->items[static_cast<size_t>(position)];
    // A drop-down has no command id; -1 tells the caller to use GetSubMenu.
    return e.popup ? static_cast<UINT>(-1) : e.id;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    Menu* m = menu_get(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size())
        return nullptr;
    return m->items[static_cast<size_t>(position)].popup;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition)
{
    Menu* m = menu_get(menu);
    if (!m)
        return FALSE;
    // Clearing all first keeps at most one default. Item -1 stops after this, and a failed lookup
    // also leaves the menu without a default.
    for (MenuEntry& e : m->items)
        e.flags &= ~static_cast<UINT>(MF_DEFAULT);
    if (item == static_cast<UINT>(-1))
        return TRUE;
    MenuPlace place;
    // menu_find also looks in drop-downs, but the default must be an item of this very menu.
    if (!menu_find(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, place) || place.menu != menu)
        return FALSE;
    menu_entry(place).flags |= MF_DEFAULT;
    return TRUE;
}

HMENU GetMenu(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    // A child window has no menu bar, so it answers null.
    return w && !(w->style & WS_CHILD) ? w->menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    Window* w = wnd_require(hwnd);
    // A null menu is accepted and takes the menu bar away.
    if (!w || (w->style & WS_CHILD) || (menu && !menu_get(menu)))
        return FALSE;
    w->menu = menu;
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd)
{
    return wnd_require(hwnd) != nullptr;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int, int, int, HWND owner, LPCRECT)
{
    if (!menu_get(menu) || !wnd_require(owner))
        return FALSE;
    bool notify = !(flags & TPM_NONOTIFY);
    // Sent before the wait, so the owner can enable, check or change items before one is chosen.
    if (notify)
        SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    PlatWait wait{PlatWaitKind::PopupMenu, owner, "", "", flags, "", 0, menu};
    INT_PTR answer = 0;
    // Blocks until the popup is answered. A failed wait counts as closing the menu without a
    // choice, which is 0.
    if (!user_wait(wait, answer)) {
        answer = 0;
        if (!plat_hasUser())
            std::fprintf(stderr, "kwbplat: a popup menu has no user to choose; it closes\n");
    }
    MenuPlace place;
    // Checked against the menu as it stands after the wait. 0 means no choice and skips the check;
    // an unknown or disabled command is reported and becomes 0.
    if (answer && (!menu_find(menu, static_cast<UINT>(answer), MF_BYCOMMAND, place) ||
                   (menu_entry(place).flags & (MF_GRAYED | MF_DISABLED)))) {
        plat_fail("command " + std::to_string(answer) + " is not an enabled item of the popup menu");
        answer = 0;
    }
    plat_logUser(PlatLogKind::PopupMenu, "popup menu -> " + std::to_string(answer));
    transcript_line("popup -> " + std::to_string(answer));
    // The owner may have been destroyed during the wait. Flags 0xFFFF with a null menu tell it
    // that the menu has closed.
    if (notify && wnd_get(owner))
        SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    // The caller gets the command id itself, and no WM_COMMAND is posted.
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(answer);
    // Posted, not sent, so the owner handles the command only after this call has returned and its
    // loop runs again.
    if (answer)
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(answer), 0), 0);
    return answer != 0;
}
