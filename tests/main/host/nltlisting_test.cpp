// A host listing as the output dialog shows it and as the index file holds
// it (written in pieces), and a listing whose count runs past its block read only as far as
// the block goes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "main/host/nltlisting.h"
#include "objs/lebytes.h"
#include "support/platform_root.h"

namespace {

// A listing block of the lines, each padded to the width with blanks.
std::vector<uint8_t> listingOf(uint32_t width, const std::vector<std::string>& lines, char asa = 'Y',
                               uint32_t count = 0)
{
    std::vector<uint8_t> block(TXTI_HEADER + width * lines.size(), ' ');
    std::memset(block.data(), 0, TXTI_HEADER);
    std::memcpy(block.data(), "TXTI", 4);
    le_put32(block.data() + 4, static_cast<uint32_t>(block.size()));
    block[9] = static_cast<uint8_t>(asa);
    le_put32(block.data() + 12, width);
    le_put32(block.data() + 16, count != 0 ? count : static_cast<uint32_t>(lines.size()));
    for (size_t k = 0; k < lines.size(); ++k)
        std::memcpy(block.data() + TXTI_HEADER + k * width, lines[k].data(), lines[k].size());
    return block;
}

const LHTXTI& asListing(const std::vector<uint8_t>& block)
{
    return *reinterpret_cast<const LHTXTI*>(block.data());
}

TEST(NltListing, DisplayedLinesLoseTheirControlCharacterAndTrailingBlanks)
{
    const struct {
        const char* what;
        std::string line;
        char asa;
        std::string shown;
    } cases[] = {
        {"control character", "1TITLE", 'Y', "TITLE"},
        {"no control character", "1TITLE", 'N', "1TITLE"},
        {"trailing blanks, tabs and zeros", std::string(" A B\t \0\0", 8), 'Y', "A B"},
        {"an inner zero as a blank", std::string(" A\0B", 4), 'Y', "A B"},
        {"an empty line", " ", 'Y', ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto block = listingOf(10, {c.line}, c.asa);
        EXPECT_EQ(nltlisting_displayText(asListing(block)), c.shown + "\r\n");
    }
}

TEST(NltListing, TheIndexFileJoinsALineThatFillsItsWidthAndHoldsEveryLineOfALongListing)
{
    kwbtest::PlatformRoot root;
    const std::string path = root.tempDir() + "/nlt-reports.xml";
    // Widths of 8: a full line and one with a single trailing blank go on
    // in the next line; the others end.
    const auto block = listingOf(8, {"<a><b>xy", "z</b>xy ", "<c/>", "</a>"});
    ASSERT_TRUE(nltrep_writeIndexFile(path.c_str(), asListing(block)));
    EXPECT_EQ(kwbtest::PlatformRoot::readFile(path), "<a><b>xyz</b>xy <c/>\r\n</a>\r\n");
    // An index longer than the pieces it is written in: each line once, in
    // order, across the pieces' ends.
    std::vector<std::string> lines;
    std::string expected;
    for (int i = 0; i < 150000; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%08d", i);
        lines.emplace_back(i % 3 == 0 ? std::string(text) + "123456789012" : text);
        expected += lines.back() + (i % 3 == 0 ? "" : "\r\n");
    }
    ASSERT_TRUE(nltrep_writeIndexFile(path.c_str(), asListing(listingOf(20, lines))));
    EXPECT_EQ(kwbtest::PlatformRoot::readFile(path), expected);
}

TEST(NltListing, ACountBeyondTheBlockReadsOnlyTheLinesItHolds)
{
    const auto block = listingOf(6, {" ONE", " TWO"}, 'Y', 1000000);
    EXPECT_EQ(nltlisting_lineCount(asListing(block)), 2u);
    EXPECT_EQ(nltlisting_displayText(asListing(block)), "ONE\r\nTWO\r\n");
    EXPECT_EQ(nltlisting_lineCount(asListing(listingOf(0, {}))), 0u);
}

} // namespace
