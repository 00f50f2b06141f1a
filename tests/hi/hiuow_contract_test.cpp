// The contract of the host's unit-of-work entries that the user interface
// relies on; run again by the host update engine when it replaces them.
#include <gtest/gtest.h>

#include "hi/hiuow.h"
#include "objs/undo.h"
#include "support/pools_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class HiUowContract : public kwbtest::PoolsTest {
protected:
    void SetUp() override
    {
        PoolsTest::SetUp();
        hiuow_clear();
    }
    void TearDown() override
    {
        hiuow_clear();
        PoolsTest::TearDown();
    }
};

TEST_F(HiUowContract, TheEndReplacesTheMenuUnitByTheUnitInProgress)
{
    ASSERT_EQ(hiUOWEnd(), 0u);
    EXPECT_TRUE(undo_inProgressIsEmpty());
    EXPECT_FALSE(undo_menuIsEmpty());
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    ASSERT_EQ(hiUOWEnd(), 0u); // the previous menu unit is freed first
    EXPECT_EQ(undo_menuIsNull(), 0);
    EXPECT_EQ(hiUOWCommitMenuUOW(1), 0u);
    EXPECT_TRUE(undo_menuIsEmpty());
    EXPECT_EQ(hiuow_calls(), (Lines{"hiUOWEnd", "hiUOWEnd", "hiUOWCommitMenuUOW(1)"}));
}

TEST_F(HiUowContract, AnInjectedFailureIsReturnedAndLeavesTheUnitsAlone)
{
    for (const char* seam : {"hiUOWEnd", "hiUOWBackout", "hiUOWCommitMenuUOW", "hiUOWBackoutMenuUOW"})
        hiuow_setFailure(seam, 0x00010005u);
    EXPECT_EQ(hiUOWEnd(), 0x00010005u);
    EXPECT_FALSE(undo_inProgressIsEmpty());
    EXPECT_EQ(hiUOWBackout(), 0x00010005u);
    EXPECT_EQ(hiUOWCommitMenuUOW(1), 0x00010005u);
    EXPECT_EQ(hiUOWBackoutMenuUOW(), 0x00010005u);
    hiuow_setFailure("hiUOWEnd", 0);
    EXPECT_EQ(hiUOWEnd(), 0u);
    EXPECT_EQ(hiuow_calls().size(), 5u);
}

} // namespace
