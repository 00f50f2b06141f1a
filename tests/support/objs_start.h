// Starts the base library in a test as the program starts it: with the
// program's string table entries that the start-up reads, and with nothing
// located by an earlier start.
#pragma once

#include <cstdint>

#include "plat/core.h"

namespace kwbtest {

// Forgets what an earlier start located and read (the settings file, the
// compression setting) and starts the library as the program does, with the
// main window; objs_Init's result.
int32_t startObjs(HWND mainWindow = nullptr);

// Starts it with "ERRLOGDIR" set to `folder`, so that a fatal exit writes
// its dump there and not beside the library.
int32_t startObjsWithErrLogDir(LPCSTR folder);

} // namespace kwbtest
