/*
 * Checks the mapping from bytes to UTF-16 units and back, first on chosen pairs and then over all
 * 256 bytes.
 */
#include "objs/cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, TheHighBytesAreTheCodePagesAndTheUnassignedOnesTheirC1Controls)
{
    const struct {
        uint8_t byte;
        char16_t ch;
    } cases[] = {
        {0x41, u'A'},   {0x00, 0x0000}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
        {0x9D, 0x009D}, {0x9F, 0x0178}, {0x8A, 0x0160}, {0xA0, 0x00A0}, {0xFC, 0x00FC}, {0xFF, 0x00FF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1252_toUtf16(c.byte), c.ch) << int(c.byte);
        EXPECT_EQ(cp1252_fromUtf16(c.ch), c.byte) << int(c.byte);
    }
}

TEST(Cp1252, EveryByteComesBackAndACharacterWithoutAByteIsAQuestionMark)
{
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(cp1252_fromUtf16(cp1252_toUtf16(static_cast<uint8_t>(b))), b) << b;
    // Byte 0x80 maps to 0x20AC and 0x9F to 0x0178, so the characters 0x0080 and 0x009F are left
    // without a byte.
    for (char16_t ch : {char16_t{0x0080}, char16_t{0x009F}, char16_t{0x4E2D}, char16_t{0x0100}, char16_t{0xFFFF}})
        EXPECT_EQ(cp1252_fromUtf16(ch), '?') << int(ch);
}

} // namespace
