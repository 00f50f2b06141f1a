// Start and end of the user-interface library, and the windows the main
// program hands it.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Keeps the program's instance and the main window, checks the format
// version (an internal failure otherwise), copies the application and
// program names and registers the library's resources. Returns 1.
int32_t main_Init(HINSTANCE program, HWND mainWindow);
HWND main_setHWndDisplay(HWND display);
HWND main_setHwndObjBar(HWND objectBar);
// Keeps the status bar and the nine drop-down menus of the main window's
// menu by position; returns the Help menu.
HMENU main_setHwndStatus(HWND status);
// Frees the lane tables, commits the Undo menu's unit and closes the help
// windows when help was opened. Returns 1.
int32_t main_Terminate();

// Opens the help file with an HTML Help command (15: a topic) and records
// that help was used, so that its windows close at the end.
void main_showHelp(UINT command, DWORD topic);
// Where no help file is installed, one box a session says so and names the
// README.
void main_tellOnceIfNoHelp();
constexpr UINT MAIN_HELP_TOPIC = 15;

// The drop-down menus by position, as main_setHwndStatus kept them.
enum MAINMENU : int32_t {
    MAINMENU_FILE,
    MAINMENU_EDIT,
    MAINMENU_VIEW,
    MAINMENU_LOCATE,
    MAINMENU_CREATE,
    MAINMENU_OPERATIONS,
    MAINMENU_UTILITIES,
    MAINMENU_OPTIONS,
    MAINMENU_HELP,
    MAINMENU_COUNT
};
HMENU main_getDropDown(int32_t position);

HINSTANCE main_getProgInst();
HWND main_getMainHwnd();
HWND main_getHWndDisplay();
HWND main_getHwndObjBar();
HWND main_getHwndStatus();
LPCSTR main_getCaption();
LPCSTR main_getProgName();
// The library's own module, whose resources its dialogs are made from.
HINSTANCE main_getModule();

// Keeps the trace-class mask and hands it to the graphics, data-interface,
// host-interface and base libraries, in this order.
uint32_t setGdwTraceClassesEnabled(uint32_t mask);
uint32_t getGdwTraceClassesEnabled();
// This library never runs the conversion utility: always 0.
int32_t getPimbrelConversionFromMain();
