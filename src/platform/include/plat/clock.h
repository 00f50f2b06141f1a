// The process clock behind tick counts, timers and local time. Real by
// default; tests switch it to a virtual clock that moves only when told.
#pragma once

#include <cstdint>

#include "plat/core.h"

// Milliseconds since the clock started (wraps at 2^32 like the original).
DWORD GetTickCount();
DWORD timeGetTime();

// Milliseconds of the clock as a 64-bit count, for timers.
uint64_t plat_clockNow();

// Wall-clock time in milliseconds since 1970-01-01 UTC, behind the system
// and local time. On the virtual clock it starts at the real time of the
// switch (or where plat_setVirtualWallClock put it) and moves only with it.
int64_t plat_wallClockNow();
// Puts the virtual wall clock at `unixMs` now; ignored on the real clock.
void plat_setVirtualWallClock(int64_t unixMs);

// Switches to a virtual clock standing at `startMs` (tests), or back to the
// real one.
void plat_useVirtualClock(uint64_t startMs);
void plat_useRealClock();
bool plat_clockIsVirtual();
// Moves the virtual clock forward; ignored on the real clock.
void plat_advanceClock(uint64_t ms);
