// The main window's status bar: its creation and the menu help, a line of
// text in part 0 for the highlighted item of the main menu.
#pragma once

#include <cstdint>

#include <plat/core.h>

constexpr UINT STATUS_BAR_ID = 33;

// Creates the status bar (child, visible, with tool tips, empty, id 33),
// keeps it and lays it out; null on failure.
HWND status_createStatusWindow(HWND parent);
void status_WM_MENUSELECT(WPARAM wParam, LPARAM lParam);
// The catalogue text of a menu id by the help table (5920 when it has none).
int32_t status_menuHelpText(UINT id);
