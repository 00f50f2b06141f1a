// The second flag words that the diagram keeps beside the pools.
#include "graf/dgmfield.h"

#include <gtest/gtest.h>

#include <vector>

#include "objs/op.h"
#include "objs/undo.h"
#include "support/pools_fixture.h"

namespace {

class SecondFlags : public kwbtest::PoolsTest {
protected:
    static tagHEADER* record(OBJTYPEID type) { return undo_saveNew(type); }
};

TEST_F(SecondFlags, RecordsOfTwoPoolsAtTheSameSlotKeepTheirOwnWords)
{
    tagHEADER* port = record(TYPE_PORT);
    tagHEADER* cuInt = record(TYPE_CUINT);
    // The test depends on equal slots: words kept by slot alone would let the write through `port`
    // show up in `cuInt`.
    ASSERT_EQ(op_slotPosition(port), op_slotPosition(cuInt));
    EXPECT_EQ(drawFlags2Of(port), 0);
    drawFlags2(port) = 0x5;
    EXPECT_EQ(drawFlags2Of(cuInt), 0);
    drawFlags2(cuInt) |= 0x2;
    EXPECT_EQ(drawFlags2Of(port), 0x5);
    EXPECT_EQ(drawFlags2Of(cuInt), 0x2);
}

TEST_F(SecondFlags, AWordHoldsWhileItsPoolGrowsPastItsFirstBlock)
{
    tagHEADER* first = record(TYPE_CUINT);
    drawFlags2(first) = 0x3;
    const auto perBlock = static_cast<int32_t>(op_recordsPerBlock(op_getPoolHdr(TYPE_CUINT)));
    std::vector<tagHEADER*> more;
    // With `first` this makes 2 * perBlock + 2 records, more than two blocks can hold, so the pool
    // has to grow while the first word is in use.
    for (int32_t i = 0; i < 2 * perBlock + 1; ++i)
        more.push_back(record(TYPE_CUINT));
    // Each record gets a different value, so two records that shared a word would be found out.
    for (size_t i = 0; i < more.size(); ++i)
        drawFlags2(more[i]) = static_cast<uint16_t>(0x100 + i);
    EXPECT_EQ(drawFlags2Of(first), 0x3);
    for (size_t i = 0; i < more.size(); ++i)
        ASSERT_EQ(drawFlags2Of(more[i]), 0x100 + i) << "record " << i;
}

TEST_F(SecondFlags, FreshPoolsStartWithoutWords)
{
    drawFlags2(record(TYPE_DIRPORT)) = 0x1;
    dropUnits();
    op_freePools();
    op_allocPools();
    // record() needs an open unit of work again after the pools are replaced.
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    // A word left over from the old pool would read 1 here.
    EXPECT_EQ(drawFlags2Of(record(TYPE_DIRPORT)), 0);
}

} // namespace
