/*
 * Checks the conversion between host attribute values and their texts, which is keyed by an object
 * type and an attribute number. For a known pair, an unmatched text gives HIENUM_NOT_FOUND and an
 * unmatched value the empty text, while an unknown pair or index is an internal failure.
 */
#include "hi/hienum.h"

#include <gtest/gtest.h>

#include "hi_fixture.h"

namespace {

struct ToValue {
    uint32_t type, attribute;
    const char* text;
    uint32_t value;
};

TEST(HiEnum, TextsConvertToValuesIgnoringCase)
{
    // Whole texts are compared, so "SPANNED" is not taken for "SPAN".
    const ToValue cases[] = {
        {18, 52, "span", 4},
        {18, 52, "DED", 1},
        {22, 40, "S4", 3},
        {22, 40, "s", 2},
        {36, 48, "lpar", 2},
        {23, 112, "Print", 7},
        {23, 112, "other", 255},
        {22, 44, "3", 3},
        {18, 52, "SPANNED", HIENUM_NOT_FOUND},
        {22, 40, "", HIENUM_NOT_FOUND},
    };
    for (const ToValue& c : cases)
        EXPECT_EQ(hiEnum_stringToULong(c.type, c.attribute, c.text), c.value)
            << c.type << "/" << c.attribute << " " << c.text;
}

TEST(HiEnum, ValuesConvertToTextsAndAnUnknownValueGivesTheEmptyText)
{
    // Pair 36/48 has just the values 1 and 2, so 3 is the first without a text.
    EXPECT_STREQ(hiEnum_uLongToString(36, 48, 3), "");
    EXPECT_STREQ(hiEnum_uLongToString(36, 48, 1), "BASIC");
    EXPECT_STREQ(hiEnum_uLongToString(23, 112, 10), "Terminal printer");
    EXPECT_STREQ(hiEnum_uLongToString(18, 52, 3), "SHR");
}

TEST(HiEnum, IndexesFollowTableOrderNotNumericOrder)
{
    EXPECT_EQ(hiEnum_getValueCount(23, 112), 11u);
    // Index 2 gives 7 and the last index, 10, gives 255: an index is a position, not a value.
    EXPECT_EQ(hiEnum_getULongByIndex(23, 112, 2), 7u);
    EXPECT_STREQ(hiEnum_getStringByIndex(23, 112, 2), "Print");
    EXPECT_EQ(hiEnum_getULongByIndex(23, 112, 10), 255u);
    EXPECT_EQ(hiEnum_getValueCount(36, 48), 2u);
    EXPECT_EQ(hiEnum_getValueCount(18, 52), 4u);
    EXPECT_EQ(hiEnum_getValueCount(22, 44), 3u);
    EXPECT_EQ(hiEnum_getValueCount(22, 40), 3u);
}

class HiEnumFailures : public hitest::HiTest {};

TEST_F(HiEnumFailures, APairOutsideTheTableAndAnIndexAtTheCountAreInternalFailures)
{
    EXPECT_INTERNAL_FAILURE(hiEnum_getValueCount(18, 48));
    EXPECT_INTERNAL_FAILURE(hiEnum_stringToULong(36, 52, "LPAR"));
    EXPECT_INTERNAL_FAILURE(hiEnum_uLongToString(23, 111, 1));
    // With 11 entries the last valid index is 10.
    EXPECT_INTERNAL_FAILURE(hiEnum_getULongByIndex(23, 112, 11));
    EXPECT_INTERNAL_FAILURE(hiEnum_getStringByIndex(36, 48, 2));
}

} // namespace
