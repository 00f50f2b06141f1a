// Menus as the platform keeps them.
#pragma once

#include <string>
#include <vector>

#include "plat/menu.h"

namespace plat {

struct MenuEntry {
    UINT flags = 0;
    UINT id = 0;
    HMENU popup = nullptr;
    std::string text;
};

struct Menu {
    bool popup = false;
    std::vector<MenuEntry> items;
};

// Where an item stands: its menu and its position there.
struct MenuPlace {
    HMENU menu = nullptr;
    size_t index = 0;
};

Menu* menu_get(HMENU menu);
// MF_BYPOSITION: the item at that position; MF_BYCOMMAND: the first command
// item with that id, drop-downs searched too.
bool menu_find(HMENU menu, UINT item, UINT flags, MenuPlace& place);
MenuEntry& menu_entry(const MenuPlace& place);
// The items from the menu bar down to command `id`: each drop-down on the
// way, then the command itself.
bool menu_path(HMENU menu, UINT id, std::vector<MenuPlace>& path);
std::vector<std::string> menu_texts(HMENU menu);

} // namespace plat
