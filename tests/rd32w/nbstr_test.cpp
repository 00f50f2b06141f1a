#include "nbstr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NbstrCompareNoCase, Table)
{
    struct Case {
        const char* a;
        const char* b;
        int n;
        int sign;
    };
    const Case cases[] = {
        {"Content-Length", "content-length", 14, 0},
        {"HTTP/1.1 200", "http/1.0", 6, 0}, // equal over n
        {"abc", "abd", 3, -1},
        {"abd", "ABC", 3, 1},
        {"abc", "abd", 2, 0},
        {"ab", "ab", 10, 0},   // both end before n
        {"ab", "abc", 10, -1}, // the shorter is less
        {"abcd", "AB", 10, 1},
        {"", "", 5, 0},
        {"x", "y", 0, 0},
    };
    for (const Case& c : cases) {
        const int r = nbstr_compareNoCase(c.a, c.b, c.n);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b << " n=" << c.n;
    }
    EXPECT_EQ(nbstr_compareNoCase("a", "c", 1), 'A' - 'C');
    EXPECT_EQ(nbstr_compareNoCase("ab", "abcd", 9), -2);
}

TEST(NbstrNextWord, OnlyBlanksSeparate)
{
    char out[16];
    const char* text = "  one\ttwo three";
    const char* next = nbstr_nextWord(text, 15, out);
    EXPECT_STREQ(out, "one\ttwo");
    next = nbstr_nextWord(next, 3, out);
    EXPECT_STREQ(out, "thr");
    EXPECT_STREQ(next, "");
    EXPECT_EQ(nbstr_nextWord("   ", 3, out), nullptr);
    // A tab is part of a word here.
    EXPECT_NE(nbstr_nextWord("\t", 3, out), nullptr);
    EXPECT_STREQ(out, "\t");
}

TEST(NbstrTrimCopy, CutsBlanksAndControlsAtBothEnds)
{
    char out[16];
    const char source[] = " \t\001a b\002 \n tail";
    char* end = nbstr_trimCopy(source, 9, out);
    EXPECT_STREQ(out, "a b");
    EXPECT_EQ(end, out + 3);
    EXPECT_EQ(nbstr_trimCopy("   ", 3, out), out);
    EXPECT_STREQ(out, "");
}

TEST(NbstrNextToken, SkipsWhiteSpaceAndCuts)
{
    char out[8];
    const char* text = " \t\r\nGET /x HTTP/1.1";
    const char* next = nbstr_nextToken(text, 7, out);
    EXPECT_STREQ(out, "GET");
    EXPECT_STREQ(next, " /x HTTP/1.1");
    next = nbstr_nextToken(next, 7, out);
    EXPECT_STREQ(out, "/x");
    next = nbstr_nextToken("abcdefghij rest", 4, out);
    EXPECT_STREQ(out, "abcd");
    EXPECT_STREQ(next, " rest");
    EXPECT_STREQ(nbstr_nextToken("last", 0, nullptr), "");
    EXPECT_EQ(nbstr_nextToken(" \v\f ", 7, out), nullptr);
    EXPECT_EQ(nbstr_nextToken(nullptr, 7, out), nullptr);
}

TEST(NbstrInPlace, Table)
{
    struct Case {
        const char* name;
        std::string text;
        std::string (*apply)(char*);
        const char* expected;
    };
    const Case cases[] = {
        {"replace all", "a-b-c", [](char* t) { return std::string(nbstr_replace(t, 64, "-", "+=", 9)); }, "a+=b+=c"},
        {"replace count", "a-b-c", [](char* t) { return std::string(nbstr_replace(t, 64, "-", "+", 1)); }, "a+b-c"},
        {"replace removes", "a, b, c", [](char* t) { return std::string(nbstr_replace(t, 64, ", ", "", 9)); }, "abc"},
        {"replace below limit", "a-b-c", [](char* t) { return std::string(nbstr_replace(t, 7, "-", "++", 9)); },
         "a++b-c"},
        {"replace not found", "abc", [](char* t) { return std::string(nbstr_replace(t, 64, "x", "y", 9)); }, "abc"},
        {"replace no rescan", "aa", [](char* t) { return std::string(nbstr_replace(t, 64, "a", "aa", 9)); }, "aaaa"},
        {"strip start", "  x  ", [](char* t) { return std::string(nbstr_strip(t, ' ', 1)); }, "x  "},
        {"strip end", "  x  ", [](char* t) { return std::string(nbstr_strip(t, ' ', 2)); }, "  x"},
        {"strip both", "\"\"x\"", [](char* t) { return std::string(nbstr_strip(t, '"', 3)); }, "x"},
        {"strip all", "   ", [](char* t) { return std::string(nbstr_strip(t, ' ', 3)); }, ""},
        {"upper", "text/Xml; 1", [](char* t) { return std::string(nbstr_toUpper(t)); }, "TEXT/XML; 1"},
        {"translate", "a_b-c", [](char* t) { return std::string(nbstr_translate(t, "  ", "_-")); }, "a b c"},
        {"translate shorter set", "abc", [](char* t) { return std::string(nbstr_translate(t, "X", "abc")); }, "Xbc"},
        {"overlay tail", "abcdef", [](char* t) { return std::string(nbstr_overlayTail(t, "XY")); }, "abcdXY"},
        {"overlay shorter target", "ab", [](char* t) { return std::string(nbstr_overlayTail(t, "WXYZ")); }, "YZ"},
        {"delete range", "abcdef", [](char* t) { return std::string(nbstr_deleteRange(t, 1, 2)); }, "adef"},
        {"delete to end", "abcdef", [](char* t) { return std::string(nbstr_deleteRange(t, 4, 9)); }, "abcd"},
        {"delete past end", "abc", [](char* t) { return std::string(nbstr_deleteRange(t, 3, 1)); }, "abc"},
        {"delete negative", "abc", [](char* t) { return std::string(nbstr_deleteRange(t, -1, 1)); }, "abc"},
        {"delete nothing", "abc", [](char* t) { return std::string(nbstr_deleteRange(t, 0, 0)); }, "abc"},
        {"strip and upper", "  to out ", [](char* t) { return std::string(nbstr_stripAndUpper(t)); }, "TO OUT"},
    };
    for (const Case& c : cases) {
        std::string buffer = c.text;
        buffer.resize(64, '\0');
        EXPECT_EQ(c.apply(buffer.data()), c.expected) << c.name;
    }
}

} // namespace
