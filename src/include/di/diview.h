// The view flags of the diagram that the data interface reads.
// Partial: the flags are plain values until the diagram's view owns them.
#pragma once

#include <cstdint>

constexpr int32_t VIEWFLAG_FIRST = 1000;
constexpr int32_t VIEWFLAG_LAST = 1007;
constexpr int32_t VIEWFLAG_PATCHPORTS = 1004; // patchports are shown

// The flag's value; an id outside 1000 to 1007 is an internal failure.
int32_t getViewFlag(int32_t id);
// Sets the flag and returns the value.
int32_t setViewFlag(int32_t id, int32_t value);

// The controller classes the view shows (0x200: every class but 256);
// every class by default.
uint16_t getWControllerClasses();
uint16_t setWControllerClasses(uint16_t classes);
