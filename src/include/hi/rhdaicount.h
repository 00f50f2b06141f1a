// The device-attachment (DAI) count that the host's replies to device
// requests carry, as the call path recorded it last.
#pragma once

#include <cstdint>

// Records the count and marks it recorded.
void rhSetDAICount(uint32_t count);
uint32_t rhGetDAICount();
int32_t rhGetDAICountDefined();
// 0: no count is known (a closed configuration).
void rhSetDAICountDefined(int32_t defined);
