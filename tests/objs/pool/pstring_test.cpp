/*
 * Checks the saved strings, which live in pool slots sized by length, and the text conversions
 * declared beside them. Saving trims trailing blanks first, then picks the class from what is
 * left, and the returned record is read through string_text. Strings that a test does not delete
 * go with the pools in the fixture's TearDown.
 */
#include "objs/pstring.h"

#include <gtest/gtest.h>

#include <string>

#include "objs/op.h"
#include "objs/undo.h"
#include "support/pools_fixture.h"

namespace {

class SavedStrings : public kwbtest::PoolsTest {};

TEST_F(SavedStrings, TrailingBlanksAreCutInTheCallersBufferToo)
{
    char text[] = "ABC   ";
    tagPSTR* s = string_saveAndAdd(text);
    EXPECT_EQ(s->hdr.type, TYPE_PSTR___16);
    EXPECT_STREQ(string_text(s), "ABC");
    // Seven bytes are compared, terminator included: the three blanks have all become zero bytes,
    // not just the first. The argument must therefore be writable memory.
    EXPECT_EQ(std::string(text, sizeof text), std::string("ABC\0\0\0\0", 7));

    char blanks[] = "   ";
    tagPSTR* empty = string_saveAndAdd(blanks);
    EXPECT_EQ(empty->hdr.type, TYPE_PSTR___16);
    EXPECT_STREQ(string_text(empty), "");
}

TEST_F(SavedStrings, LengthChoosesTheClass)
{
    // The terminator counts towards the slot: 15 characters and their zero fill 16 bytes, and 16
    // characters move on to the 32-byte class.
    struct Case {
        size_t length;
        OBJTYPEID type;
    } cases[] = {
        {0, TYPE_PSTR___16},  {15, TYPE_PSTR___16}, {16, TYPE_PSTR___32},  {31, TYPE_PSTR___32},  {32, TYPE_PSTR___64},
        {63, TYPE_PSTR___64}, {64, TYPE_PSTR__128}, {127, TYPE_PSTR__128}, {128, TYPE_PSTR__256}, {255, TYPE_PSTR__256},
    };
    for (const Case& c : cases) {
        std::string text(c.length, 'k');
        // front() on an empty string is undefined, so length 0 skips it.
        if (c.length)
            text.front() = 'a';
        tagPSTR* s = string_saveAndAdd(text.data());
        EXPECT_EQ(s->hdr.type, c.type) << c.length;
        EXPECT_EQ(string_text(s), text) << c.length;
    }
}

TEST_F(SavedStrings, MoreThan255CharactersIsAnInternalFailureButBlanksDoNotCount)
{
    std::string tooLong(256, 'x');
    EXPECT_INTERNAL_FAILURE(string_saveAndAdd(tooLong.data()));
    EXPECT_EQ(op_countObjs(TYPE_PSTR__256), 0);

    // 260 characters come in, but the limit is applied after the blanks are cut, so 255 remain and
    // are accepted.
    std::string padded = std::string(255, 'y') + "     ";
    EXPECT_EQ(string_text(string_saveAndAdd(padded.data())), std::string(255, 'y'));
}

TEST_F(SavedStrings, TheCuttingHelperSavesAtMost255Characters)
{
    // 254 + 5 = 259 characters; the first 255 are kept, so of the tail only the v survives. The
    // source stays whole, unlike with string_saveAndAdd.
    const std::string typed = std::string(254, 'u') + "vwxyz";
    tagPSTR* s = string_saveAndAddCut(typed.c_str());
    EXPECT_EQ(s->hdr.type, TYPE_PSTR__256);
    EXPECT_EQ(string_text(s), std::string(254, 'u') + "v");
    EXPECT_EQ(typed.size(), 259u);

    EXPECT_STREQ(string_text(string_saveAndAddCut("ab  ")), "ab");
}

TEST_F(SavedStrings, DeleteFreesTheSlotAndClearsTheHolder)
{
    char text[] = "name";
    tagPSTR* holder = string_saveAndAdd(text);
    string_saveAndDelete(&holder);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(op_countObjs(TYPE_PSTR___16), 0);

    // The holder is null after the first delete, so a second one through it is caught. A record of
    // another type is refused as well and stays allocated.
    EXPECT_INTERNAL_FAILURE(string_saveAndDelete(&holder));
    auto* notAString = reinterpret_cast<tagPSTR*>(undo_saveNew(TYPE_VLA));
    EXPECT_INTERNAL_FAILURE(string_saveAndDelete(&notAString));
    EXPECT_EQ(op_countObjs(TYPE_VLA), 1);
}

TEST(TextConversions, Hexadecimal)
{
    // Failure is -1 from aToLong, 0xFFFFFFFF from aToUnsignedLong and 0 from convert_toInt. The
    // last two are also results of valid text, as "FFFFFFFF" shows, so a caller cannot tell them
    // apart. 12345 is too large for aToLong but not for aToUnsignedLong, and a leading space is
    // not skipped.
    struct Case {
        const char* text;
        int32_t asLong;
        uint32_t asUnsigned;
        uint16_t asInt;
    } cases[] = {
        {"1A", 26, 0x1A, 26},
        {"", -1, 0xFFFFFFFF, 0},
        {"12345", -1, 0x12345, 0},
        {"G1", -1, 0xFFFFFFFF, 0},
        {"ffff", 0xFFFF, 0xFFFF, 0xFFFF},
        {"aBc", 0xABC, 0xABC, 0xABC},
        {"FFFFFFFF", -1, 0xFFFFFFFF, 0},
        {"123456789", -1, 0xFFFFFFFF, 0},
        {"7fffffff", -1, 0x7FFFFFFF, 0},
        {" 1", -1, 0xFFFFFFFF, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(aToLong(c.text), c.asLong) << c.text;
        EXPECT_EQ(aToUnsignedLong(c.text), c.asUnsigned) << c.text;
        EXPECT_EQ(convert_toInt(c.text), c.asInt) << c.text;
    }
}

TEST(TextConversions, Base36Names)
{
    // These names are not positional base 36: 36 is "aa" rather than "10", and the length grows
    // again at 62, which gives "a10".
    struct Case {
        int32_t v;
        const char* text;
    } cases[] = {{0, "0"}, {35, "z"}, {36, "aa"}, {61, "az"}, {62, "a10"}, {72, "ba"}};
    for (const Case& c : cases) {
        char out[16];
        EXPECT_STREQ(iToBase36(c.v, out), c.text) << c.v;
    }
}

} // namespace
