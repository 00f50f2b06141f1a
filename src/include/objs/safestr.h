// Bounded copies: `size` is the destination's size in characters, the
// terminator included; a size below 1 is an internal failure. The plain
// forms warn developers in in-house mode when they cut a text (a box, then a
// break into a debugger), the "WithTrunc" forms cut silently.
#pragma once

#include <cstdint>

#include "plat/core.h"

LPSTR safe_lstrcpy(LPSTR to, LPCSTR from, int32_t size);
LPSTR safe_lstrcpyWithTrunc(LPSTR to, LPCSTR from, int32_t size);
// A destination already longer than size - 1 is left as it is.
LPSTR safe_lstrcat(LPSTR to, LPCSTR from, int32_t size);
LPSTR safe_lstrcatWithTrunc(LPSTR to, LPCSTR from, int32_t size);
