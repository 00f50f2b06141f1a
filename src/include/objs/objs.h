// Start and end of the base library, which the main program starts before
// every other library and ends after them.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Keeps the program's instance (whose string table names the settings file,
// its section and its header lines) and the main window, checks the format
// version, locates the settings file, reads the error-log folder, writes the
// settings file's header when it has none and fills the global-flag
// defaults. Returns 1.
int32_t objs_Init(HINSTANCE program, HWND mainWindow);
// Frees every pool.
void objs_term();

// Every library's start-up check that the base library it runs with has the
// format version the library was built for (the constants of
// objs/oglobals.h, compiled into the caller); ends in the assertion
// otherwise.
void objs_checkVersion(int32_t version, int32_t minorVersion);

// The handles given to objs_Init (null before it).
HINSTANCE objs_getProgInst();
// The main window's status bar, handed over by the main program.
HWND objs_setHwndStatus(HWND status);
HWND objs_getHwndStatus();
HWND objs_getMainHwnd();
// The display window, invalidated whenever the main window's title changes.
HWND objs_setHWndDisplay(HWND display);
HWND objs_getHWndDisplay();

// The folder of the error dump from "ERRLOGDIR" of the program section,
// trimmed and ending in a separator (at most 254 characters), or an empty
// text.
LPCSTR getOverRiddenStackDumpPath();
