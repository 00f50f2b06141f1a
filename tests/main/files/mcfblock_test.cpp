// The master configuration file's block: the bytes of a built header, the
// refusal of every header that does not hold what it says, and the UPKO
// name a downloaded header may carry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "main/mcfblock.h"
#include "objs/lebytes.h"

namespace {

// Builds MCF blocks in memory, then reads them back or damages them, to pin the layout that
// mcfblock_build and mcfblock_read agree on. The sample header gives each token byte a value of
// its own, so that a shifted or swapped field shows. blockOf puts this header in front of a file
// of 'c' bytes; the tests compare the result with literal offsets, read it back, or overwrite a
// length or a mark and expect a refusal. The last test needs no block: it fills the name field of
// a header directly and has mcfblock_upkoName extract it.
McfBlockHeader sampleHeader()
{
    McfBlockHeader h = {};
    std::memcpy(h.upkoText, "0123456789", sizeof h.upkoText);
    h.upkoValue = 0x01020304;
    for (uint8_t i = 0; i < 16; ++i)
        h.upkoToken[i] = static_cast<uint8_t>(0xA0 + i);
    for (uint8_t i = 0; i < MCFBLOCK_TOKEN_SIZE; ++i) {
        h.mcfToken[i] = static_cast<uint8_t>(0x10 + i);
        h.previousToken[i] = static_cast<uint8_t>(0x30 + i);
    }
    return h;
}

// A block of a configuration of `size` bytes 'c'.
std::vector<uint8_t> blockOf(uint32_t size)
{
    std::vector<uint8_t> block(MCFBLOCK_FILE_OFFSET + size, 'c');
    mcfblock_build(block.data(), sampleHeader(), size);
    return block;
}

TEST(McfBlock, TheHeaderStandsAtItsOffsetsLittleEndianAndZeroElsewhere)
{
    const std::vector<uint8_t> block = blockOf(5);
    const uint8_t* b = block.data();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b), 4), "MCFI");
    EXPECT_EQ(le_get32(b + 4), 256u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 8), 10), "0123456789");
    EXPECT_EQ(b[20], 0x04) << "low byte first";
    EXPECT_EQ(le_get32(b + 20), 0x01020304u);
    EXPECT_EQ(b[24], 0xA0);
    EXPECT_EQ(b[39], 0xAF);
    // The MCF token takes the 18 bytes from 40 to 57, ending in 0x10 + 17 = 0x21; the previous
    // token takes 144 to 161, ending in 0x30 + 17 = 0x41.
    EXPECT_EQ(b[40], 0x10);
    EXPECT_EQ(b[57], 0x21);
    EXPECT_EQ(b[144], 0x30);
    EXPECT_EQ(b[161], 0x41);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 256), 4), "TXTI");
    // The text length counts the 32 bytes in front of the file as well: 37 for a file of 5 bytes,
    // whose own size stands at 268.
    EXPECT_EQ(le_get32(b + 260), 32u + 5);
    EXPECT_EQ(std::vector<uint8_t>(b + 264, b + 268), (std::vector<uint8_t>{'F', 0, 'Y', 0}));
    EXPECT_EQ(le_get32(b + 268), 5u);
    EXPECT_EQ(le_get32(b + 272), 1u);
    // Nothing else is written in front of the file.
    for (const auto& [from, to] : {std::pair{18, 20}, {58, 144}, {162, 256}, {276, 288}})
        for (int i = from; i < to; ++i)
            EXPECT_EQ(b[i], 0) << i;
    EXPECT_EQ(b[288], 'c') << "the file follows untouched";
}

