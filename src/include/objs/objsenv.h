// What the services of this library read of its start-up: the handles that
// objs_Init keeps and the settings file. Thin until the start-up is built:
// the settings file is "QAVKWB.INI" as the profile functions find a bare
// name (in the Windows folder).
#pragma once

#include <cstdint>

#include "plat/core.h"

// The program instance and main window given to objs_Init.
void objs_setStartupHandles(HINSTANCE program, HWND mainWindow);
HINSTANCE objs_getProgramInstance();
HWND objs_getMainWindow();

// The main window's status bar, handed over by the main program.
HWND objs_setHwndStatus(HWND status);
HWND objs_getHwndStatus();

// Full path of the settings file.
LPCSTR getProfileName();
// 1 when the value (at most 255 characters) is "yes", "true" or "1" in any
// case; else 0.
int32_t GetProfileBoolean(LPCSTR section, LPCSTR key);
// The per-user folder with a trailing separator in `out` (MAX_PATH
// characters); with `allowTemporary` the temporary folder when there is
// none. FALSE, with `out` empty, when no folder was found.
BOOL getUserSpecificApplicationDirectory(LPSTR out, BOOL allowTemporary);
