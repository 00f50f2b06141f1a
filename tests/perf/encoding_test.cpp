/*
 * Checks the text encoders and the date and time helpers by tables of inputs with their exact
 * results. The functions write into a buffer the caller supplies or change the text in place, so
 * the tests watch terminators and room as well as content. Timestamp is tested from text, from
 * seconds and from raw clock values, then for arithmetic, order and its count of live objects. The
 * last two tests depend on local time and set both the zone and the wall clock first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dxrbahtp.h"
#include "plat/clock.h"
#include "support/fixed_zone.h"

namespace {

// Bytes above 127 are the risk: taken as signed they would spill into neighbouring bits. The bytes
// ff fe 80 split into the six-bit values 63, 63, 58 and 0, which are "//6A".
TEST(Base64, EncodesEveryByteAsAnUnsignedOctetAndPadsTheLastGroup)
{
    struct Case {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"user:pass word", "dXNlcjpwYXNzIHdvcmQ="},
        {"\xff\xfe\x80", "//6A"},
        {"\xfb\xef", "++8="},
    };
    for (const Case& c : cases) {
        char out[64];
        EXPECT_STREQ(base64Encode(c.text, out), c.encoded) << c.text;
        // The result is the caller's own buffer, so the call can stand inside an expression.
        EXPECT_EQ(base64Encode(c.text, out), out);
    }
}

TEST(Base64, DecodesWholeGroupsOnlyAndStopsAGroupAtAZeroByte)
{
    struct Case {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"Zm9v", "foo"},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9vYg==", "foob"},
        {"Zm9vYm", "foo"}, // the last two characters complete no group
        {"//6A", "\xff\xfe\x80"},
        {"AABh", ""}, // a zero first byte ends what the group gives
        {"", ""},
    };
    for (const Case& c : cases) {
        char out[64];
        // With the buffer full of X, a missing terminator would show as extra characters, above
        // all for the empty results.
        std::memset(out, 'X', sizeof out);
        EXPECT_STREQ(base64Decode(c.text, out), c.decoded) << c.text;
    }
}

// A percent sign without two hex digits after it is kept, and decoding goes on with the very next
// character, so "%%41" gives "%A". Decoded text is not decoded again: "%25" ends as a plain
// percent sign.
TEST(UrlDecode, DecodesPlusAndTwoHexDigitsAndLeavesEverythingElse)
{
    struct Case {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"a+b", "a b"}, {"%41%62c", "Abc"},           {"%4a%4A", "JJ"}, {"%zz", "%zz"}, {"x%4", "x%4"}, {"x%", "x%"},
        {"%%41", "%A"}, {"100%25+sure", "100% sure"}, {"", ""},
    };
    for (const Case& c : cases) {
        // Decoding overwrites its input, which a literal would not allow.
        char text[64];
        std::strcpy(text, c.text);
        EXPECT_EQ(urlDecode(text), 0);
        EXPECT_STREQ(text, c.decoded) << c.text;
    }
}

// The size includes the terminator. "a b/c" becomes the seven characters "a+b%2Fc" and so needs 8;
// with 7 the last letter is lost and the result is 1 to report the cut.
TEST(UrlEncode, EncodesInPlaceAndCutsToTheBuffer)
{
    struct Case {
        const char* text;
        int size;
        const char* encoded;
        int result;
    } cases[] = {
        {"a b/c", 16, "a+b%2Fc", 0},       {"a b/c", 4, "a+b", 1},
        {"a b/c", 8, "a+b%2Fc", 0},        {"a b/c", 7, "a+b%2F", 1},
        {"Az09*_-.@", 16, "Az09*_-.@", 0}, {"\xe4=&", 16, "%E4%3D%26", 0},
    };
    for (const Case& c : cases) {
        // Exactly the room the caller has, so that a write past it shows.
        std::vector<char> text(std::max(static_cast<size_t>(c.size), std::strlen(c.text) + 1));
        std::strcpy(text.data(), c.text);
        EXPECT_EQ(urlEncode(text.data(), c.size), c.result) << c.text << " " << c.size;
        EXPECT_STREQ(text.data(), c.encoded) << c.text << " " << c.size;
    }
}

TEST(HttpDate, FormatsRfc1123InUtcWithTwoDigitDays)
{
    struct Case {
        time_t time;
        const char* date;
    } cases[] = {
        {0, "Thu, 01 Jan 1970 00:00:00 GMT"},
        {951782400, "Tue, 29 Feb 2000 00:00:00 GMT"},
        {1709251199, "Thu, 29 Feb 2024 23:59:59 GMT"},
        {2147483647, "Tue, 19 Jan 2038 03:14:07 GMT"},
        {1733011200 + 9 * 3600 + 5 * 60 + 7, "Sun, 01 Dec 2024 09:05:07 GMT"},
    };
    for (const Case& c : cases) {
        char out[httpDateSize];
        EXPECT_STREQ(formatHttpDate(c.time, out), c.date);
        EXPECT_EQ(std::strlen(out), static_cast<size_t>(httpDateLength));
    }
}

// Weekday, zone and the case of the month do not count, and a day padded with a blank equals one
// with a zero. Months compare by their place in the year, so February comes before December
// despite the alphabet. A text too short to hold the time gives -999, which cannot be mistaken for
// an order.
TEST(HttpDate, ComparesByTheDateTheTextsName)
{
    struct Case {
        const char* first;
        const char* second;
        int order;
    } cases[] = {
        {"Thu, 01 Jan 1970 00:00:00 GMT", "Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Thu, 01 JAN 1970 00:00:00 GMT", "xxx, 01 jan 1970 00:00:00 xxx", 0},
        {"Thu, 01 Feb 1970 00:00:00 GMT", "Sat, 31 Jan 1970 23:59:59 GMT", 1},
        {"Tue, 29 Feb 2000 00:00:00 GMT", "Fri, 01 Dec 2000 00:00:00 GMT", -1},
        {"Thu, 01 Dec 2024 09:05:07 GMT", "Thu, 01 Dec 2024 09:05:08 GMT", -1},
        {"Thu,  1 Dec 2024 09:05:07 GMT", "Thu, 01 Dec 2024 09:05:07 GMT", 0},
        {"Thu, 01 Jan 1970 00:00:00", "Thu, 01 Jan 1970 00:00:0", -999},
        {"short", "Thu, 01 Jan 1970 00:00:00 GMT", -999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareHttpDates(c.first, c.second), c.order) << c.first << " / " << c.second;
}

// Fourteen digits are read and what follows is ignored. A bad field or a year out of range gives
// the fallback text of 2040 with -1 as its seconds, since that date lies beyond what 32 bits can
// hold.
TEST(Timestamp, ValidTextsStayAndGiveTheirUtcSecondsOthersGiveTheFallback)
{
    struct Case {
        const char* text;
        const char* stamp;
        int32_t seconds;
    } cases[] = {
        {"19700101000000", "19700101000000", 0},
        {"20240229235959", "20240229235959", 1709251199},
        {"20240229235959 and more", "20240229235959", 1709251199},
        {"19691231235959", "20401231000000", -1},
        {"21000101000000", "20401231000000", -1},
        {"20241301000000", "20401231000000", -1},
        {"20240132000000", "20401231000000", -1},
        {"20240101240000", "20401231000000", -1},
        {"20240101006000", "20401231000000", -1},
        {"20240101000060", "20401231000000", -1},
        {"2024010100000x", "20401231000000", -1},
        {"2024", "20401231000000", -1},
        {"20380119031407", "20380119031407", 2147483647},
    };
    for (const Case& c : cases) {
        Timestamp stamp(c.text);
        EXPECT_STREQ(stamp.getText(), c.stamp) << c.text;
        EXPECT_EQ(stamp.getSeconds(), c.seconds) << c.text;
        EXPECT_EQ(stamp.getMicroseconds(), 0);
    }
}

TEST(Timestamp, ArithmeticCarriesMicrosecondsAndRenewsTheText)
{
    Timestamp a = Timestamp(static_cast<int32_t>(86399)) + Timestamp(static_cast<int32_t>(0));
    EXPECT_STREQ(a.getText(), "19700101235959");
    // Microseconds come only from a clock value: 1 s 500000 us and 600000 us.
    const uint64_t epoch = 0x7D91048BCA000000ull;
    // One microsecond is 1 << 12 in a clock value, and the base constant gives second 0.
    Timestamp b(Timestamp::Tod{epoch + (1500000ull << 12)});
    Timestamp c(Timestamp::Tod{epoch + (600000ull << 12)});
    EXPECT_EQ(b.getSeconds(), 1);
    EXPECT_EQ(b.getMicroseconds(), 500000);

    Timestamp sum = b + c;
    EXPECT_EQ(sum.getSeconds(), 2);
    EXPECT_EQ(sum.getMicroseconds(), 100000);
    EXPECT_STREQ(sum.getText(), "19700101000002");

    // 0.6 s less 1.5 s is -0.9 s, kept as -1 s plus 100000 us: the microseconds stay positive and
    // the seconds take the sign. The text follows the seconds.
    Timestamp difference = c - b;
    EXPECT_EQ(difference.getSeconds(), -1);
    EXPECT_EQ(difference.getMicroseconds(), 100000);
    EXPECT_STREQ(difference.getText(), "19691231235959");

    // 86399 s plus 1.5 s crosses midnight, and taking the same amount away must restore both parts
    // exactly.
    a += b;
    EXPECT_STREQ(a.getText(), "19700102000000");
    a -= b;
    EXPECT_STREQ(a.getText(), "19700101235959");
    EXPECT_EQ(a.getMicroseconds(), 0);
}

TEST(Timestamp, ComparesBySecondsThenMicroseconds)
{
    const uint64_t epoch = 0x7D91048BCA000000ull;
    Timestamp early(Timestamp::Tod{epoch + (1000001ull << 12)});
    Timestamp late(Timestamp::Tod{epoch + (1000002ull << 12)});
    // Has no microseconds but more seconds than the other two, so comparing microseconds first
    // would put it in the wrong place.
    Timestamp later(static_cast<int32_t>(2));
    EXPECT_TRUE(early <= late);
    EXPECT_FALSE(early >= late);
    EXPECT_TRUE(later >= late);
    EXPECT_FALSE(later <= late);
    EXPECT_FALSE(early == late);
    Timestamp copy(early);
    EXPECT_TRUE(copy == early);
    EXPECT_TRUE(copy >= early && copy <= early);
}

TEST(Timestamp, CountsTheLiveObjectsAndAssignmentLeavesTheCount)
{
    // Other objects may be alive already, so the test compares with a starting count instead of
    // zero.
    int32_t before = Timestamp::liveCount();
    {
        Timestamp a(static_cast<int32_t>(1));
        Timestamp b(a);
        EXPECT_EQ(Timestamp::liveCount(), before + 2);
        // The temporary is counted and gone again by the end of the statement, so the count is
        // back at two more than before.
        b = Timestamp(static_cast<int32_t>(5));
        EXPECT_EQ(Timestamp::liveCount(), before + 2);
    }
    EXPECT_EQ(Timestamp::liveCount(), before);
}

TEST(Timestamp, NowReadsTheLocalClockTextAsUtc)
{
    // In this notation a minus sign means east of UTC, so local time is two hours ahead and the
    // date moves on to 1 March. The seconds are those of the local text read as UTC, hence the
    // 7200 too many.
    kwbtest::FixedZone zone("KWB-2");
    plat_setVirtualWallClock(1709251199250); // 2024-02-29 23:59:59.250 UTC
    Timestamp now(Timestamp::now);
    EXPECT_STREQ(now.getText(), "20240301015959");
    EXPECT_EQ(now.getSeconds(), 1709251199 + 7200);
    EXPECT_EQ(now.getMicroseconds(), 250000);
}

TEST(LocalUtcOffset, IsEastOfUtcWithDaylightTime)
{
    // Five hours west in winter and four from March to November. The result has the opposite sign
    // to the zone text: west is negative.
    kwbtest::FixedZone zone("KWS5KWD,M3.2.0,M11.1.0");
    plat_setVirtualWallClock(1720000000000); // July, daylight time
    EXPECT_EQ(localUtcOffset(), -4 * 3600);
    kwbtest::FixedZone::set("KWB-2");
    EXPECT_EQ(localUtcOffset(), 2 * 3600);
}

} // namespace
