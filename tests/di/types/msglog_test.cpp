/*
 * Checks the message log, a global list of texts reached by index. The fixture calls msglog_init
 * before each test and msglog_clear after it, inside the lifetime of the base fixture's pools.
 */
#include "msglog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "objs/ocl.h"
#include "support/pools_fixture.h"

namespace {

class MsgLog : public kwbtest::PoolsTest {
protected:
    void SetUp() override
    {
        PoolsTest::SetUp();
        msglog_init();
    }
    void TearDown() override
    {
        msglog_clear();
        PoolsTest::TearDown();
    }

    static std::vector<std::string> texts()
    {
        std::vector<std::string> all;
        for (int32_t i = 0; i < msglog_count(); ++i)
            all.emplace_back(msglog_get(i));
        return all;
    }
};

TEST_F(MsgLog, InsertsAtTheEndOrAtAPositionAndRefusesOneBeyondTheCount)
{
    // Position -1 appends, and the result is the index the text got.
    EXPECT_EQ(msglog_insert("A", -1), 0);
    EXPECT_EQ(msglog_insert("B", 0), 0);
    EXPECT_EQ(texts(), (std::vector<std::string>{"B", "A"}));
    // With two texts the highest valid position is 2, which would append; 3 would leave a gap and
    // changes nothing.
    EXPECT_EQ(msglog_insert("C", 3), -1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(msglog_insert("D", 1), 1);
    EXPECT_EQ(msglog_insert("E", 3), 3);
    EXPECT_EQ(texts(), (std::vector<std::string>{"B", "D", "A", "E"}));
}

TEST_F(MsgLog, KeepsItsOwnCopiesBeyondWhatTheListFirstHeld)
{
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "line %d", i);
        std::string text = buffer;
        msglog_insert(buffer, 0);
        // Overwriting the caller's buffer would show in the log if it had stored the pointer.
        buffer[0] = 'X';
        expected.insert(expected.begin(), text);
    }
    EXPECT_EQ(texts(), expected);
}

TEST_F(MsgLog, AnIndexOutsideTheLogGivesNull)
{
    msglog_insert("A", -1);
    msglog_insert("B", -1);
    EXPECT_EQ(msglog_get(2), nullptr);
    EXPECT_EQ(msglog_get(-1), nullptr);
}

TEST_F(MsgLog, ClearingFreesTheListAndMayBeRepeated)
{
    msglog_insert("A", -1);
    int32_t empty = 0;
    // This count includes the log's own list made in SetUp, so clearing must lower it by exactly
    // one.
    int32_t lists = ocl_countOutstanding(&empty);
    msglog_clear();
    EXPECT_EQ(ocl_countOutstanding(&empty), lists - 1);
    EXPECT_EQ(msglog_count(), 0);
    EXPECT_EQ(msglog_get(0), nullptr);
    msglog_clear();
    // A new log starts empty.
    msglog_init();
    EXPECT_EQ(msglog_count(), 0);
    msglog_init();
    // Two calls of msglog_init after the clear add one list, not two.
    EXPECT_EQ(ocl_countOutstanding(&empty), lists);
}

} // namespace
