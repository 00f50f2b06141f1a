// The texts of the system's error codes that the configuration-file
// messages show: the base library's table, under the name the program's
// file messages use.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/syserr.h"

// "<code>: <text>" for a code of the table, else the catalogue's "no
// translation" text with the code, in a static buffer that the next call
// overwrites.
inline LPCSTR filmain_systemErrorText(int32_t code)
{
    return objs_systemErrorText(code);
}
