/*
 * Tests numbered flags kept as GPREF keys in the KWB section of the settings file. A read takes
 * the stored text if the key exists and otherwise a default, either built in or given by the
 * caller. Values are remembered between reads and fetched again after a profile write by this
 * process or a new start, so the tests change the file both through the profile calls and behind
 * their back.
 */
#include "objs/globalflags.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "objs/profile.h"
#include "plat/ini.h"
#include "plat/root.h"
#include "support/assert_hook.h"
#include "support/objs_start_fixture.h"

namespace {

class GlobalFlags : public kwbtest::ObjsStartedTest {
protected:
    // The key=value lines of the program section, one text.
    static std::string programSection()
    {
        char lines[512];
        // The section comes back as strings that each end in a zero byte, and n leaves out the
        // extra zero that closes the list. Turning the zeros into line ends gives one line per
        // key.
        DWORD n = GetPrivateProfileSection("KWB", lines, sizeof lines, getProfileName());
        std::string text;
        for (DWORD i = 0; i < n; ++i)
            text += lines[i] ? lines[i] : '\n';
        return text;
    }
};

TEST_F(GlobalFlags, MissingKeysReadTheBuiltInDefaults)
{
    const struct {
        int32_t flag;
        int32_t def;
    } cases[] = {{0, 0},  {3, 0},  {4, 1},  {15, 1}, {16, 0}, {17, 1}, {18, 0},
                 {27, 0}, {28, 1}, {29, 0}, {32, 1}, {33, 0}, {999, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        EXPECT_EQ(getGlobalFlag(c.flag), c.def);
    }
    EXPECT_EQ(getGlobalFlagWithDefault(28, 1), 1);
    // The caller's default wins over the built-in one, which is 0 for flag 16.
    EXPECT_EQ(getGlobalFlagWithDefault(16, 5), 5);
}

TEST_F(GlobalFlags, ASetFlagIsKeptInTheProgramSection)
{
    EXPECT_TRUE(setGlobalFlag(28, 0));
    EXPECT_EQ(getGlobalFlag(28), 0);
    // A stored 0 counts as a value, so the default of 1 is not used.
    EXPECT_EQ(getGlobalFlagWithDefault(28, 1), 0);
    EXPECT_EQ(programSection(), "GPREF28=0\n");
}

TEST_F(GlobalFlags, ToggleWritesTheNegation)
{
    toggleGlobalFlag(16);
    EXPECT_EQ(programSection(), "GPREF16=1\n");
    toggleGlobalFlag(16);
    EXPECT_EQ(getGlobalFlag(16), 0);
    // Toggling is a logical negation, so 7 becomes 0 and not some other bit pattern.
    setGlobalFlag(16, 7);
    toggleGlobalFlag(16);
    EXPECT_EQ(getGlobalFlag(16), 0);
}

TEST_F(GlobalFlags, TextsReadAsTheirLeadingNumber)
{
    // A key that is present but has no number reads as 0, not as a default. Trailing letters are
    // ignored, and a number too large for 32 bits stops at INT32_MAX.
    const struct {
        LPCSTR value;
        int32_t expected;
    } cases[] = {{"abc", 0}, {"", 0}, {"12abc", 12}, {"-3", -3}, {"99999999999", INT32_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        WritePrivateProfileString("KWB", "GPREF40", c.value, getProfileName());
        EXPECT_EQ(getGlobalFlag(40), c.expected);
    }
}

// A flag is read again after any profile write of this process and after
// the settings file is forgotten, and only then: an edit by another program
// (the file written directly) shows at the next write.
TEST_F(GlobalFlags, AFlagIsReadAgainOnlyAfterAProfileChange)
{
    std::string host;
    ASSERT_TRUE(plat_mapPath(getProfileName(), host));
    // Replaces the whole file on the host without a profile call, so the process gets no sign of
    // the change.
    const auto outsideEdit = [&](const char* value) {
        writeFile(host, std::string("[KWB]\r\nGPREF27=") + value + "\r\n");
    };
    // The order matters, as each step starts from the file and the remembered value the one before
    // left. The edit to 1 stays hidden until OTHER is written; the edit to 2 stays hidden behind
    // the 5 until the restart. Writing a null value deletes the key, which brings back the default
    // 0.
    const struct {
        const char* change;
        std::function<void()> make;
        int32_t expected;
    } cases[] = {
        {"none", [] {}, 0},
        {"another program's edit", [&] { outsideEdit("1"); }, 0},
        {"a write of another key", [] { WritePrivateProfileString("KWB", "OTHER", "x", getProfileName()); }, 1},
        {"the flag set", [] { setGlobalFlag(27, 5); }, 5},
        {"another program's second edit", [&] { outsideEdit("2"); }, 5},
        {"the settings file forgotten", [] { kwbtest::startObjs(); }, 2},
        {"the flag removed", [] { WritePrivateProfileString("KWB", "GPREF27", nullptr, getProfileName()); }, 0},
    };
    EXPECT_EQ(getGlobalFlag(27), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        EXPECT_EQ(getGlobalFlag(27), c.expected);
    }
}

TEST_F(GlobalFlags, NumbersOutsideTheTableAreInternalFailures)
{
    // Internal failures have to throw from here on for the expectations to catch them.
    kwbtest::ThrowingFatalEnd throwing;
    EXPECT_INTERNAL_FAILURE(getGlobalFlag(-1));
    // Valid numbers run from 0 to GLOBALFLAG_COUNT - 1, for writing as well as reading.
    EXPECT_INTERNAL_FAILURE(getGlobalFlag(GLOBALFLAG_COUNT));
    EXPECT_INTERNAL_FAILURE(getGlobalFlagWithDefault(GLOBALFLAG_COUNT, 0));
    EXPECT_INTERNAL_FAILURE(setGlobalFlag(GLOBALFLAG_COUNT, 1));
}

} // namespace
