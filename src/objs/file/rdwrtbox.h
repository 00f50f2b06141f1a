// The boxes of the configuration file reader and writer, in one place: the
// warning messages (a beep, then the library's warning box) and the "Debug"
// boxes of the developer checks.
#pragma once

#include <plat/core.h>

void rdwrtbox_warn(LPCSTR text);
void rdwrtbox_debug(LPCSTR text);
