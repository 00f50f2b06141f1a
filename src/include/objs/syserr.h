// The texts of the system's error codes that the configuration-file
// messages show, of the program's file messages and of the save's.
#pragma once

#include <cstdint>

#include <plat/core.h>

// "<code>: <text>" for a code of the table, else the catalogue's "no
// translation" text with the code, in a static buffer that the next call
// overwrites.
LPCSTR objs_systemErrorText(int32_t code);
