// Process-wide flags of the base library.
#pragma once

#include <cstdint>

// Developer checks (extra consistency checks of the store). Off at start.
int32_t getDebug();
int32_t setDebug(int32_t on);

// Format version of the configuration file and its minor version.
constexpr int32_t OBJS_VERSION = 185;
constexpr int32_t OBJS_MINOR_VERSION = 4550;
