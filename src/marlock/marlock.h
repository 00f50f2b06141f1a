// The main program: a small window shell that reads its command line, makes
// the frame windows, starts the libraries and runs the one message loop.
#pragma once

#include <cstdint>

#include <plat/core.h>
#include <plat/wm.h>

#include "main/logon.h"

// The program's string table.
enum : UINT {
    IDS_APPNAME = 2000,
    IDS_CONVERSION_UTILITY = 2001,
    IDS_SPLASH_MS = 2004,
    IDS_PROGNAME = 2007,
    IDS_CONVERSION_APPNAME = 2008,
};

constexpr int32_t MARLOCK_CAPTION_SIZE = 64;
constexpr int32_t MARLOCK_PROGNAME_SIZE = 16;
constexpr int OBJECT_BAR_HEIGHT = 18;

struct MarlockState {
    HINSTANCE instance = nullptr;
    char caption[MARLOCK_CAPTION_SIZE] = {};
    char progName[MARLOCK_PROGNAME_SIZE] = {};
    HWND mainWindow = nullptr;
    HWND objectBar = nullptr;
    HWND display = nullptr;
    HWND status = nullptr;
    HACCEL accelerators = nullptr;
    int32_t initialised = 0;
    int32_t shutDown = 0;
    int32_t objectBarShown = 1;
    int32_t statusBarShown = 1;
    RECT objectBarRect = {};
    LogonData logon = {};
};
MarlockState& marlock_state();

// Registers the program's string table, menu, accelerators, icon and the
// about box's template with the program's module.
void marlockres_register(HINSTANCE program);

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
// Fills the record from the command line (converted to upper case in place
// unless it names a file); 0 only when the start-up must end.
int32_t marlock_parseCommandLine(LPSTR commandLine, LogonData* logon);
// Clears the record, parses the line, wipes the process's copies of it and
// shows the splash when a logon value is missing; 0 when the start-up must
// end.
int32_t marlock_initLogonData(LogonData* logon, LPSTR commandLine);

// Whether a command is run: by the main window itself or by the dispatcher.
bool marlock_handlesCommand(UINT id);
// Where KWB_INVENTORY names a file, writes the program's inventory for the
// dialog gallery (tools/gallery.sh) into it: one line a dialog template
// ("template", module, name, caption) and one a command of the menu bar or a
// context menu ("command", the menu's titles, the id, "handled" or
// "unhandled", the item's text without its keys), the fields separated by tabs.
void marlock_writeInventory();

LRESULT CALLBACK marlock_mainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK marlock_objBarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK marlock_displayWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void marlock_layoutWindows(WPARAM sizeType);
// Ends the libraries; a second call in the process returns at once.
void marlock_shutdown();
// The about box; with no owner it is the splash, which closes itself.
INT_PTR marlock_showAbout(HWND owner);
void marlock_readTraceMask();
// The release line with the version: cut to 41 characters and "..." when
// it is longer than 43, then " v<version>.<minor>".
void marlock_versionLine(LPCSTR releaseLine, LPSTR out, int32_t size);

// A test's view of the start-up: called with the name of each step as it
// is taken (null: none).
typedef void (*MarlockStepObserver)(const char* step);
void marlock_setStepObserver(MarlockStepObserver observer);
void marlock_step(const char* step);
