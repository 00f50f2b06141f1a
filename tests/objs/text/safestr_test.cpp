/*
 * Runs the bounded copy and append functions through one shared table, first for the resulting
 * bytes and then for the warning shown when a text is cut. The size counts the terminator, so size
 * 8 keeps seven characters. Whether a cut warns depends on the in-house flag, which outlives a
 * test and is reset after each one.
 */
#include "objs/safestr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "objs/oglobals.h"
#include "support/assert_hook.h"
#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"

namespace {

// Expected for cut copies too, although the text speaks of _safe_lstrcat.
constexpr const char* kWarning =
    "INHOUSE-ONLY WARNING:\n_safe_lstrcat just truncated some string.Use safe_lstrcatWithTrunc if trunc intended. "
    "DebugBreak follows (if in debugger)";

struct BoundedCase {
    const char* name;
    LPSTR (*call)(LPSTR, LPCSTR, int32_t);
    const char* before;
    const char* from;
    int32_t size;
    const char* after;
    // Means that a warning is due, not merely that text is lost: the WithTrunc rows shorten their
    // text and still have false here.
    bool cuts;
};

const BoundedCase kBoundedCases[] = {
    {"copy fits", safe_lstrcpy, "", "abc", 4, "abc", false},
    {"copy cut", safe_lstrcpy, "", "0123456789", 8, "0123456", true},
    {"copy into one", safe_lstrcpy, "x", "abc", 1, "", true},
    {"silent copy cut", safe_lstrcpyWithTrunc, "", "0123456789", 8, "0123456", false},
    {"append fits", safe_lstrcat, "ab", "cd", 5, "abcd", false},
    {"append cut", safe_lstrcat, "ab", "cdef", 5, "abcd", true},
    {"append onto a full text", safe_lstrcat, "abcd", "e", 5, "abcd", true},
    {"append nothing onto a full text", safe_lstrcat, "abcd", "", 5, "abcd", false},
    {"silent append cut", safe_lstrcatWithTrunc, "ab", "cdef", 5, "abcd", false},
};

class SafeStringTest : public kwbtest::PlatformRootTest {
protected:
    void TearDown() override { setInHouse(0); }
    kwbtest::ThrowingFatalEnd fatalEnd_;
};

TEST_F(SafeStringTest, CopiesAndAppendsWithinTheSize)
{
    for (const BoundedCase& c : kBoundedCases) {
        char buffer[32];
        std::memset(buffer, '#', sizeof buffer);
        std::strcpy(buffer, c.before);
        // Read back instead of assumed to be '#': for "copy into one" the strcpy above has already
        // put its null at index 1, the first byte past the size.
        const char pastTheSize = buffer[c.size];
        EXPECT_EQ(c.call(buffer, c.from, c.size), buffer) << c.name;
        EXPECT_STREQ(buffer, c.after) << c.name;
        EXPECT_EQ(buffer[c.size], pastTheSize) << c.name << ": wrote past the size";
    }
}

TEST_F(SafeStringTest, InHouseCutsWarnFirstWithABox)
{
    setInHouse(1);
    for (const BoundedCase& c : kBoundedCases) {
        // A new user for each row starts with empty logs, so the counts below belong to that row
        // alone.
        kwbtest::ScriptedUser user;
        if (c.cuts)
            user.answerBox(IDOK, {kWarning, "Lattimer", MB_OK | MB_ICONINFORMATION});
        char buffer[32];
        std::strcpy(buffer, c.before);
        c.call(buffer, c.from, c.size);
        EXPECT_STREQ(buffer, c.after) << c.name;
        EXPECT_EQ(user.log(PlatLogKind::MessageBox).size(), c.cuts ? 1u : 0u) << c.name;
        EXPECT_EQ(user.log(PlatLogKind::Beep).size(), c.cuts ? 1u : 0u) << c.name;
    }
}

TEST_F(SafeStringTest, OutsideInHouseCutsSilently)
{
    kwbtest::ScriptedUser user;
    char buffer[8];
    safe_lstrcpy(buffer, "0123456789", sizeof buffer);
    EXPECT_STREQ(buffer, "0123456");
    EXPECT_TRUE(user.log(PlatLogKind::MessageBox).empty());
}

TEST_F(SafeStringTest, ASizeBelowOneIsAnInternalFailure)
{
    char buffer[4] = "abc";
    EXPECT_INTERNAL_FAILURE(safe_lstrcpy(buffer, "x", 0));
    EXPECT_INTERNAL_FAILURE(safe_lstrcatWithTrunc(buffer, "x", -1));
    // Both calls have to fail before they write anything.
    EXPECT_STREQ(buffer, "abc");
}

TEST_F(SafeStringTest, AnUnterminatedDestinationIsLeftAlone)
{
    // There is no null in the first 4 bytes, so the append finds no end within its size and must
    // write neither text nor terminator. The check passes a length because the array has no null
    // at all.
    char buffer[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    safe_lstrcatWithTrunc(buffer, "xyz", 4);
    EXPECT_EQ(std::string(buffer, 8), "abcdefgh");
}

} // namespace
