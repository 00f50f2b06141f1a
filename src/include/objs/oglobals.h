// Process-wide flags of the base library.
#pragma once

#include <cstdint>

// Developer checks (extra consistency checks of the store). Off at start.
int32_t getDebug();
int32_t setDebug(int32_t on);
