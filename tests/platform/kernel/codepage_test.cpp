// The code page both ways: what a person types or pastes (UTF-8) as the
// system's single-byte texts, and those texts back as UTF-8 for the
// desktop's clipboard and a PDF's title.
#include "plat/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Converts each row twice, once leaving out what the code page lacks and once putting a question
// mark for it. A broken or foreign sequence counts as one character: the four bytes of the emoji
// give a single mark.
TEST(CodePage, Utf8BecomesTheCodePagesBytesAndWhatItLacksIsToldAndLeftOutOrReplaced)
{
    const struct {
        const char* what;
        std::string utf8;
        std::string bytes;    // the lacking left out
        std::string replaced; // the lacking as question marks
    } cases[] = {
        {"ASCII and control characters", "Raum\r\n\t3", "Raum\r\n\t3", "Raum\r\n\t3"},
        {"Latin-1 letters",
         "S\xC3\xBC"
         "d \xC3\xA9\xC3\x9F\xC3\xBF",
         "S\xFC"
         "d \xE9\xDF\xFF",
         "S\xFC"
         "d \xE9\xDF\xFF"},
        {"the euro sign and the other letters in 0x80 .. 0x9F", "\xE2\x82\xAC \xC5\xA0 \xE2\x84\xA2", "\x80 \x8A \x99",
         "\x80 \x8A \x99"},
        {"a letter outside the code page", "a\xCE\xA9z", "az", "a?z"},
        {"a code point of a C1 control", "a\xC2\x81z", "az", "a?z"},
        {"four bytes", "a\xF0\x9F\x98\x80z", "az", "a?z"},
        {"a lead byte cut short by ASCII", "a\xC3z", "az", "a?z"},
        {"a lead byte at the end", "az\xE2\x82", "az", "az?"},
        {"a lone continuation byte", "a\x80z", "az", "a?z"},
        {"an overlong form of a slash", "a\xC0\xAFz", "az", "a?z"},
        {"an overlong form of a Latin-1 letter", "a\xE0\x83\xBCz", "az", "a?z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing is lacking exactly where both expected texts agree: "az" against "a?z" means
        // that something was.
        const bool lacks = c.replaced != c.bytes;
        // Starts as the opposite of the expected answer, so a call that leaves the flag alone
        // fails the test.
        bool lacking = !lacks;
        EXPECT_EQ(plat_utf8ToCodePage(c.utf8, 0, &lacking), c.bytes);
        EXPECT_EQ(lacking, lacks);
        EXPECT_EQ(plat_utf8ToCodePage(c.utf8, '?'), c.replaced);
    }
}

TEST(CodePage, EveryDefinedByteGoesToUtf8AndBackUnchanged)
{
    std::string all;
    // Starts at 1, so NUL is not among the 255 bytes tried; the undefined ones map to 0 and are
    // passed over, which leaves 250.
    for (int b = 1; b < 256; ++b)
        if (plat_codePageToUnicode(static_cast<unsigned char>(b)) != 0)
            all += static_cast<char>(b);
    EXPECT_EQ(all.size(), 255u - 5u) << "five bytes are undefined";
    bool lacking = true;
    EXPECT_EQ(plat_utf8ToCodePage(plat_codePageToUtf8(all, false), 0, &lacking), all);
    EXPECT_FALSE(lacking);
}

TEST(CodePage, ToUtf8KeepsOrBlanksControlsAndBlanksUndefinedBytes)
{
    // Byte 0x81 is undefined and turns into a blank in both modes; 0x80 is the euro sign.
    const std::string text = "Rack\t7\r\n\x81\x80";
    EXPECT_EQ(plat_codePageToUtf8(text, false), "Rack\t7\r\n \xE2\x82\xAC");
    // Tab, CR and LF become one blank each, so three follow the 7: CR, LF and the undefined byte.
    EXPECT_EQ(plat_codePageToUtf8(text, true), "Rack 7   \xE2\x82\xAC");
}

} // namespace
