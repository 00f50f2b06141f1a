/*
 * Checks the conversion between ASCII and EBCDIC in both directions, first for single codes and
 * then for strings. The single-code functions take and return a 32-bit integer, which leaves room
 * for -1 as the answer to a code that is no byte. The string functions convert up to and including
 * the terminator and return the destination.
 */
#include "rd32w/ebcdic.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

struct Pair {
    int32_t ebcdicCode;
    int32_t asciiCode;
};

// Punctuation of code page 1047, the controls, the two moved separators and
// codes of the system's own upper half.
const Pair knownPairs[] = {
    {0x40, 0x20}, {0xC1, 0x41}, {0xAD, 0x5B}, {0xBD, 0x5D}, {0x5F, 0x5E}, {0xC0, 0x7B}, {0xD0, 0x7D},
    {0xE0, 0x5C}, {0x4F, 0x7C}, {0x5A, 0x21}, {0xA1, 0x7E}, {0x79, 0x60}, {0xF0, 0x30}, {0xA9, 0x7A},
    {0x25, 0x0A}, {0x05, 0x09}, {0x16, 0x08}, {0x27, 0x1B}, {0x07, 0x7F}, {0x37, 0x04}, {0x22, 0x1C},
    {0x35, 0x1E}, {0x1C, 0x83}, {0x1E, 0xD2}, {0x15, 0xB4}, {0x42, 0xE1}, {0x00, 0x00}, {0xFF, 0xFF},
};

TEST(Ebcdic, KnownCodesConvertBothWays)
{
    for (const Pair& p : knownPairs) {
        EXPECT_EQ(ascii(p.ebcdicCode), p.asciiCode) << std::hex << p.ebcdicCode;
        EXPECT_EQ(ebcdic(p.asciiCode), p.ebcdicCode) << std::hex << p.asciiCode;
    }
}

TEST(Ebcdic, EveryByteSurvivesARoundTrip)
{
    // Together the two checks prove that each direction maps the 256 codes one to one and undoes
    // the other.
    for (int32_t c = 0; c < 256; ++c) {
        EXPECT_EQ(ascii(ebcdic(c)), c);
        EXPECT_EQ(ebcdic(ascii(c)), c);
    }
}

TEST(Ebcdic, CodesOutsideAByteAreRefused)
{
    for (int32_t code : {-1, 256, INT_MIN, INT_MAX}) {
        EXPECT_EQ(ascii(code), -1) << code;
        EXPECT_EQ(ebcdic(code), -1) << code;
    }
}

TEST(Ebcdic, StringsConvertWithTheirTerminatorAndBack)
{
    const char text[] = "KWB [1] ~x\xE9";
    char host[sizeof text];
    // A non-zero fill, so the terminator found at the end must have been written by the
    // conversion.
    std::memset(host, 0x55, sizeof host);
    EXPECT_EQ(aestrcpy(host, text), host);
    EXPECT_EQ(static_cast<unsigned char>(host[0]), 0xD2);
    // Index 4 is the opening bracket: 0x5B becomes 0xAD, as in the table above.
    EXPECT_EQ(static_cast<unsigned char>(host[4]), 0xAD);
    EXPECT_EQ(host[sizeof text - 1], '\0');
    char back[sizeof text];
    EXPECT_EQ(eastrcpy(back, host), back);
    EXPECT_STREQ(back, text);
}

TEST(Ebcdic, StringsConvertInPlace)
{
    char text[] = "Abc{}";
    // Source and destination may be the same buffer.
    aestrcpy(text, text);
    EXPECT_STREQ(text, "\xC1\x82\x83\xC0\xD0");
    eastrcpy(text, text);
    EXPECT_STREQ(text, "Abc{}");
}

TEST(Ebcdic, EmptyStringWritesOneZeroByte)
{
    // The second byte shows that nothing is written past the terminator.
    char out[2] = {'x', 'y'};
    aestrcpy(out, "");
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(out[1], 'y');
    out[0] = 'x';
    eastrcpy(out, "");
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(out[1], 'y');
}

} // namespace
