/*
 * Tests the wildcard patterns: compiling into parts, matching, freeing and refusing null
 * arguments. Compiling cuts the pattern at its wildcards into a null-terminated list of parts and
 * notes whether it starts or ends with one; matching then looks for the parts in order. A compiled
 * record belongs to the caller, who hands it to pattern_free, while pattern_matchesText does all
 * three steps itself.
 */
#include "di/pattern.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "objs/imt.h"
#include "support/assert_hook.h"
#include "support/imt_text.h"
#include "support/pools_fixture.h"

namespace {

using Patterns = kwbtest::PoolsTest;

TEST_F(Patterns, TheSelfTestReportsEveryCaseOk)
{
    imt_setlim(IMT_DEFAULT_LIMIT);
    test_patterns();
    std::vector<std::string> lines;
    for (const std::string& line : kwbtest::imtLines())
        if (line.find(" matches '") != std::string::npos)
            lines.push_back(line);
    // This stops the test before the erase below, which with fewer than 58 lines would step back
    // before the start of the vector.
    ASSERT_GE(lines.size(), 58u);
    // The last 58 lines are this run's.
    lines.erase(lines.begin(), lines.end() - 58);
    for (const std::string& line : lines)
        EXPECT_NE(line.find(": OK: '"), std::string::npos) << line;
    EXPECT_NE(lines.front().find(
                  "OK: 'nach nahe natur ursprung nagel rehe' matches 'na*he' with wildcards '*' (case sensitive): yes"),
              std::string::npos)
        << lines.front();
    EXPECT_NE(lines.back().find("OK: 'as stupid as' matches 'xsXtx' with wildcards 'x' (case insensitive): no"),
              std::string::npos)
        << lines.back();
}

TEST_F(Patterns, MatchesAsOneTable)
{
    // The third field lists the wildcard characters; others are literal. With "%#*" the $ in "a$b"
    // is plain text, so "aXXb" does not match. With "x" as the wildcard, "xsxtx" has the parts s
    // and t, found in "something" at 0 and 4.
    const struct {
        const char* text;
        const char* pattern;
        const char* wildcards;
        int32_t caseSensitive;
        int32_t expected;
    } cases[] = {
        {"", "*", "*", 1, 1},
        {"anything", "*", "*", 1, 1},
        {"", "**", "*", 1, 1},
        {"abc", "**", "*", 1, 1},
        {"a", "a*a", "*", 1, 0},
        {"aa", "a*a", "*", 1, 1},
        {"aXa", "a*a", "*", 1, 1},
        // One part anchored at both ends is the whole text.
        {"abc", "abc", "*", 1, 1},
        {"abcXabc", "abc", "*", 1, 0},
        {"abcabc", "abc", "*", 1, 0},
        {"ab", "abc", "*", 1, 0},
        // The end-anchored part does not overlap the one before it.
        {"abc", "ab*bc", "*", 1, 0},
        {"abbc", "ab*bc", "*", 1, 1},
        {"xabcx", "*abc", "*", 1, 0},
        {"", "", "*", 1, 1},
        {"a", "", "*", 1, 0},
        {"a$b", "a$b", "%#*", 1, 1},
        {"aXXb", "a%b", "%#*", 1, 1},
        {"aXXb", "a#b", "%#*", 1, 1},
        {"aXXb", "a$b", "%#*", 1, 0},
        {"something", "xsxtx", "x", 0, 1},
        {"SOMETHING", "*thing", "*", 0, 1},
        {"SOMETHING", "*thing", "*", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " ~ " + c.pattern + " / " + c.wildcards);
        PATTERN record{};
        pattern_initializeWithChars(c.pattern, c.wildcards, c.caseSensitive, &record);
        EXPECT_EQ(pattern_matches(c.text, &record), c.expected);
        pattern_free(&record);
    }
}

TEST_F(Patterns, CompilingSplitsAtEveryWildcardAndUpperCasesWithoutCase)
{
    PATTERN record{};
    // The outer stars yield no empty parts but set the two flags. The % and # cut too, while $ is
    // not in the set and stays inside "C$D".
    pattern_initializeWithChars("*a%b#c$d*", "%#*", 0, &record);
    EXPECT_EQ(record.bStartsWithWildcard, 1);
    EXPECT_EQ(record.bEndsWithWildcard, 1);
    EXPECT_STREQ(record.pszWildcards, "%#*");
    std::vector<std::string> parts;
    for (char** p = record.ppszParts; *p != nullptr; ++p)
        parts.push_back(*p);
    EXPECT_EQ(parts, (std::vector<std::string>{"A", "B", "C$D"}));
    pattern_free(&record);

    // More parts than the first room holds.
    pattern_initialize("a*b*c*d*e*f*g*h*i*j*k*l", 1, &record);
    EXPECT_EQ(record.bEndsWithWildcard, 0);
    int count = 0;
    while (record.ppszParts[count] != nullptr)
        ++count;
    EXPECT_EQ(count, 12);
    EXPECT_EQ(pattern_matches("abcdefghijkl", &record), 1);
    // No wildcard follows the last part, so the text has to end in l.
    EXPECT_EQ(pattern_matches("abcdefghijk", &record), 0);
    pattern_free(&record);
}

TEST_F(Patterns, FreeingTwiceIsAcceptedAndLeavesTheRecordZero)
{
    PATTERN record{};
    // A null wildcard string stands for the single wildcard "*".
    pattern_initializeWithChars("a*b", nullptr, 1, &record);
    EXPECT_STREQ(record.pszWildcards, "*");
    pattern_free(&record);
    // The first call leaves null pointers behind, so the second has nothing to release.
    pattern_free(&record);
    EXPECT_EQ(record.ppszParts, nullptr);
    EXPECT_EQ(record.pszWildcards, nullptr);
    EXPECT_EQ(record.bStartsWithWildcard, 0);
    EXPECT_EQ(record.bEndsWithWildcard, 0);
    EXPECT_EQ(record.bCaseSensitive, 0);
}

TEST_F(Patterns, TheOneCallFormCompilesMatchesAndFrees)
{
    EXPECT_EQ(pattern_matchesText("PROD01", "*prod*", 0), 1);
    // The lower-case "prod" is not in "PROD01" once case counts.
    EXPECT_EQ(pattern_matchesText("PROD01", "*prod*", 1), 0);
}

TEST_F(Patterns, NullArgumentsAreInternalFailures)
{
    PATTERN record{};
    EXPECT_INTERNAL_FAILURE(pattern_initialize(nullptr, 1, &record));
    EXPECT_INTERNAL_FAILURE(pattern_initialize("a", 1, nullptr));
    // A properly compiled record is needed here, so that the null text is the only thing wrong in
    // the next call.
    pattern_initialize("a", 1, &record);
    EXPECT_INTERNAL_FAILURE(pattern_matches(nullptr, &record));
    EXPECT_INTERNAL_FAILURE(pattern_matches("a", nullptr));
    pattern_free(&record);
}

} // namespace
