/*
 * Checks that view flags keep what was set and that each displayed host error is logged. Flags and
 * log outlive a single test, so the flag goes back to 0 and the log is cleared before and after
 * use.
 */
#include "di/diview.h"

#include <gtest/gtest.h>

#include "di/dierror.h"
#include "plat/msgbox.h"
#include "support/assert_hook.h"
#include "support/scripted_user.h"

namespace {

TEST(ViewFlags, ReadBackWhatWasSetAndRefuseUnknownIds)
{
    // Turns a fatal end into an exception, which lets EXPECT_THROW catch the ids one below the
    // first and one above the last.
    kwbtest::ThrowingFatalEnd fatalEnd;
    EXPECT_EQ(setViewFlag(VIEWFLAG_PATCHPORTS, 1), 1);
    EXPECT_EQ(getViewFlag(VIEWFLAG_PATCHPORTS), 1);
    setViewFlag(VIEWFLAG_PATCHPORTS, 0);
    EXPECT_EQ(getViewFlag(VIEWFLAG_PATCHPORTS), 0);
    EXPECT_THROW(getViewFlag(VIEWFLAG_FIRST - 1), kwbtest::FatalEnd);
    EXPECT_THROW(setViewFlag(VIEWFLAG_LAST + 1, 1), kwbtest::FatalEnd);
}

TEST(HostErrors, EachDisplayIsRecordedWithWindowAndCode)
{
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK, {{}, {}, MB_OK, nullptr});
    diClearHIErrorLog();
    diDisplayHIError(nullptr, 0x80002710u);
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, 0x80002710u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].window, nullptr);
    diClearHIErrorLog();
}

} // namespace
