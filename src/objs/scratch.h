// Scratch strings of this library's own texts: a ring of buffers that a
// caller formats into and uses at once. The message catalogue module's
// RingString(0) takes this place once it exists.
#pragma once

#include <plat/core.h>

constexpr int SCRATCH_COUNT = 1024;
constexpr int SCRATCH_SIZE = 2048;

// The next buffer of the ring, empty; it stays valid for SCRATCH_COUNT - 1
// further calls.
LPSTR scratch_next();
