// The session library's string table: the texts of its own return codes
// (ids 1 to 6) and of the host's HOM server (ids 10 to 17).
#pragma once

#include "plat/core.h"

// The library's module name, under which its resources are registered and
// under which it loads itself.
inline constexpr char RH0_MODULE_NAME[] = "QAVRHM32.DLL";
