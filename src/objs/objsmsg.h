// Texts of the message catalogue formatted for this library's own boxes, in
// scratch strings: the one place that turns to RingString once it exists.
#pragma once

#include <cstdint>

#include <plat/core.h>

// The catalogue text of id formatted with the arguments (wsprintf rules); an
// id the catalogue lacks is an internal failure.
LPCSTR objsmsg_text(int32_t id, ...);
