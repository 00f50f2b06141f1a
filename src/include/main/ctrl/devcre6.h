// The new devices of a director's internal switch string handed to the
// switch's internal control units, inside the creation's unit of work.
#pragma once

#include <cstddef>
#include <cstdint>

#include <plat/core.h>

#include "objs/oclcpp.h"
#include "objs/records.h"

// The devices (at least one, sorted here by number) defined to the control
// units of the internal controller their string is cabled to. Non-zero when
// they were; 0 (the caller backs its unit of work out) when that failed or
// the switch has no internal control units yet. The unit-of-work text in
// the buffer may be completed.
int32_t devcre6_connectInternalSwitchDevices(HWND owner, OclTemplate<tagHDEV>& devices, char* uowText, size_t size);
