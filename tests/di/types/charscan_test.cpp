/*
 * Drives the tokenizer through files written to the temporary folder and compares the tokens it
 * hands back. The scanner keeps one open file as global state, so a test opens, reads and closes
 * in turn, and the fixture closes and deletes at the end.
 */
#include "charscan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/assert_hook.h"

namespace {

// A scanner over a file of the given bytes.
class Scan : public testing::Test {
protected:
    void open(const std::string& bytes)
    {
        // The process id keeps test processes running at once apart; a second open in one test
        // overwrites the same file.
        path_ = (std::filesystem::temp_directory_path() / ("kwbscan" + std::to_string(::getpid()))).string();
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        ASSERT_EQ(charscan_open(path_.c_str()), CHARSCAN_OK);
    }
    void TearDown() override
    {
        charscan_close();
        std::filesystem::remove(path_);
    }

    // Every token to the end, with the result of any that is not CHARSCAN_OK.
    static std::vector<std::string> tokens(int32_t size = 16)
    {
        std::vector<std::string> all;
        std::vector<char> buffer(static_cast<size_t>(size));
        for (;;) {
            const int32_t result = charscan_nextToken(buffer.data(), size);
            if (result != CHARSCAN_OK)
                return all.push_back("#" + std::to_string(result) + ":" + buffer.data()), all;
            // An empty token with CHARSCAN_OK marks the end of the file.
            if (buffer[0] == '\0')
                return all;
            all.push_back(buffer.data());
        }
    }

    std::string path_;
};

TEST_F(Scan, SplitsWordsNumbersQuotesAndSingleCharacters)
{
    // The comment runs from ! to the line end, 12AB splits after its digits, quotes stay on their
    // token, and a lone \r is a token while \r\n is not.
    open("Ab_1 = 12AB ! a comment (\r\n'MICR/OCR',\"it's\"\f[\x0e]-\r/\x80\n");
    EXPECT_EQ(tokens(), (std::vector<std::string>{"Ab_1", "=", "12", "AB", "'MICR/OCR'", ",", "\"it's\"", "[", "]", "-",
                                                  "\r", "/", "\x80"}));
}

TEST_F(Scan, HexadecimalModeHoldsForOneToken)
{
    open("1F3 FF 1F3");
    char token[16];
    charscan_expectHex();
    ASSERT_EQ(charscan_nextToken(token, sizeof token), CHARSCAN_OK);
    EXPECT_STREQ(token, "1F3");
    charscan_expectHex();
    ASSERT_EQ(charscan_nextToken(token, sizeof token), CHARSCAN_OK);
    EXPECT_STREQ(token, "FF");
    ASSERT_EQ(charscan_nextToken(token, sizeof token), CHARSCAN_OK);
    // Without a new charscan_expectHex the digits end at the F.
    EXPECT_STREQ(token, "1");
}

TEST_F(Scan, APushedBackTokenComesAgainAndBarsHexadecimalMode)
{
    kwbtest::ThrowingFatalEnd fatal;
    open("ONE TWO");
    char token[16];
    charscan_nextToken(token, sizeof token);
    charscan_pushBack(token);
    // The pushed-back token was already split by the ordinary rules; the refusal leaves it in
    // place for the next read.
    EXPECT_THROW(charscan_expectHex(), kwbtest::FatalEnd);
    EXPECT_EQ(tokens(), (std::vector<std::string>{"ONE", "TWO"}));
}

TEST_F(Scan, UnterminatedQuotesAndLongTokensFail)
{
    open("'open\nrest");
    EXPECT_EQ(tokens(), (std::vector<std::string>{"#2:'open"}));
    charscan_close();
    // The explicit length keeps the zero byte inside the string.
    open(std::string("A \0 B", 5));
    EXPECT_EQ(tokens(), (std::vector<std::string>{"A", "#2:"}));
    charscan_close();
    open("ABCDEFGH");
    // Eight characters and the terminator need nine bytes, so a buffer of 8 holds seven at most.
    EXPECT_EQ(tokens(8), (std::vector<std::string>{"#3:"}));
    charscan_close();
    open("ABCDEFG");
    EXPECT_EQ(tokens(8), (std::vector<std::string>{"ABCDEFG"}));
}

TEST_F(Scan, TheCurrentLineIsTheOneOfTheLastTokenRead)
{
    open("first\r\n\n  third line ! note\r\nfourth");
    char token[16];
    charscan_nextToken(token, sizeof token);
    charscan_nextToken(token, sizeof token);
    int32_t line = 0;
    char text[8];
    charscan_currentLine(&line, text, sizeof text);
    EXPECT_EQ(line, 3);
    // Seven characters and the terminator fill the buffer: leading blanks are kept and the rest of
    // the line is cut.
    EXPECT_STREQ(text, "  third");
    // The scanner goes on where it was.
    EXPECT_EQ(tokens(), (std::vector<std::string>{"line", "fourth"}));
}

} // namespace
