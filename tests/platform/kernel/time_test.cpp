/*
 * Checks the clock, file time and time zone calls against times set by hand. The wall clock is
 * virtual and is set in milliseconds since 1970 UTC, and the fixture pins the time zone, so no
 * result depends on the machine. Broken-down times are compared field by field through one helper.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "plat/clock.h"
#include "plat/kernel.h"
#include "plat/timezone.h"
#include "support/fixed_zone.h"

namespace {

// In the order of SYSTEMTIME, with the day of the week between month and day, counted from Sunday
// as 0: {2024, 2, 4, 29, ...} is Thursday, 29 February.
struct Fields {
    int year, month, dayOfWeek, day, hour, minute, second, ms;
};

void expectTime(const SYSTEMTIME& st, const Fields& f)
{
    EXPECT_EQ(st.wYear, f.year);
    EXPECT_EQ(st.wMonth, f.month);
    EXPECT_EQ(st.wDayOfWeek, f.dayOfWeek);
    EXPECT_EQ(st.wDay, f.day);
    EXPECT_EQ(st.wHour, f.hour);
    EXPECT_EQ(st.wMinute, f.minute);
    EXPECT_EQ(st.wSecond, f.second);
    EXPECT_EQ(st.wMilliseconds, f.ms);
}

FILETIME fileTime(uint64_t ticks)
{
    // The low half comes first; the narrowing cast keeps just the lower 32 bits.
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// A virtual clock and a fixed time zone two hours east of UTC.
class Time : public ::testing::Test {
private:
    // The sign follows the POSIX TZ form, where a negative offset lies east of UTC. As a member it
    // is in place before the test body runs.
    kwbtest::FixedZone zone_{"KWB-2"};
};

TEST_F(Time, SystemAndLocalTimeFollowTheVirtualClock)
{
    plat_setVirtualWallClock(1709251199500); // 2024-02-29 23:59:59.500 UTC
    SYSTEMTIME st;
    GetSystemTime(&st);
    expectTime(st, {2024, 2, 4, 29, 23, 59, 59, 500});
    GetLocalTime(&st);
    expectTime(st, {2024, 3, 5, 1, 1, 59, 59, 500});
    // 59.500 s plus 0.600 s is 60.100 s, which carries through minute, hour, day and month at
    // once.
    plat_advanceClock(600);
    GetSystemTime(&st);
    expectTime(st, {2024, 3, 5, 1, 0, 0, 0, 100});
}

TEST_F(Time, SleepMovesTheVirtualClock)
{
    DWORD before = GetTickCount();
    Sleep(60000);
    // The unsigned difference stays right even if the tick count wraps in between.
    EXPECT_EQ(GetTickCount() - before, 60000u);
}

TEST_F(Time, FileTimesConvert)
{
    // Ticks are 100 ns each, counted from 1601, and 11644473600 seconds lie between then and 1970.
    // Fractions of a millisecond are cut off: 8901234 ticks are 890.1234 ms, which gives 890. The
    // last row is the day after 28 February 2100, not a leap year.
    struct Case {
        uint64_t ticks;
        Fields fields;
    } cases[] = {
        {0, {1601, 1, 1, 1, 0, 0, 0, 0}},
        {116444736000000000ull, {1970, 1, 4, 1, 0, 0, 0, 0}},
        {116444736000000000ull - 10000, {1969, 12, 3, 31, 23, 59, 59, 999}},
        {(1614834367ull + 11644473600ull) * 10000000ull + 8901234, {2021, 3, 4, 4, 5, 6, 7, 890}},
        {(4107542400ull + 11644473600ull) * 10000000ull, {2100, 3, 1, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        FILETIME ft = fileTime(c.ticks);
        SYSTEMTIME st;
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &st)) << c.ticks;
        expectTime(st, c.fields);
    }
    FILETIME invalid = fileTime(0x8000000000000000ull);
    SYSTEMTIME st;
    EXPECT_FALSE(FileTimeToSystemTime(&invalid, &st));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    // The local file time is itself shifted by two hours, so converting it as if it were UTC shows
    // 02:00.
    FILETIME utc = fileTime(116444736000000000ull), local;
    ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
    ASSERT_TRUE(FileTimeToSystemTime(&local, &st));
    expectTime(st, {1970, 1, 4, 1, 2, 0, 0, 0});
}

TEST_F(Time, TheTimeZoneReportsItsBiasAndWhetherDaylightTimeIsInEffect)
{
    TIME_ZONE_INFORMATION tz;
    EXPECT_EQ(GetTimeZoneInformation(&tz), TIME_ZONE_ID_STANDARD);
    // Bias is UTC minus local time in minutes, hence negative in the east.
    EXPECT_EQ(tz.Bias, -120);

    // Five hours west, six in summer, which runs from March to November.
    kwbtest::FixedZone::set("KWS5KWD,M3.2.0,M11.1.0");
    plat_setVirtualWallClock(1720000000000); // 2024-07-03
    EXPECT_EQ(GetTimeZoneInformation(&tz), TIME_ZONE_ID_DAYLIGHT);
    // Bias keeps the standard offset of 5 * 60 minutes while daylight time is in effect; the
    // change is reported separately in DaylightBias.
    EXPECT_EQ(tz.Bias, 300);
    EXPECT_EQ(tz.DaylightBias, -60);
    plat_setVirtualWallClock(1705000000000); // 2024-01-11
    EXPECT_EQ(GetTimeZoneInformation(&tz), TIME_ZONE_ID_STANDARD);
    EXPECT_EQ(tz.Bias, 300);
}

} // namespace
