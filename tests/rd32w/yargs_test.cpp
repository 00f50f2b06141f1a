// The argument readers over the arguments the dispatcher starts the agent
// with, and the forms around them.
#include "yargs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const argv[] = {"txwqagnw.exe", "p=10201", "first", "-Trace", "t =60", "l=",       "agent.log", "mp=\"KWB",
                            "agent",        "one\"",   "a\\=b", "m=EIC",  "p=2",   "mq='open", "-"};
constexpr int argc = sizeof argv / sizeof argv[0];

TEST(AgentArguments, PositionalOnesSkipOptionsAndKeyValuesButNotEscapedEquals)
{
    EXPECT_STREQ(yarg_positional(argc, argv, 1), "first");
    EXPECT_STREQ(yarg_positional(argc, argv, 2), "agent.log");
    EXPECT_STREQ(yarg_positional(argc, argv, 3), "agent");
    EXPECT_STREQ(yarg_positional(argc, argv, 5), "a\\=b");
    EXPECT_EQ(yarg_positional(argc, argv, 0), nullptr);
    EXPECT_EQ(yarg_positional(argc, argv, argc), nullptr);
    EXPECT_EQ(yarg_positional(argc, argv, 6), nullptr);
}

TEST(AgentArguments, ValuesByOccurrenceWithBlanksBeforeTheEqualsAndWithoutCase)
{
    EXPECT_STREQ(yarg_value(argc, argv, "p", 1, false), "10201");
    EXPECT_STREQ(yarg_value(argc, argv, "p", 2, false), "2");
    EXPECT_EQ(yarg_value(argc, argv, "p", 3, false), nullptr);
    EXPECT_STREQ(yarg_value(argc, argv, "t", 1, false), "60");
    EXPECT_STREQ(yarg_value(argc, argv, "M", 1, true), "EIC");
    EXPECT_EQ(yarg_value(argc, argv, "M", 1, false), nullptr);
}

TEST(AgentArguments, CopiesTakeTheNextArgumentAndJoinQuotedOnes)
{
    std::string v;
    ASSERT_TRUE(yarg_copy(argc, argv, "l", 1, false, v));
    EXPECT_EQ(v, "agent.log");
    ASSERT_TRUE(yarg_copy(argc, argv, "mp", 1, false, v));
    EXPECT_EQ(v, "KWB agent one");
    // No closing quote: unchanged.
    ASSERT_TRUE(yarg_copy(argc, argv, "mq", 1, false, v));
    EXPECT_EQ(v, "'open");
    EXPECT_FALSE(yarg_copy(argc, argv, "zz", 1, false, v));
}

TEST(AgentArguments, OptionsWithAndWithoutCase)
{
    EXPECT_TRUE(yarg_option(argc, argv, "trace", true));
    EXPECT_FALSE(yarg_option(argc, argv, "trace", false));
    EXPECT_TRUE(yarg_option(argc, argv, "Trace", false));
    EXPECT_FALSE(yarg_option(argc, argv, "T", true));
}

} // namespace
