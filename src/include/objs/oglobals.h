// Process-wide flags and names of the base library. Flags are 32-bit truth
// values; each setter stores its argument and returns it.
#pragma once

#include <cstdint>

#include "plat/core.h"

// Developer checks (extra consistency checks of the store). Off at start.
int32_t getDebug();
int32_t setDebug(int32_t on);

// In-house mode: developer warnings and test menus. Off at start.
int32_t getInHouse();
int32_t setInHouse(int32_t on);

// A fatal exit is in progress; set by the fatal exits only.
int32_t getFatalErr();
int32_t setFatalErr(int32_t on);

// The application's long name ("Lattimer") and short name ("KWB"): buffers
// that the main program may write, of these sizes with the terminator.
constexpr int32_t OBJS_APP_NAME_SIZE = 64;
constexpr int32_t OBJS_PROG_NAME_SIZE = 16;
LPSTR oglobals_getAppName();
LPSTR oglobals_getProgName();
