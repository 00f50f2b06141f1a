// The new devices of a director's internal switch string handed to the
// switch's internal control units. A stand-in until it is built: it
// records its call in the call log.
#pragma once

#include <cstddef>
#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"

// Non-zero when the attachment succeeded; 0 (the caller backs its unit of
// work out) when it failed or the switch has no internal control units.
// The unit-of-work text in the buffer may be completed.
int32_t devcre6_connectInternalSwitchDevices(HWND owner, OCL devices, char* uowText, size_t size);
