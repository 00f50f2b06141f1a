/*
 * Checks the translation between numbers and short texts for a pair of object type and attribute
 * number. Four pairs, one each for cable, connector, path and controller, are answered from
 * diEnum's own tables; a pair outside them is passed on to hiEnum. Access by index follows the
 * order of the table. The last test covers the CHPID type name, which is written into a buffer of
 * the caller.
 */
#include "di/dienum.h"

#include <gtest/gtest.h>

#include <string>

#include "hi/chpidtype.h"
#include "hi/hienum.h"
#include "objs/objhdr.h"
#include "support/assert_hook.h"

namespace {

TEST(DiEnum, TheFourTablesAnswerThemselves)
{
    EXPECT_EQ(diEnum_stringToULong(TYPE_CABLE, 30, "smj"), 10u);
    // An unknown text yields the unsigned value with all bits set, which the cast turns into -1.
    // Callers have to test for it before they use the result.
    EXPECT_EQ(static_cast<int32_t>(diEnum_stringToULong(TYPE_CABLE, 30, "XYZ")), -1);
    EXPECT_STREQ(diEnum_uLongToString(TYPE_CONNECTOR, 158, 1), "");
    EXPECT_STREQ(diEnum_uLongToString(TYPE_CONNECTOR, 158, 6538), "P->S");
    EXPECT_EQ(diEnum_getValueCount(TYPE_PATH, 48), 4u);
    EXPECT_EQ(diEnum_getValueCount(TYPE_CONTROLLER, 248), 9u);
    // Table order, not numeric order.
    EXPECT_EQ(diEnum_getULongByIndex(TYPE_CONTROLLER, 248, 7), 256u);
    EXPECT_STREQ(diEnum_getStringByIndex(TYPE_CONTROLLER, 248, 8), "Other");
}

TEST(DiEnum, TheNineCablePairsAreInverse)
{
    ASSERT_EQ(diEnum_getValueCount(TYPE_CABLE, 30), 9u);
    // Going from value to text and back works only while no value and no text occurs twice in the
    // table, so a duplicate entry would fail here.
    for (uint32_t i = 0; i < 9; ++i) {
        uint32_t value = diEnum_getULongByIndex(TYPE_CABLE, 30, i);
        const char* text = diEnum_getStringByIndex(TYPE_CABLE, 30, i);
        EXPECT_STREQ(diEnum_uLongToString(TYPE_CABLE, 30, value), text);
        EXPECT_EQ(diEnum_stringToULong(TYPE_CABLE, 30, text), value);
    }
}

TEST(DiEnum, APairOutsideTheTablesGoesToTheHostEnumerations)
{
    // The expected results are taken from hiEnum itself, so this test checks the forwarding and
    // does not depend on what the host table contains.
    EXPECT_EQ(diEnum_getValueCount(TYPE_HCHPID, 52), hiEnum_getValueCount(TYPE_HCHPID, 52));
    EXPECT_EQ(diEnum_getULongByIndex(TYPE_HCHPID, 52, 3), hiEnum_getULongByIndex(TYPE_HCHPID, 52, 3));
    EXPECT_STREQ(diEnum_getStringByIndex(TYPE_HCHPID, 52, 1), hiEnum_getStringByIndex(TYPE_HCHPID, 52, 1));
    EXPECT_STREQ(diEnum_uLongToString(TYPE_HCHPID, 52, 4), hiEnum_uLongToString(TYPE_HCHPID, 52, 4));
    EXPECT_EQ(diEnum_stringToULong(TYPE_HCHPID, 52, "shr"), hiEnum_stringToULong(TYPE_HCHPID, 52, "shr"));
}

TEST(DiEnum, AnIndexBeyondTheCountIsAnInternalFailure)
{
    // While this object exists, an internal failure arrives as a FatalEnd exception that the test
    // can catch. The path table has four entries, so index 4 is the first invalid one.
    kwbtest::ThrowingFatalEnd fatalEnd;
    EXPECT_THROW(diEnum_getULongByIndex(TYPE_PATH, 48, 4), kwbtest::FatalEnd);
}

TEST(DiEnum, ACHPIDTypeWithoutNameIsShownAsQuestionMarks)
{
    // The built-in types have to exist before a name such as "CNC" can be looked up.
    chpidTypeSet_createBuiltIn();
    char text[16];
    EXPECT_EQ(diHChpidType_uLongToString(text, sizeof text, 0xFFFF), 3);
    EXPECT_STREQ(text, "???");
    uint32_t code = chpidtype_atoul("CNC");
    ASSERT_NE(code, 0u);
    std::string name = chpidtype_ultoa(code);
    EXPECT_EQ(diHChpidType_uLongToString(text, sizeof text, code), static_cast<int32_t>(name.size()));
    EXPECT_EQ(text, name);
    // A buffer too small gets the name cut, never overrun.
    char small[2];
    // Two bytes hold one character and the terminator. The result is the length written, 1, and
    // not the length of the full name.
    EXPECT_EQ(diHChpidType_uLongToString(small, sizeof small, code), 1);
}

} // namespace
