/*
 * Checks the number normalizer, the hex dump and the table of registered objects against exact
 * expected texts. The dump and the table print to standard output, so their tests capture it and
 * compare. The table is state shared by the tests, and its fixture clears it after each one,
 * because one test needs it to be off at the start.
 */
#include "sockdiag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(NormalizeValue, Table)
{
    struct Case {
        const char* in;
        int mode;
        int ok;
        double value;
        const char* out;
    };
    // The mode decides what "m" means: "3m" is 180 in mode 1, as minutes, and 3000000 in mode 0.
    // An unknown suffix as in "12x" fails, while a word after a blank as in "-7 units" is ignored.
    const Case cases[] = {
        {"1,234", 0, 1, 1234, "1234"}, {"  12.5K", 0, 1, 12500, "12500"},
        {"3m", 1, 1, 180, "180"},      {"3m", 0, 1, 3000000, "3000000"},
        {"2h", 0, 1, 7200, "7200"},    {"45%", 0, 1, 45, "45"},
        {"-7 units", 0, 1, -7, "-7"},  {"2G", 0, 1, 2e9, "2000000000"},
        {"12x", 0, 0, 0, ""},          {"   ", 0, 0, 0, ""},
        {"abc", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        char out[32];
        // Junk in out and -1 in value prove that a failing call resets both rather than leaving
        // them alone.
        std::memset(out, 'z', sizeof out);
        double value = -1;
        EXPECT_EQ(normalizeValue(c.in, static_cast<int>(std::strlen(c.in)), out, sizeof out, value, c.mode), c.ok);
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_STREQ(out, c.out);
    }
}

TEST(NormalizeValue, OutTooSmallFails)
{
    char out[8] = "zzz";
    double value = 5;
    // Five digits with their terminator would take 6 of the 8 bytes, yet the call must fail; four
    // digits pass.
    EXPECT_EQ(normalizeValue("12345", 5, out, 8, value, 0), 0);
    EXPECT_EQ(value, 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(normalizeValue("1234", 4, out, 8, value, 0), 1);
    EXPECT_EQ(normalizeValue("1", 1, out, 0, value, 0), 0);
}

TEST(HexDump, SeventeenBytesMakeTwoLines)
{
    // Byte 17 opens a second line at offset 10 hex, padded with 30 blanks for its 15 missing
    // bytes. The unprintable byte 1 shows as a dot.
    const char bytes[] = "ABC\001EFGHIJKLMNOPQ";
    ::testing::internal::CaptureStdout();
    hexDump(bytes, 17);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "+00000000:    414243014546474849"
                                                        "4A4B4C4D4E4F50   *ABC.EFGHIJKLMNOP*\n"
                                                        "+00000010:    51" +
                                                            std::string(30, ' ') + "   *Q" + std::string(15, ' ') +
                                                            "*\n");
    ::testing::internal::CaptureStdout();
    hexDump(bytes, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "+00000000:    " + std::string(32, ' ') + "   *" + std::string(16, ' ') + "*\n");
}

class MemTable : public ::testing::Test {
protected:
    void TearDown() override
    {
        // memTableClear also switches the table off, which DisabledRecordsNothing asserts on
        // entry.
        memTableSetEnabled(true);
        memTableClear();
    }
};

TEST_F(MemTable, DisabledRecordsNothing)
{
    ASSERT_FALSE(memTableIsEnabled());
    int object = 0;
    EXPECT_EQ(memTableRegister(&object, "object", 10, 4), &object);
    ::testing::internal::CaptureStdout();
    memTableDump();
    memTableUnregister(&object, "f", 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(MemTable, EnabledTableTracksItsEntry)
{
    memTableSetEnabled(true);
    char object[4] = {'a', 'b', 'c', 'd'};
    int other = 0;
    memTableRegister(object, "buffer", 12, 4);
    // Full: the second allocation is not recorded.
    memTableRegister(&other, "other", 13, 4);
    ::testing::internal::CaptureStdout();
    memTableDump();
    const std::string dump = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(dump.find(" Bytes=4 Allocated=buffer Line=12\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("61626364"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("other"), std::string::npos) << dump;

    ::testing::internal::CaptureStdout();
    // The unrecorded object draws the warning, the recorded one leaves silently, and the dump of
    // the emptied table adds nothing.
    memTableUnregister(&other, "release", 42);
    memTableUnregister(object, "release", 43);
    memTableDump();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "*** WARNING *** Trying to delete object not in table. Function=release Line=42\n");

    memTableClear();
    EXPECT_FALSE(memTableIsEnabled());
}

} // namespace
