// The consoles of an OS configuration: its devices that are consoles, in
// their order, and the dialogs that add, reorder and remove them on the
// host, each change a unit of work of its own.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// True when a console was added, changed or removed.
bool console_listConsoles(HWND owner, tagHOPSYS* opsys);
// Only while "List Consoles" is open; true when a console was added.
bool console_addConsole(HWND owner, tagHOPSYS* opsys);
// True when the order was changed.
bool console_editConsole(HWND owner, tagHDEVOS* definition, int32_t order);

constexpr char CONSOLE_LIST_DIALOG[] = "LIST_CONSOLES";
constexpr char CONSOLE_ADD_DIALOG[] = "ADD_CONSOLE";
constexpr char CONSOLE_EDIT_DIALOG[] = "EDIT_CONSOLE";
constexpr uint32_t CONSOLE_LIST_HELP = 5511;
constexpr uint32_t CONSOLE_ADD_HELP = 5512;
constexpr uint32_t CONSOLE_EDIT_HELP = 5513;

constexpr int CONSOLE_IDC_OPSYS = 3024;
constexpr int CONSOLE_IDC_LIST = 622;
constexpr int CONSOLE_IDC_ADD = 600;
constexpr int CONSOLE_IDC_EDIT = 611;
constexpr int CONSOLE_IDC_REMOVE = 628;
constexpr int CONSOLE_IDC_DEVICE = 881;
constexpr int CONSOLE_IDC_ORDER = 3090;
