// The block text store: sizing of its blocks, handles that never move, and
// the counts of find-or-add.
#include "main/compare/strbuf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An initial size of 1024 gives a block of 2048 with 2036 bytes free, so 12 bytes are taken by the
// block itself. A text needs its length plus one: 2035 characters fill the block exactly, while
// 2036 need 2037 bytes and open a block of 4096.
TEST(CompareStringBuffer, BlocksAreSizedFromTheInitialSizeAndATextThatDoesNotFitStartsTheNext)
{
    const struct {
        size_t length;
        size_t blocks;
        size_t lastSize;
        size_t freeAfter;
    } cases[] = {
        {0, 1, 2048, 2035},
        {2035, 1, 2048, 0},
        {2036, 2, 4096, 4084 - 2037},
        {5000, 2, 8192, 8180 - 5001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        KComp_StringBuffer strings;
        strings.init(1024);
        EXPECT_EQ(strings.numBlocks(), 1u);
        EXPECT_EQ(strings.blockSize(0), 2048u);
        EXPECT_EQ(strings.freeBytes(), 2036u);
        const std::string text(c.length, 'x');
        EXPECT_EQ(strings.add(text), text);
        EXPECT_EQ(strings.numBlocks(), c.blocks);
        EXPECT_EQ(strings.blockSize(c.blocks - 1), c.lastSize);
        // Only the newest block counts as free space. After the text of 2036 characters that is
        // 4084 - 2037 = 2047, without the 2036 bytes left unused in the first block.
        EXPECT_EQ(strings.freeBytes(), c.freeAfter);
    }
}

// Comparing the returned pointers, not the texts, is what shows whether a copy was made or an
// earlier one found.
TEST(CompareStringBuffer, AddStoresEveryTextAndFindOrAddFindsTheFirstCopy)
{
    KComp_StringBuffer strings;
    strings.init(1024);
    const char* first = strings.add("CHPID");
    const char* second = strings.add("CHPID");
    EXPECT_NE(first, second);
    EXPECT_EQ(strings.lookup("CHPID"), first);
    EXPECT_EQ(strings.lookup("CHPI"), nullptr);
    EXPECT_EQ(strings.lookup("chpid"), nullptr);

    const char* found = strings.findOrAdd("PROC");
    EXPECT_EQ(strings.findOrAdd("PROC"), found);
    // Only findOrAdd counts. The two adds and the three lookups above, two of them without a
    // result, leave both counters alone.
    EXPECT_EQ(strings.misses(), 1u);
    EXPECT_EQ(strings.hits(), 1u);
    EXPECT_EQ(strings.findOrAdd("CHPID"), first);
    EXPECT_EQ(strings.hits(), 2u);
    // The empty text is a text too.
    const char* empty = strings.findOrAdd("");
    EXPECT_EQ(strings.findOrAdd(""), empty);
    EXPECT_STREQ(empty, "");
}

TEST(CompareStringBuffer, HandlesStayValidWhileLaterBlocksAreAddedUntilRelease)
{
    KComp_StringBuffer strings;
    strings.init(1024);
    std::vector<std::pair<const char*, std::string>> stored;
    for (int i = 0; i < 5000; ++i) {
        // The number makes every text unique, so findOrAdd on the odd rounds stores a new text as
        // add does. The 0 to 299 dashes vary the lengths so that blocks fill up unevenly.
        const std::string text = "text " + std::to_string(i) + std::string(static_cast<size_t>(i % 300), '-');
        stored.emplace_back(i % 2 == 0 ? strings.add(text) : strings.findOrAdd(text), text);
    }
    EXPECT_GT(strings.numBlocks(), 100u);
    // The texts are read back only after all 5000 are in, so a block that had moved while the
    // store grew would show here.
    for (const auto& [handle, text] : stored)
        ASSERT_EQ(handle, text);
    for (size_t i = 0; i < stored.size(); i += 7)
        ASSERT_EQ(strings.lookup(stored[i].second), stored[i].first);
    // The stored handles dangle from here on. What follows uses only the std::string copies.
    strings.release();
    EXPECT_EQ(strings.numBlocks(), 0u);
    EXPECT_EQ(strings.lookup(stored[0].second), nullptr);
}

} // namespace
