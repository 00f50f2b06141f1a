// The pure rules of the UPKO dialogs: completing a typed data set name, the
// work UPKO's proposal, the production naming convention, the proposed
// blocks and a listed name read within its field.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "main/upkonames.h"

namespace {

// `name` is the expected output, which for a part that is too long is the message text. A null
// stands for the one result that is built at run time, "USER1." and the longest name.
struct CompletionCase {
    const char* typed;
    bool hollo;
    UpkoNameCompletion expected;
    const char* name;
};

TEST(UpkoNamesTest, TypedNamesAreCompletedOneWay)
{
    // The limit is 45 and "USER1." takes 6, so 39 letters just fit; one more in the next line
    // makes 46.
    const std::string longest(UPKO_NAME_MAX - 6, 'A'); // with "USER1." exactly 45
    const std::string tooLong(UPKO_NAME_MAX - 5, 'A');
    // Quotes keep the qualifier away but do not lift the limit on the name between them.
    const std::string quoted46 = "'" + std::string(46, 'B') + "'";
    // On a hypervisor host a typed name consists of parts divided by blanks, each at most 8
    // characters. Runs of blanks shrink to one, and a dot divides nothing, so ZAQ.WORK01 is one
    // part of 10. Quotes switch off both the part check and the shrinking. A missing closing quote
    // is accepted.
    const CompletionCase cases[] = {
        {"'SYS1.UPKO05'", false, UpkoNameCompletion::ok, "SYS1.UPKO05"},
        {"UPKO05", false, UpkoNameCompletion::ok, "USER1.UPKO05"},
        {"  UPKO05  ", false, UpkoNameCompletion::ok, "USER1.UPKO05"},
        {"'SYS1.UPKO05", false, UpkoNameCompletion::ok, "SYS1.UPKO05"},
        {longest.c_str(), false, UpkoNameCompletion::ok, nullptr},
        {tooLong.c_str(), false, UpkoNameCompletion::tooLong, ""},
        {quoted46.c_str(), false, UpkoNameCompletion::tooLong, ""},
        {"", false, UpkoNameCompletion::empty, ""},
        {"''", false, UpkoNameCompletion::empty, ""},
        {"   ", false, UpkoNameCompletion::empty, ""},
        {"IOCDS   WORKUPKO   A", true, UpkoNameCompletion::ok, "IOCDS WORKUPKO A"},
        {"'IOCDS  X'", true, UpkoNameCompletion::ok, "IOCDS  X"},
        {"ZAQ.WORK01", true, UpkoNameCompletion::partTooLong, "filename must not be longer than 8 characters"},
        {"IOCDS WORKUPKO1 A", true, UpkoNameCompletion::partTooLong, "filetype must not be longer than 8 characters"},
        {"ZAQWORK1", true, UpkoNameCompletion::ok, "ZAQWORK1"},
        {"'ZAQ.WORK01'", true, UpkoNameCompletion::ok, "ZAQ.WORK01"},
    };
    for (const CompletionCase& c : cases) {
        // The old text must be replaced in each case, also when completion fails.
        std::string out = "stale";
        EXPECT_EQ(filedlg_completeName(c.typed, "USER1", c.hollo, &out), c.expected) << c.typed;
        const std::string expected = c.name != nullptr ? c.name : "USER1." + longest;
        EXPECT_EQ(out, expected) << c.typed;
    }
    // The 45 characters of the longest name and its two quotes.
    EXPECT_EQ(UPKO_NAME_EDIT_LIMIT, 47u);
}

TEST(UpkoNamesTest, UnquoteKeepsWhatLiesBetweenTheQuotes)
{
    EXPECT_STREQ(filedlg_unquote("'SYS1.A'"), "SYS1.A");
    EXPECT_STREQ(filedlg_unquote("'SYS1.A' rest"), "SYS1.A");
    EXPECT_STREQ(filedlg_unquote("SYS1.A"), "SYS1.A");
    const std::string huge(400, 'C');
    // The result is cut at 255 characters, however long the input is.
    EXPECT_EQ(std::strlen(filedlg_unquote(huge.c_str())), 255u);
}

TEST(UpkoNamesTest, TheWorkProposalReplacesAFinalProd)
{
    // Only a final .PROD is replaced, in either case of letters; PRODX merely begins like it, so
    // .WORK is added.
    const std::pair<const char*, const char*> cases[] = {
        {"USER1.UPKO01.PROD", "USER1.UPKO01.WORK"},
        {"USER1.UPKO01.prod", "USER1.UPKO01.WORK"},
        {"USER1.UPKO01", "USER1.UPKO01.WORK"},
        {"USER1.PRODX", "USER1.PRODX.WORK"},
        {".PROD", ".WORK"}, // shorter than six: the whole name is compared
        {"X.PROD", "X.WORK"},
    };
    for (const auto& [production, work] : cases) {
        char out[48] = {};
        filedlg_workUPKOName(out, production, sizeof out);
        EXPECT_STREQ(out, work) << production;
    }
    // Room for 7 characters and the terminator: the result is cut and still ends properly.
    char small[8] = {};
    filedlg_workUPKOName(small, "USER1.UPKO01", sizeof small);
    EXPECT_STREQ(small, "USER1.U");
}

TEST(UpkoNamesTest, ProductionNamesFollowTheConvention)
{
    // Valid is a qualifier of up to 8 characters, a dot, then UPKO and exactly two hexadecimal
    // digits, in either case of letters.
    const std::pair<const char*, bool> cases[] = {
        {"USER1.UPKO0A", true},
        {"USER1.upko9f", true},
        {"ABCDEFGH.UPKO00", true},
        {"USER1.UPKO0G", false},
        {"USER1.PROD01", false},
        {"ABCDEFGHI.UPKO00", false},
        {"USER1.UPKO0A1", false},
        {"USER1.UPKO0", false},
        {"USER1.X.UPKO0A", false},
        {"UPKO0A", false},
        {"", false},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(filedlg_checkProdUPKOName(name), valid) << name;
    EXPECT_TRUE(filedlg_isHexDigit('a'));
    EXPECT_TRUE(filedlg_isHexDigit('F'));
    EXPECT_FALSE(filedlg_isHexDigit('g'));
}

TEST(UpkoNamesTest, TheCreationProposesBlocks)
{
    // A copy takes the source's blocks but not fewer than 16; without a source the proposal is
    // 1024.
    EXPECT_EQ(filedlg_proposedBlocks(true, 10), 16);
    EXPECT_EQ(filedlg_proposedBlocks(true, 500), 500);
    EXPECT_EQ(filedlg_proposedBlocks(false, 0), 1024);
}

TEST(UpkoNamesTest, AListedNameStopsAtTheEndOfItsField)
{
    // The name's field is filled to its last byte and the next one with X, so reading past the end
    // would show up as an X in the result.
    LHIOI record = {};
    std::memset(record.szUpkoName, 'N', sizeof record.szUpkoName);
    std::memset(record.szField45, 'X', sizeof record.szField45);
    EXPECT_EQ(filedlg_listedUPKOName(record), std::string(sizeof record.szUpkoName, 'N'));
    // The N's behind the terminator remain, so the name has to stop at the terminator, before the
    // field ends.
    std::strcpy(record.szUpkoName, "USER1.UPKO01");
    EXPECT_EQ(filedlg_listedUPKOName(record), "USER1.UPKO01");
}

} // namespace
