// Texts of the message catalogue formatted for this library's own boxes, in
// scratch strings.
#pragma once

#include <cstdint>

#include <plat/core.h>

// The catalogue text of id formatted with the arguments (wsprintf rules).
LPCSTR objsmsg_text(int32_t id, ...);
