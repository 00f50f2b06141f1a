#include "objs/array.h"

#include <gtest/gtest.h>

#include <vector>

#include "objs/bitarray.h"
#include "support/assert_hook.h"

namespace {

using Values = std::vector<intptr_t>;

class CountedArrays : public ::testing::Test {
    kwbtest::ThrowingFatalEnd fatalEnd_;
};

TEST_F(CountedArrays, InsertionMovesLaterElementsUp)
{
    Values a{1, 2, 3, 0};
    EXPECT_EQ(array_insertAt(9, a.data(), 1, 3), 1);
    EXPECT_EQ(a, (Values{1, 9, 2, 3}));

    Values b{1, 2, 3, 0, 0};
    EXPECT_EQ(array_insertAfter(7, b.data(), 0, 3), 0);
    EXPECT_EQ(array_insertAfter(8, b.data(), 2, 4), 3);
    EXPECT_EQ(b, (Values{7, 1, 2, 8, 3}));

    Values c{1, 2, 0};
    EXPECT_EQ(array_insertAt(5, c.data(), 2, 2), 2);
    EXPECT_EQ(c, (Values{1, 2, 5}));
    EXPECT_INTERNAL_FAILURE(array_insertAt(5, c.data(), 3, 2));
    EXPECT_INTERNAL_FAILURE(array_insertAt(5, c.data(), -1, 2));
    EXPECT_INTERNAL_FAILURE(array_insertAfter(5, c.data(), 4, 2));
}

TEST_F(CountedArrays, RemovalClosesTheGapAndClearsTheLastPosition)
{
    Values a{1, 2, 3};
    EXPECT_EQ(array_removeObjFromArray(1, a.data(), 3), 3);
    EXPECT_EQ(a, (Values{2, 3, 0}));

    Values b{1, 2, 3};
    EXPECT_INTERNAL_FAILURE(array_removeObjFromArray(4, b.data(), 3));
    EXPECT_EQ(b, (Values{1, 2, 3}));
}

TEST(BitArrays, BitZeroIsTheTopBitOfTheFirstWord)
{
    uint16_t words[3] = {};
    bitArray_Set(words, 17);
    EXPECT_EQ(words[1], 0x4000);
    bitArray_Set(words, 0);
    bitArray_Set(words, 15);
    bitArray_Set(words, 47);
    EXPECT_EQ(words[0], 0x8001);
    EXPECT_EQ(words[2], 0x0001);
    EXPECT_EQ(bitArray_Test(words, 17), 1);
    EXPECT_EQ(bitArray_Test(words, 16), 0);
    EXPECT_EQ(bitArray_Reset(words, 0), words);
    EXPECT_EQ(words[0], 0x0001);
    EXPECT_EQ(bitArray_Test(words, 0), 0);
}

} // namespace
