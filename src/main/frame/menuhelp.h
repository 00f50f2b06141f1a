// The menu help table of the status bar.
#pragma once

#include <cstdint>

struct MenuHelpEntry {
    uint16_t menuId;
    uint16_t textId;
};

constexpr int32_t MENUHELP_ENTRIES = 310;
// Entries of the drop-down menus (File 2 ... Operations 10) and the default.
constexpr int32_t MENUHELP_DEFAULT = 0;
constexpr int32_t MENUHELP_FIRST_DROPDOWN = 2;
extern const MenuHelpEntry kMenuHelp[MENUHELP_ENTRIES];
