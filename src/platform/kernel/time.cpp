#include <cerrno>
#include <ctime>

#include "kernel_internal.h"
#include "plat/clock.h"
#include "plat/kernel.h"

namespace {

constexpr int64_t ticksPerSecond = 10000000; // FILETIME ticks are 100 ns
constexpr int64_t secondsFrom1601To1970 = 11644473600;

int64_t floorDiv(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Proleptic Gregorian date of a count of days since 1970-01-01.
void civilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day)
{
    days += 719468;
    int64_t era = floorDiv(days, 146097);
    unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    unsigned shiftedMonth = (5 * dayOfYear + 2) / 153; // March is 0
    day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    year = static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2);
}

SYSTEMTIME systemTimeOf(int64_t unixMs)
{
    int64_t days = floorDiv(unixMs, 86400000);
    int64_t msOfDay = unixMs - days * 86400000;
    int64_t year;
    unsigned month, day;
    civilFromDays(days, year, month, day);
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDayOfWeek = static_cast<WORD>(((days + 4) % 7 + 7) % 7); // 1970-01-01 was a Thursday
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(msOfDay / 3600000);
    st.wMinute = static_cast<WORD>(msOfDay / 60000 % 60);
    st.wSecond = static_cast<WORD>(msOfDay / 1000 % 60);
    st.wMilliseconds = static_cast<WORD>(msOfDay % 1000);
    return st;
}

// Seconds east of UTC of the local zone at that time.
int64_t localOffset(int64_t unixSeconds)
{
    time_t t = static_cast<time_t>(unixSeconds);
    struct tm local;
    if (!::localtime_r(&t, &local))
        return 0;
    return local.tm_gmtoff;
}

int64_t ticksOf(const FILETIME& ft)
{
    return static_cast<int64_t>(static_cast<uint64_t>(ft.dwHighDateTime) << 32 | ft.dwLowDateTime);
}

FILETIME fileTimeOfTicks(int64_t ticks)
{
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks));
    ft.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32);
    return ft;
}

} // namespace

FILETIME plat::fileTimeOf(int64_t seconds, int64_t nanoseconds)
{
    return fileTimeOfTicks((seconds + secondsFrom1601To1970) * ticksPerSecond + nanoseconds / 100);
}

struct timespec plat::timespecOf(const FILETIME& ft)
{
    const int64_t ticks = ticksOf(ft);
    struct timespec t {};
    t.tv_sec = static_cast<time_t>(ticks / ticksPerSecond - secondsFrom1601To1970);
    t.tv_nsec = static_cast<long>(ticks % ticksPerSecond) * 100L;
    return t;
}

void GetSystemTime(LPSYSTEMTIME time)
{
    *time = systemTimeOf(plat_wallClockNow());
}

void GetLocalTime(LPSYSTEMTIME time)
{
    int64_t now = plat_wallClockNow();
    *time = systemTimeOf(now + localOffset(floorDiv(now, 1000)) * 1000);
}

BOOL FileTimeToSystemTime(LPCFILETIME fileTime, LPSYSTEMTIME time)
{
    int64_t ticks = ticksOf(*fileTime);
    if (ticks < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *time = systemTimeOf(ticks / 10000 - secondsFrom1601To1970 * 1000);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(LPCFILETIME fileTime, LPFILETIME localTime)
{
    int64_t ticks = ticksOf(*fileTime);
    int64_t offset = localOffset(floorDiv(ticks, ticksPerSecond) - secondsFrom1601To1970);
    *localTime = fileTimeOfTicks(ticks + offset * ticksPerSecond);
    return TRUE;
}

void Sleep(DWORD ms)
{
    if (plat_clockIsVirtual()) {
        plat_advanceClock(ms);
        return;
    }
    struct timespec left = {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}
