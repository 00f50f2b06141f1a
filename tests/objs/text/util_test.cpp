/*
 * Exercises the small text helpers with tables of inputs and expected results: character classes,
 * trimming, token splitting, hexadecimal texts and blank-padded host fields. Many helpers rewrite
 * the caller's buffer, so those tests copy each literal into a local array first. The helpers
 * differ in which characters count as blank and in whether a text that is too long is cut or is an
 * internal failure, and the rows are chosen to show these differences.
 */
#include "objs/util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "objs/kwbctype.h"
#include "support/assert_hook.h"

namespace {

TEST(CharacterClasses, HoldOnlyForTheAsciiCodesOfTheClass)
{
    struct Case {
        const char* name;
        bool (*test)(int);
        const char* members;
    } cases[] = {
        {"digit", kwb_isdigit, "0123456789"},
        {"upper", kwb_isupper, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"lower", kwb_islower, "abcdefghijklmnopqrstuvwxyz"},
        {"xdigit", kwb_isxdigit, "0123456789ABCDEFabcdef"},
        {"space", kwb_isspace, " \t\n\v\f\r"},
        {"punct", kwb_ispunct, "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
    };
    for (const Case& c : cases)
        for (int code = -1; code < 256; ++code) {
            // Code 0 has to be excluded by hand, because strchr finds the terminator of the member
            // list when asked for 0. Codes from 128 up belong to no class, whatever the locale
            // says.
            bool member = code > 0 && code < 128 && std::strchr(c.members, code);
            EXPECT_EQ(c.test(code), member) << c.name << " of " << code;
        }
    EXPECT_FALSE(kwb_isprint(127));
    EXPECT_FALSE(kwb_isprint(160));
    EXPECT_TRUE(kwb_isprint(' '));
    EXPECT_TRUE(kwb_iscntrl(0));
    EXPECT_TRUE(kwb_iscntrl(127));
    EXPECT_FALSE(kwb_iscntrl(128));
    EXPECT_TRUE(kwb_isalnum('7') && kwb_isalnum('q') && !kwb_isalnum('_'));
}

TEST(Trimming, InPlaceForms)
{
    // The rows separate the trimmers: util_trimLeadWS takes blanks and tabs but stops at a
    // newline, and tb_strip takes blanks only. util_trimTrail0 works only behind a decimal point:
    // "12.500" becomes "12.5", "12.000" loses its point too, and "1200" stays. It returns a
    // pointer, so a lambda fits it to the void signature.
    struct Case {
        void (*trimmer)(LPSTR);
        const char* text;
        const char* result;
    } cases[] = {
        {util_trimLeadWS, " \t a b ", "a b "},
        {util_trimLeadWS, "\n x", "\n x"},
        {util_trimTrailWS, " a b \t ", " a b"},
        {util_trimTrailWS, " \t", ""},
        {[](LPSTR t) { tb_strip(t); }, "ab \t  ", "ab \t"},
        {[](LPSTR t) { util_trimTrail0(t); }, "12.500", "12.5"},
        {[](LPSTR t) { util_trimTrail0(t); }, "12.000", "12"},
        {[](LPSTR t) { util_trimTrail0(t); }, "1200", "1200"},
        {[](LPSTR t) { util_trimTrail0(t); }, "0.0", "0"},
        {[](LPSTR t) { util_trimTrail0(t); }, "100.00", "100"},
    };
    for (const Case& c : cases) {
        char text[32];
        std::strcpy(text, c.text);
        c.trimmer(text);
        EXPECT_STREQ(text, c.result) << '"' << c.text << '"';
    }
}

TEST(Trimming, TrailingZerosReturnTheEnd)
{
    char text[] = "12.500";
    // The result points at the new terminator, here after the four characters of "12.5".
    EXPECT_EQ(util_trimTrail0(text), text + 4);
}

TEST(Trimming, StandardStringForms)
{
    // Unlike the in-place forms, these also take line ends, vertical tabs and form feeds.
    EXPECT_EQ(trimLeading("\r\n\v a b \t"), "a b \t");
    EXPECT_EQ(trimTrailing("\r\n a b \f\v"), "\r\n a b");
    EXPECT_EQ(trim(" \t\r\n "), "");
    EXPECT_EQ(trim("\tx y\n"), "x y");
}

TEST(Tokens, EndTheTextAtTheDelimiter)
{
    struct Case {
        const char* text;
        const char* delimiter;
        const char* head;
        const char* rest; // null: no delimiter
    } cases[] = {
        {"a,b", ",", "a", "b"}, {"abc", ",", "abc", nullptr}, {"keyANDvalue", "and", "key", "NDvalue"},
        {"a,", ",", "a", ""},   {"abc", "", "abc", nullptr},
    };
    for (const Case& c : cases) {
        char text[32];
        std::strcpy(text, c.text);
        // Only the first character of the delimiter counts, and case is ignored: "and" splits
        // "keyANDvalue" at the A and skips just that character, leaving "NDvalue". A delimiter at
        // the end gives an empty rest, which is different from the null returned when nothing
        // matches.
        LPSTR rest = get_nextToken(text, c.delimiter);
        EXPECT_STREQ(text, c.head) << c.text;
        if (c.rest)
            EXPECT_STREQ(rest, c.rest) << c.text;
        else
            EXPECT_EQ(rest, nullptr) << c.text;
    }
    EXPECT_EQ(get_nextToken(nullptr, ","), nullptr);
}

TEST(Texts, AbbreviationsLowerCaseAndTypeModel)
{
    char out[8];
    // The last two characters are taken and then cut to the buffer: "XYZ" gives "YZ", and a size
    // of 2 leaves room for "Y" and the null.
    util_setDefaultAbbrev(out, "CONTROLLER", sizeof out);
    EXPECT_STREQ(out, "ER");
    util_setDefaultAbbrev(out, "AB", sizeof out);
    EXPECT_STREQ(out, "AB");
    util_setDefaultAbbrev(out, "XYZ", 2);
    EXPECT_STREQ(out, "Y");

    EXPECT_TRUE(util_hasLowerCase("ABc"));
    // The byte E9 is a lower-case letter in some code pages but does not count, as only ASCII
    // letters do.
    EXPECT_FALSE(util_hasLowerCase("AB1\xe9"));

    char typeModel[32];
    EXPECT_EQ(makeTypeModelString(typeModel, "3990", "6"), 6);
    EXPECT_STREQ(typeModel, "3990-6");
    // The dash appears only when there is a model; the returned length is that of the finished
    // text.
    EXPECT_EQ(makeTypeModelString(typeModel, "3990", ""), 4);
    EXPECT_STREQ(typeModel, "3990");
}

class HexTest : public ::testing::Test {
    kwbtest::ThrowingFatalEnd fatalEnd_;
};

TEST_F(HexTest, WidthPadsAndDropsLeadingZeros)
{
    struct Case {
        const char* text;
        int32_t width;
        const char* result;
    } cases[] = {
        {"1a", 4, "001A"}, {"0001A", 4, "001A"}, {"12345", 4, "12345"}, {"", 4, ""}, {"000", 1, "0"}, {"ff", 2, "FF"},
    };
    for (const Case& c : cases) {
        char text[16];
        std::strcpy(text, c.text);
        // Only zeros are dropped to reach the width, so "12345" stays five digits long at width 4.
        // An empty text is not padded, and "000" at width 1 keeps one zero.
        util_setHexWidth(text, c.width);
        EXPECT_STREQ(text, c.result) << c.text << " width " << c.width;
    }
    char text[8] = "1";
    EXPECT_INTERNAL_FAILURE(util_setHexWidth(text, 0));
}

TEST_F(HexTest, StrHexShowsTextAndBytes)
{
    char out[64];
    EXPECT_STREQ(obuStrHex(out, "AB\x01", 3), "\"AB.\" = X'41 42 01'");
    EXPECT_STREQ(obuStrHex(out, "", 0), "\"\" = X''");
    const unsigned char high[] = {0x7f, 0xc1, ' '};
    // Bytes that are not printable ASCII appear as dots in the quoted part, while a blank stays a
    // blank; the hex part shows each byte exactly.
    EXPECT_STREQ(obuStrHex(out, high, 3), "\".. \" = X'7F C1 20'");
}

TEST_F(HexTest, HexValues)
{
    EXPECT_TRUE(isHex("09afAF"));
    EXPECT_FALSE(isHex(""));
    EXPECT_FALSE(isHex("0x1"));
    EXPECT_EQ(getHexValue("ffffffff"), 0xffffffffu);
    EXPECT_EQ(getHexValue("0001A"), 0x1au);
    // Eight digits fill the 32-bit result, so a ninth is refused. A bad digit or an empty text
    // fails as well, so callers with doubtful input need isHex first.
    EXPECT_INTERNAL_FAILURE(getHexValue("123456789"));
    EXPECT_INTERNAL_FAILURE(getHexValue("12G"));
    EXPECT_INTERNAL_FAILURE(getHexValue(""));
}

TEST_F(HexTest, HostTextFieldsAreBlankPadded)
{
    char field[5] = "####";
    setHOMText(field, 4, "AB");
    EXPECT_EQ(std::string(field, 4), "AB  ");
    // Padding stops at the width, so the null behind the field survives.
    EXPECT_EQ(field[4], '\0');
    EXPECT_EQ(getHOMText(field, 4), "AB");
    setHOMText_trunc(field, 4, "ABCDEF");
    EXPECT_EQ(std::string(field, 4), "ABCD");
    // The plain form treats a text longer than the field as an internal failure; only the _trunc
    // form cuts it.
    EXPECT_INTERNAL_FAILURE(setHOMText(field, 4, "ABCDE"));
    EXPECT_EQ(getHOMText("A B\t \n", 6), "A B");
}

TEST_F(HexTest, AHostTextEndsAtItsFirstNul)
{
    const struct {
        const char* field;
        int32_t width;
        const char* text;
    } cases[] = {
        {"\0\0\0\0", 4, ""},
        {"VOL1\0\0\0\0", 8, "VOL1"},
        {"AB \0 \0", 6, "AB"},
        {"AB\0XY", 5, "AB"},
    };
    // The explicit width carries the embedded nulls through. The text is cut at the first null
    // before trailing blanks go: "AB \0 \0" becomes "AB " and then "AB".
    for (const auto& c : cases)
        EXPECT_EQ(getHOMText(c.field, c.width), c.text) << c.width;
}

} // namespace
