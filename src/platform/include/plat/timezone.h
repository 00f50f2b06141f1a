// The local time zone as the Windows time-zone query reports it: biases in
// minutes west of UTC, and whether daylight time is in effect now.
#pragma once

#include "plat/core.h"

#define TIME_ZONE_ID_UNKNOWN 0u
#define TIME_ZONE_ID_STANDARD 1u
#define TIME_ZONE_ID_DAYLIGHT 2u

struct TIME_ZONE_INFORMATION {
    LONG Bias;         // UTC = local time + Bias, outside daylight time
    LONG StandardBias; // added to Bias in standard time (always 0 here)
    LONG DaylightBias; // added to Bias in daylight time
};
typedef TIME_ZONE_INFORMATION* LPTIME_ZONE_INFORMATION;

// TIME_ZONE_ID_DAYLIGHT while daylight time is in effect at the clock's
// wall time (plat/clock.h), else TIME_ZONE_ID_STANDARD.
DWORD GetTimeZoneInformation(LPTIME_ZONE_INFORMATION info);
