#include "objs/boundedread.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(BoundedReader, AFieldIsReadOnlyWhenItLiesWhollyInsideTheBlock)
{
    const uint8_t block[12] = {1, 0, 0, 0, 'A', 'B', ' ', ' ', 0xFF, 0xFF, 0xFF, 0x7F};
    const BoundedReader r(block, sizeof block);
    struct Case {
        uint64_t offset;
        uint64_t width;
        bool fits;
    } cases[] = {{0, 12, true},  {12, 0, true},          {9, 4, false},
                 {13, 0, false}, {1, UINT64_MAX, false}, {UINT64_MAX, 4, false}};
    for (const Case& c : cases)
        EXPECT_EQ(r.fits(c.offset, c.width), c.fits) << c.offset << "+" << c.width;

    uint32_t value = 5;
    EXPECT_TRUE(r.u32(8, &value));
    EXPECT_EQ(value, 0x7FFFFFFFu);
    value = 5;
    EXPECT_FALSE(r.u32(9, &value));
    EXPECT_EQ(value, 5u) << "left alone";
    std::string text = "kept";
    EXPECT_TRUE(r.text(4, 4, &text));
    EXPECT_EQ(text, "AB");
    text = "kept";
    EXPECT_FALSE(r.text(10, 4, &text));
    EXPECT_EQ(text, "kept");
}

} // namespace
