// The menu state table: for every item of the main menu whose state follows
// the configuration, the conditions that grey it. main_setMenuItems applies
// the rows in table order, then each item's own rule.
#pragma once

#include <cstdint>

// The conditions, in column order.
enum MenuCondition : int32_t {
    MENU_WORK_FILE,    // not a production file
    MENU_PROD_FILE,    // a production file
    MENU_CHANGED,      // changed since the last save
    MENU_UNCHANGED,    // unchanged
    MENU_NO_FILE,      // no configuration file open
    MENU_FILE_OPEN,    // a configuration file open
    MENU_NO_HOST,      // standalone, or no operating mode chosen yet
    MENU_NO_HOST_WORK, // no host session on a work file
    MENU_CONDITION_COUNT,
};

// A flag of 1 greys the item when its condition holds.
struct MenuStateRow {
    int32_t id;
    int32_t grey[MENU_CONDITION_COUNT];
};

constexpr int32_t MENU_STATE_ROWS = 136;
// The rows, then one whose id is 0.
extern const MenuStateRow menuStateTable[MENU_STATE_ROWS + 1];
