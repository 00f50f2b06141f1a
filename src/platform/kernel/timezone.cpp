#include "plat/timezone.h"

#include <ctime>

#include "plat/clock.h"

DWORD GetTimeZoneInformation(LPTIME_ZONE_INFORMATION info)
{
    ::tzset();
    time_t now = static_cast<time_t>(plat_wallClockNow() / 1000);
    struct tm local;
    bool daylight = ::localtime_r(&now, &local) != nullptr && local.tm_isdst > 0;
    // `timezone` is the standard offset in seconds west; the zone's offset
    // now tells the daylight shift.
    info->Bias = static_cast<LONG>(::timezone / 60);
    info->StandardBias = 0;
    info->DaylightBias = daylight ? static_cast<LONG>(-(local.tm_gmtoff + ::timezone) / 60) : -60;
    return daylight ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}
