/*
 * Checks the string comparison, copying and letter-case calls. One list of texts in collation
 * order drives the pairwise checks: lstrcmp is held against the positions in it, and lstrcmpi is
 * then held against lstrcmp. Smaller tables add what the list lacks, such as null texts and long
 * common beginnings.
 */
#include "plat/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

int sign(int v)
{
    // Gives exactly -1, 0 or 1; for -5 it is 0 - 1 = -1.
    return (v > 0) - (v < 0);
}

// In collation order: each text sorts before every one after it.
const std::vector<const char*> sorted = {
    "",  "\x01", " ",   "!",  "-",  "[",  "_",  "~",  "0",   "09", "1", "9", "a",
    "A", "a b",  "a-b", "a0", "ab", "aB", "Ab", "AB", "abc", "b",  "z", "Z", "\xe9",
};

TEST(Collation, LstrcmpGivesOneTotalOrder)
{
    // Each pair is tried in both directions and each text against itself. "a" is at index 12 and
    // "A" at 13, so lstrcmp("a", "A") must be -1 and the reverse 1. The exact values are required,
    // not just the sign.
    for (size_t i = 0; i < sorted.size(); ++i)
        for (size_t j = 0; j < sorted.size(); ++j) {
            int expected = i < j ? -1 : i > j ? 1 : 0;
            EXPECT_EQ(lstrcmp(sorted[i], sorted[j]), expected) << '"' << sorted[i] << "\" vs \"" << sorted[j] << '"';
            EXPECT_EQ(lstrcmpA(sorted[i], sorted[j]), expected);
        }
}

TEST(Collation, LstrcmpiIgnoresOnlyLetterCase)
{
    // A null text compares as an empty one. The bytes \xe9 and \xc9 differ only by case in
    // Latin-1, yet they stay unequal because only ASCII letters are folded.
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"abc", "ABC", 0},  {"Plan.KWB", "plan.kwb", 0}, {"a", "B", -1},
        {"B", "a", 1},      {"abc", "ABCD", -1},         {"_", "a", -1},
        {"9", "a", -1},     {"\xe9", "\xc9", 1},         {nullptr, "", 0},
        {nullptr, "a", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lstrcmpi(c.a, c.b), c.expected) << (c.a ? c.a : "null") << " vs " << c.b;
    // Texts that differ beyond case keep lstrcmp's order.
    for (size_t i = 0; i < sorted.size(); ++i)
        for (size_t j = 0; j < sorted.size(); ++j)
            if (lstrcmpi(sorted[i], sorted[j]) != 0) {
                // Pairs such as "ab" and "AB" are left out by the condition, since lstrcmp still
                // puts them in an order.
                EXPECT_EQ(lstrcmpi(sorted[i], sorted[j]), sign(lstrcmp(sorted[i], sorted[j])));
            }
}

// The texts of a long sorted list share much of their start.
TEST(Collation, TextsSharingALongStartCompareByWhatFollows)
{
    // Case decides only when nothing else differs. "Reading 10 Ab" sorts before "reading 10 aC"
    // because b comes before c, although a capital R alone would place it after.
    struct Case {
        const char* a;
        const char* b;
        int exact;
        int ignoringCase;
    } cases[] = {
        {"Reading 10 ab", "Reading 10 ab", 0, 0},    {"Reading 10 ab", "Reading 10 aB", -1, 0},
        {"Reading 10 Ab", "reading 10 aC", -1, -1},  {"Reading 10 AC", "reading 10 ab", 1, 1},
        {"Reading 10 AB", "Reading 10 Ab ", -1, -1}, {"Reading 10 ab", "Reading 10 ab!", -1, -1},
        {"\xe9 row 12 a", "\xe9 row 12 A", -1, 0},   {"Reading 10 a9", "Reading 10 a_", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lstrcmp(c.a, c.b), c.exact) << c.a << " vs " << c.b;
        EXPECT_EQ(lstrcmp(c.b, c.a), -c.exact) << c.b << " vs " << c.a;
        EXPECT_EQ(lstrcmpi(c.a, c.b), c.ignoringCase) << c.a << " vs " << c.b;
    }
}

TEST(StringCalls, CopyAppendAndLength)
{
    char buf[16];
    std::memset(buf, '#', sizeof buf);
    // The count includes the NUL, so 5 copies four characters. Position 5 keeps its '#', as
    // nothing is written beyond the count.
    EXPECT_EQ(lstrcpyn(buf, "abcdefgh", 5), buf);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(buf[5], '#');
    lstrcpyn(buf, "xyz", 1);
    EXPECT_STREQ(buf, "");
    lstrcpyn(buf, "xyz", 0);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(lstrcpy(buf, "ab"), buf);
    EXPECT_EQ(lstrcat(buf, "cd"), buf);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(lstrlen(buf), 4);
    EXPECT_EQ(lstrlen(nullptr), 0);
    // A null source returns null and leaves the earlier text in place.
    EXPECT_EQ(lstrcpy(buf, nullptr), nullptr);
    EXPECT_STREQ(buf, "abcd");
}

TEST(StringCalls, LetterCaseIsAsciiOnly)
{
    // An array and not a pointer to a literal, because the conversions below write in place.
    char text[] = "ab1-Z\xe9";
    EXPECT_EQ(CharUpper(text), text);
    EXPECT_STREQ(text, "AB1-Z\xe9");
    CharLower(text);
    EXPECT_STREQ(text, "ab1-z\xe9");
    // CharUpper also takes a single character passed in place of the pointer and returns the
    // converted character the same way.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(CharUpper(reinterpret_cast<LPSTR>(static_cast<uintptr_t>('q')))),
              static_cast<uintptr_t>('Q'));
    EXPECT_TRUE(IsCharLower('a'));
    EXPECT_FALSE(IsCharLower('A'));
    EXPECT_FALSE(IsCharLower('\xe9'));
    const char* end = text + std::strlen(text);
    EXPECT_EQ(CharNext(text), text + 1);
    // At the terminating NUL it stays put, so a loop can't step past the end.
    EXPECT_EQ(CharNext(end), end);
}

} // namespace
