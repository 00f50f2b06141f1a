/*
 * Checks how a mask of visual warnings is reduced to one index and how that index or mask leads to
 * a default colour. Masks without a known bit and indexes outside 0 to 9 must end in an internal
 * failure.
 */
#include "di/viswarn.h"

#include <gtest/gtest.h>

#include "support/assert_hook.h"
#include "support/objs_start_fixture.h"

namespace {

class VisWarnColorTest : public kwbtest::ObjsStartedTest {
    kwbtest::ThrowingFatalEnd fatalEnd_;
};

TEST_F(VisWarnColorTest, TheFirstBitInPriorityOrderChoosesTheIndex)
{
    // The priority does not follow the bit values: 0x240 gives 0 because 0x200 outranks 0x040,
    // while 0x090 gives 3 because 0x010 outranks 0x080. Unknown bits beside a known one are
    // ignored, as in 0xFC08.
    const struct {
        uint32_t bits;
        int32_t index;
    } cases[] = {{0x200, 0}, {0x240, 0}, {0x040, 1}, {0x020, 2}, {0x090, 3}, {0x080, 4},
                 {0x100, 5}, {0x006, 6}, {0x004, 7}, {0x001, 8}, {0x008, 9}, {0xFC08, 9}};
    for (const auto& c : cases)
        EXPECT_EQ(visualWarningIndex(c.bits), c.index) << std::hex << c.bits;
}

TEST_F(VisWarnColorTest, AMaskWithoutAKnownBitIsAnInternalFailure)
{
    EXPECT_INTERNAL_FAILURE(visualWarningIndex(0));
    EXPECT_INTERNAL_FAILURE(visualWarningIndex(0x400));
    EXPECT_INTERNAL_FAILURE(getVisWarnColorForIndex(10));
    EXPECT_INTERNAL_FAILURE(getVisWarnColorForIndex(-1));
}

// Without settings every warning has its default colour.
TEST_F(VisWarnColorTest, DefaultColours)
{
    EXPECT_EQ(getVisWarnColorForWarning(512), RGB(255, 0, 0));
    EXPECT_EQ(getVisWarnColorForWarning(0x240), RGB(255, 0, 0));
    EXPECT_EQ(getVisWarnColorForWarning(0x040), RGB(200, 0, 0));
    EXPECT_EQ(getVisWarnColorForWarning(0x006), RGB(0, 255, 0));
    EXPECT_EQ(getVisWarnColorForIndex(7), RGB(0, 0, 255));
    EXPECT_EQ(getVisWarnColorForIndex(8), RGB(0, 0, 0));
    EXPECT_EQ(getVisWarnColorForIndex(9), RGB(0, 255, 255));
}

} // namespace