TEST(McfBlock, AWellFormedBlockReadsBackAsItWasBuilt)
{
    const std::vector<uint8_t> block = blockOf(7);
    McfBlockHeader read = {};
    uint32_t size = 0;
    ASSERT_TRUE(mcfblock_read(block.data(), block.size(), &read, &size));
    EXPECT_EQ(size, 7u);
    const McfBlockHeader built = sampleHeader();
    EXPECT_EQ(std::memcmp(read.mcfToken, built.mcfToken, MCFBLOCK_TOKEN_SIZE), 0);
    EXPECT_EQ(std::memcmp(read.previousToken, built.previousToken, MCFBLOCK_TOKEN_SIZE), 0);
    EXPECT_EQ(std::memcmp(read.upkoToken, built.upkoToken, 16), 0);
    EXPECT_EQ(read.upkoValue, built.upkoValue);
    // An empty configuration is a block all the same; bytes behind it are
    // not part of it.
    const std::vector<uint8_t> empty = blockOf(0);
    // The text length is 32 here, the smallest that is accepted; the next test has 31 refused.
    EXPECT_TRUE(mcfblock_read(empty.data(), empty.size() + 10, &read, &size));
    EXPECT_EQ(size, 0u);
}

TEST(McfBlock, AHeaderThatDoesNotHoldWhatItSaysIsRefused)
{
    struct Case {
        const char* name;
        uint32_t offset; // where the value is put; 0 with `available` alone
        uint32_t value;
        uint64_t available; // 0: the whole block
    };
    // The rows start from a file of 10 bytes, so an undamaged block has a text length of 42 and
    // 298 bytes in all. The wrong marks differ in their first byte alone, the low byte of the
    // value: 0x4946434E is stored as "NCFI".
    const Case cases[] = {
        {"text length below 32", 260, 31, 0},
        {"text length beyond the block", 260, 32 + 11, 0},
        {"file size disagreeing with the text length", 268, 9, 0},
        {"header length other than 256", 4, 255, 0},
        {"not MCFI", 0, 0x4946434E, 0},
        {"not TXTI", 256, 0x49545855, 0},
        {"a 4 GiB size", 260, 0xFFFFFFFF, 0},
        {"truncated header", 0, 0, MCFBLOCK_FILE_OFFSET - 1},
        {"file part cut short", 0, 0, MCFBLOCK_FILE_OFFSET + 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> block = blockOf(10);
        if (c.offset != 0 || c.value != 0)
            le_put32(block.data() + c.offset, c.value);
        // The file size is made to agree with the huge text length, so that comparing the two
        // finds nothing and the bounds have to refuse the block. In 32 bits, 256 + 0xFFFFFFFF
        // would wrap to 255 and seem to fit.
        if (c.value == 0xFFFFFFFF)
            le_put32(block.data() + 268, 0xFFFFFFFF - 32);
        McfBlockHeader read = {};
        // No row has a file of 77 bytes, so a size written before the refusal would show.
        uint32_t size = 77;
        EXPECT_FALSE(mcfblock_read(block.data(), c.available != 0 ? c.available : block.size(), &read, &size));
        EXPECT_EQ(size, 77u) << "nothing is handed out";
    }
}

TEST(McfBlock, TheDownloadedUPKONameIsCutCleanedAndTrimmed)
{
    struct Case {
        const char* name;
        std::string field; // the 44 bytes at 100
        const char* expected;
    };
    // Kept outside the table because the last row holds a pointer into it.
    const std::string full(44, 'N');
    const Case cases[] = {
        {"blank-padded", "USER1.UPKO01.WORK" + std::string(27, ' '), "USER1.UPKO01.WORK"},
        {"up to the first NUL", std::string("USER1.A\0TAIL", 12) + std::string(32, 'X'), "USER1.A"},
        {"non-printable dropped", std::string("USER1.\x01\x1b[2JB\x7f\xff") + std::string(30, ' '), "USER1.[2JB"},
        {"all 44 taken", full, full.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        McfBlockHeader header = {};
        ASSERT_EQ(c.field.size(), 44u);
        std::memcpy(header.upkoName, c.field.data(), 44);
        char out[MCFBLOCK_UPKO_NAME_SIZE + 1];
        // Filled so that a missing terminator shows: when all 44 bytes are taken, the NUL has to
        // stand in the 45th.
        std::memset(out, '#', sizeof out);
        mcfblock_upkoName(header, out);
        EXPECT_STREQ(out, c.expected);
    }
}

} // namespace
