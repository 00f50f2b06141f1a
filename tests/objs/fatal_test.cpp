#include "objs/fatal.h"

#include <gtest/gtest.h>

#include "support/assert_hook.h"

namespace {

void returningHook(FATALEND, const char*, int) {}

class FatalExits : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FatalExits, AnInternalFailureEndsTheProcessNamingFileAndLine)
{
    EXPECT_DEATH(LocalAssertFail("objs.cpp", 12), "internal failure objs\\.cpp\\\\12");
}

TEST_F(FatalExits, AHookThatReturnsDoesNotLetTheProgramGoOn)
{
    EXPECT_DEATH(
        {
            objs_setFatalEndHook(&returningHook);
            LocalAssertFail("x.cpp", 1);
        },
        "");
    EXPECT_DEATH(
        {
            objs_setFatalEndHook(&returningHook);
            fatalErrOutOfMemory();
        },
        "out of memory");
}

TEST_F(FatalExits, TheThrowingHookReportsKindFileAndLine)
{
    kwbtest::ThrowingFatalEnd throwing;
    try {
        LocalAssertFail("op.cpp", 77);
        FAIL() << "LocalAssertFail returned";
    } catch (const kwbtest::FatalEnd& end) {
        EXPECT_EQ(end.kind, FATALEND_ASSERT);
        EXPECT_EQ(end.file, "op.cpp");
        EXPECT_EQ(end.line, 77);
    }
}

} // namespace
