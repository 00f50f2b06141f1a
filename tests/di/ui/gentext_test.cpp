/*
 * Checks the text helpers that need no window: quoting and unquoting, trimming, wildcard filters
 * and floating point validation. Each is run over a table of inputs, most of the rows being edge
 * cases. The quoting helpers also return a position, so that a caller can go on reading or writing
 * from there, and the validators return null for a good value or else a message.
 */
#include "di/gentext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/assert_hook.h"

namespace {

TEST(GenText, QuotedTextsLoseTheirQuotesAndTheDoubledOnes)
{
    const struct {
        const char* input;
        const char* text;
        // The position lies just behind the closing quote, so in "a""b" tail it is 6, the blank.
        // Without a closing quote it is the end of the text, and without an opening one it stays
        // at 0 because nothing was read.
        size_t rest; // position of the result in the input
    } cases[] = {
        {"'it''s'", "it's", 7},
        {"\"a\"\"b\"", "a\"b", 6},
        {"\"a\"\"b\" tail", "a\"b", 6},
        {"'it''s' x", "it's", 7},
        {"'a\"b'", "a\"b", 5},
        {"'open", "open", 5},
        {"plain", "", 0},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // The old content shows that the output is emptied even when the input is not quoted.
        char out[32] = "garbage";
        LPCSTR rest = gen_cvtQuotedToString(c.input, out, sizeof out);
        EXPECT_STREQ(out, c.text);
        EXPECT_EQ(static_cast<size_t>(rest - c.input), c.rest);
    }
}

TEST(GenText, QuotingWritesAtMostTheBuffer)
{
    char out[8];
    // The buffer holds 7 letters and the zero, but reading goes on to the closing quote. The
    // caller continues at " x" and not in the middle of the text.
    EXPECT_STREQ(gen_cvtQuotedToString("'abcdefghij' x", out, sizeof out), " x");
    EXPECT_STREQ(out, "abcdefg");
    char quoted[16];
    LPSTR end = gen_cvtStringToQuoted("a\"b'c", quoted, sizeof quoted);
    EXPECT_STREQ(quoted, "\"a\"\"b'c\"");
    EXPECT_EQ(end, quoted + std::strlen(quoted));
    // With its quotes the text would need 18 characters. 15 are written, and the returned end
    // still points at the closing zero inside the buffer.
    end = gen_cvtStringToQuoted("0123456789abcdef", quoted, sizeof quoted);
    EXPECT_EQ(std::strlen(quoted), 15u);
    EXPECT_EQ(*end, '\0');
}

TEST(GenText, TrimsTouchBlanksAndZerosOnly)
{
    const struct {
        const char* input;
        const char* blanks;
        // Only zeros at the start go, so "700" stays whole, while "000" becomes empty and not "0".
        const char* zeros;
    } cases[] = {
        {"  42  ", "42", "  42  "}, {"\t42 ", "\t42", "\t42 "}, {"0070", "0070", "70"},
        {"000", "000", ""},         {"700", "700", "700"},      {"   ", "", "   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        char text[16];
        // The helpers change the text in place, so each one gets a fresh copy.
        std::strcpy(text, c.input);
        gen_trimBlanks(text);
        EXPECT_STREQ(text, c.blanks);
        std::strcpy(text, c.input);
        gen_trimLeadingZeros(text);
        EXPECT_STREQ(text, c.zeros);
    }
}

TEST(GenText, FilterMatchesAsOneTable)
{
    const struct {
        const char* text;
        const char* filter;
        int32_t expected;
    } cases[] = {
        {"ABC", "A*", 1},    {"ABC", "*C", 1},      {"ABC", "*", 1},      {"", "**", 1},     {"", "", 1},
        {"AB", "", 0},       {"abc", "ABC", 0},     {"ABC", "ABC", 1},    {"AAB", "*AB", 1}, {"ABXBC", "A*BC", 1},
        {"ABC", "AB", 0},    {"AB", "ABC", 0},      {"AB", "AB**", 1},    {"XAB", "A*", 0},  {"AXBXC", "A*B*C", 1},
        {"ACB", "A*B*C", 0}, {"ABAB", "*AB*AB", 1}, {"ABA", "*AB*AB", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " ~ " + c.filter);
        EXPECT_EQ(gen_textMatchesFilter(c.text, c.filter), c.expected);
    }
}

TEST(GenText, FloatingPointValidatorsAsOneTable)
{
    const std::string cannot = "' cannot be converted to a floating point value";
    const std::string large = "' is too large to be stored as a floating point value";
    const std::string small = "' is too small to be stored as a floating point value";
    const struct {
        const char* text;
        std::string doubleMessage; // empty: valid
        std::string floatMessage;
        double value;
    } cases[] = {
        {"0", "", "", 0},
        {"", "", "", 0},
        {"  1.5", "", "", 1.5},
        {"-2.5e3", "", "", -2500},
        {".5", "", "", 0.5},
        {"1e39", "", large, 1e39},
        {"-1e39", "", large, -1e39},
        {"1e-39", "", small, 1e-39},
        {"1e400", large, large, 0},
        {"1.5x", cannot, cannot, 0},
        {"1.5 ", cannot, cannot, 0},
        {"0x1F", cannot, cannot, 0},
        {"inf", cannot, cannot, 0},
        {"nan", cannot, cannot, 0},
        {"e5", cannot, cannot, 0},
        {"1e", cannot, cannot, 0},
        {"+", cannot, cannot, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A start value of -1 shows that a valid text, even an empty one, really writes its
        // result.
        double d = -1;
        LPCSTR message = gen_validateDouble(c.text, &d);
        if (c.doubleMessage.empty()) {
            EXPECT_EQ(message, nullptr);
            EXPECT_DOUBLE_EQ(d, c.value);
        } else {
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(std::string(message), "'" + std::string(c.text) + c.doubleMessage);
        }
        float f = -1;
        message = gen_validateFloat(c.text, &f);
        if (c.floatMessage.empty()) {
            EXPECT_EQ(message, nullptr);
            EXPECT_FLOAT_EQ(f, static_cast<float>(c.value));
        } else {
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(std::string(message), "'" + std::string(c.text) + c.floatMessage);
        }
    }
    // The result pointer may be null when only the check is wanted. The text itself may not, as
    // the next test shows.
    EXPECT_EQ(gen_validateDouble("7", nullptr), nullptr);
    EXPECT_EQ(gen_validateFloat("7", nullptr), nullptr);
}

TEST(GenText, ANullTextIsAnInternalFailure)
{
    kwbtest::ThrowingFatalEnd fatal;
    EXPECT_INTERNAL_FAILURE(gen_validateDouble(nullptr, nullptr));
    EXPECT_INTERNAL_FAILURE(gen_validateFloat(nullptr, nullptr));
}

} // namespace
