/*
 * Sets, reads and removes one variable through the Windows calls and checks with getenv what the
 * host's environment holds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "plat/kernel.h"

namespace {

TEST(Environment, SetGetAndRemove)
{
    ASSERT_TRUE(SetEnvironmentVariable("KWB_TEST_SKIPUPGRADE", "value"));
    char buf[16];
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(GetEnvironmentVariable("KWB_TEST_SKIPUPGRADE", buf, sizeof buf), 5u);
    EXPECT_STREQ(buf, "value");
    std::memset(buf, '#', sizeof buf);
    // Five bytes cannot hold "value" and its NUL, so the call returns the size needed, 6, and
    // writes nothing; the '#' shows that.
    EXPECT_EQ(GetEnvironmentVariable("KWB_TEST_SKIPUPGRADE", buf, 5), 6u);
    EXPECT_EQ(buf[0], '#');

    // Names ignore case, as the system's settings expect.
    EXPECT_EQ(GetEnvironmentVariable("kwb_test_skipUpgrade", buf, sizeof buf), 5u);
    ASSERT_TRUE(SetEnvironmentVariable("kwb_test_skipupgrade", "other"));
    // Setting it under another spelling changes the existing variable and adds no second one.
    EXPECT_STREQ(std::getenv("KWB_TEST_SKIPUPGRADE"), "other");
    EXPECT_EQ(std::getenv("kwb_test_skipupgrade"), nullptr);

    ASSERT_TRUE(SetEnvironmentVariable("KWB_TEST_SKIPUPGRADE", nullptr));
    EXPECT_EQ(GetEnvironmentVariable("KWB_TEST_SKIPUPGRADE", buf, sizeof buf), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));
    EXPECT_FALSE(SetEnvironmentVariable("A=B", "x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

} // namespace
