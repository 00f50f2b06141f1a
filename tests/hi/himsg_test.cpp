// The host's messages, help lines and Skelda replies against the HOM server
// stand-in, and the texts of this library's own errors.
#include "hi/himsg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "hi/hiframe.h"
#include "hi/homcall.h"
#include "hi/rhhrb.h"
#include "hi/rhver.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "standin_fixture.h"
#include "support/assert_hook.h"
#include "support/upko_builder.h"

namespace {

using kwbtest::UpkoBuilder;
using Lines = std::vector<std::string>;

// The code arrives unsigned so that callers can write it as 0x8000...., and the cast gives the
// library the signed return code it works with. Building the std::string copies the characters
// before the local buffer goes out of scope, so the result may be kept.
std::string translated(uint32_t code)
{
    char text[HI_LOCAL_ERROR_TEXT_SIZE];
    return hiops::hiTranslateLocalError(text, sizeof text, static_cast<int32_t>(code));
}

// The numbered rows of the table: the catalogue's messages and the named
// errors, each after a line break.
TEST(LocalErrorTexts, EachRowOfTheTable)
{
    kwbtest::startObjs();
    // Codes 0x80002714 and 0x80002715 are left out on purpose: their texts carry version numbers
    // and a feature name known only at run time, and a later test builds those. The last row has
    // no high bit, and 0x2724 is 10020 in decimal, which is the number its fallback text shows.
    const struct {
        uint32_t code;
        std::string text;
    } rows[] = {
        {0x80002710, "\nQAV0600E Logon (NLT session establishment) error has occurred."},
        {0x80002711, "\nQAV0601E Illegally formatted prompt information returned by NLT host."},
        {0x80002712, "\nQAV0602E NLT on host has responded with wrong language (not English)."},
        {0x80002713, "\nQAV0603E NLT on host is running under wrong operating system."},
        {0x80002716, "\nHIRC_E_CACHE_IO:\n\nError occurred while reading/writing cache data to/from PWS file."},
        {0x80002717, "\nQAV0212E Operation not allowed in Standalone Mode."},
        {0x80002718, "\nQAV0213E Operation not allowed for production PWS files."},
        {0x80002719, "\nQAV0214E This configuration is open in Read-Only mode. Updates are not allowed."},
        {0x8000271A, "\nThe level of NLT interface in use does not fully support creating a switch with an internal CU "
                     "which already exists.  However, you may create the switch without an internal control unit "
                     "and add the existing control unit to it afterward."},
        {0x8000271B, "\nHIRC_E_INCOMPATIBLE_CHPID_TYPE:\n\nAn error occurred while reading chpid types from NLT host. "
                     "Please contact Corvell technical support and refer to the above error code."},
        {HI_RC_UNEXPECTED_NUMOF_OBJECTS,
         "\nHIRC_E_UNEXPECTED_NUMOF_OBJECTS:\n\nUnexpected # of objects returned from NLT host. Please contact "
         "Corvell technical support and refer to the above error code."},
        {HI_RC_UNEXPECTED_OBJECT_ID,
         "\nHIRC_E_UNEXPECTED_OBJECT_ID:\n\nUnexpected object id returned from NLT host. Please contact Corvell "
         "technical support and refer to the above error code."},
        {HI_RC_UNEXPECTED_OUTPUT,
         "\nHIRC_E_UNEXPECTED_OUTPUT:\n\nUnexpected output returned from NLT host. Please contact Corvell "
         "technical support and refer to the above error code."},
        {0x8000271F, "\nQAV0216E Operation is not allowed for a MUA-enabled UPKO."},
        {0x80004E1F, "\nHIRC_E_INVALID_LOGICAL_LINK:\n\nCannot link or unlink local UPKO objects because no such "
                     "link possible."},
        {0x00002724, "\n(decimal) 10020: Unrecognized error code."},
    };
    for (const auto& row : rows)
        EXPECT_EQ(translated(row.code), row.text) << std::hex << row.code;
}

// The code 9999 is one below 0x2710 (10000), the low half of the table's first code, and ends in
// an internal failure, not in a text. A null buffer of size 0 fails the same way even for a code
// that has a row. A buffer that is merely short gets a cut text: 8 bytes hold the line break, the
// six characters QAV021 and the terminator.
TEST(LocalErrorTexts, ACodeOutsideTheLibrarysRangeOrAShortBufferIsHandled)
{
    kwbtest::startObjs();
    const kwbtest::ThrowingFatalEnd hook;
    char text[8];
    EXPECT_INTERNAL_FAILURE(hiops::hiTranslateLocalError(text, sizeof text, 9999));
    EXPECT_INTERNAL_FAILURE(hiops::hiTranslateLocalError(nullptr, 0, 0x80002717));
    EXPECT_STREQ(hiops::hiTranslateLocalError(text, sizeof text, 0x80002717), "\nQAV021");
}

// One message record in local form.
HomRecord message(const char* id, const char* text, const char* field, uint32_t severity = 12)
{
    const auto length = static_cast<uint32_t>(std::strlen(text));
    // The text starts at 72 and the record is rounded up to a multiple of 4: a text of 5
    // characters needs 77 bytes and gets 80. The minimum of 76 matters for an empty text, which
    // would otherwise give 72.
    HomRecord r = UpkoBuilder::record("MSI ", std::max(76u, (72 + length + 3) & ~3u));
    UpkoBuilder::text(r, 8, 8, id);
    UpkoBuilder::number(r, 16, severity);
    UpkoBuilder::text(r, 20, 8, field);
    UpkoBuilder::text(r, 40, 8, id);
    // The text is copied without a terminator, so this length is what tells where it ends.
    // refuseWith reads it back from the same offset, so the two must change together.
    UpkoBuilder::number(r, 68, length);
    std::memcpy(r.data() + 72, text, length);
    return r;
}

// One help line.
HomRecord helpLine(const std::string& text)
{
    const auto length = static_cast<uint32_t>(text.size());
    // The same rounding as in message, with the text at 20: "First line" has 10 characters, needs
    // 30 bytes and gets 32. An empty line still gets 24.
    HomRecord r = UpkoBuilder::record("MTQ ", std::max(24u, (20 + length + 3) & ~3u));
    UpkoBuilder::number(r, 16, length);
    std::memcpy(r.data() + 20, text.data(), length);
    return r;
}

class HostMessages : public hitest::StandInTest {
protected:
    void TearDown() override
    {
        // The flag is global and outlives the fixture. Without this reset, a test that stops early
        // at a failed ASSERT would leave messages hidden for the tests after it.
        setHideInternalHOMMsg(0);
        StandInTest::TearDown();
    }
    // A request that the host refuses, leaving `records` as its messages:
    // the refusal counts messages of their sizes, the message get brings them.
    void refuseWith(std::vector<HomRecord> records)
    {
        std::vector<std::string> counted;
        // Each filler string is as long as the matching record's text, taken from the length that
        // message stored at 68. The refusal therefore announces the same number and sizes of
        // messages as the message get delivers.
        for (const HomRecord& r : records)
            counted.emplace_back(le_get32(r.data() + 68), 'x');
        // Both answers are in place before the call is issued, so the messages can be fetched at
        // whatever point the library asks for them after the refusal.
        answer(HRB_QUERY, std::nullopt, {}, HOM_FAILED, counted);
        answer(HRB_MGET, std::nullopt, std::move(records));
        HOMCall call(HRB_QUERY, HRB_PCU, "HRB_QUERY", 0);
        // A refused request surfaces as a thrown uint32_t. The exception has to be caught here so
        // that the test can go on to hiGetMessages, which reports on this last request.
        EXPECT_THROW(call.issueCall(0), uint32_t);
    }
};

// All three messages have the same id, so the id alone does not decide what is hidden: the two
// that name module TXWMSHSS disappear and the one that names TXWOTHER stays. The error field
// follows another rule and comes from the third message, whose field is empty, although that
// message is not shown.
TEST_F(HostMessages, TheMessagesOfTheLastRequestWithTheInternalOnesHidden)
{
    setHideInternalHOMMsg(1);
    refuseWith({message("TXWG905", "Abend in module TXWMSHSS at offset 12", "FIELDA"),
                message("TXWG905", "Abend in module TXWOTHER", "FIELDB"),
                message("TXWG905", "Abend in module TXWMSHSS", "")});
    // The entry put in beforehand shows that the vector is replaced, not extended: one message is
    // expected afterwards, not two.
    std::vector<HOMMsg> messages{{"KEPT earlier", 'I', "", ""}};
    uint32_t reason = 99;
    ASSERT_EQ(hiops::hiGetMessages(&messages, &reason), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "TXWG905 Abend in module TXWOTHER");
    // The numeric severity 12, the default in message, comes back as the letter E.
    EXPECT_EQ(messages[0].severity, 'E');
    EXPECT_EQ(messages[0].fieldName, "FIELDB");
    EXPECT_EQ(messages[0].explanationKey, "TXWG905");
    EXPECT_STREQ(hiGetErrFieldStr(), "") << "taken from the last message, hidden or not";

    setHideInternalHOMMsg(0);
    // With hiding off, a text naming TXWMSHSS is delivered like another, and the vector again
    // holds just the messages of this request.
    refuseWith({message("TXWG905", "Abend in module TXWMSHSS", "FIELDC")});
    ASSERT_EQ(hiops::hiGetMessages(&messages, &reason), 0);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_STREQ(hiGetErrFieldStr(), "FIELDC");
}

// No request has been refused in this test, so there is nothing to fetch. That counts as success
// with an empty vector, and the old entry is dropped.
TEST_F(HostMessages, NoMessagesGiveAnEmptyVectorAndStandaloneIsAnInternalFailure)
{
    std::vector<HOMMsg> messages{{"KEPT earlier", 'I', "", ""}};
    uint32_t reason = 0;
    EXPECT_EQ(hiops::hiGetMessages(&messages, &reason), 0);
    EXPECT_TRUE(messages.empty());
    setKWBMode(KWBMODE_STANDALONE);
    EXPECT_INTERNAL_FAILURE(hiops::hiGetMessages(&messages, &reason));
    // The mode is global, so it goes back to normal before the fixture's TearDown and later tests
    // run.
    setKWBMode(KWBMODE_NORMAL);
}

// hiHelpCount starts a help query and gives its number of lines, and hiNextHelp then hands them
// out one by one. The query stays open until its last line has been read.
TEST_F(HostMessages, AHelpTextIsReadLineByLineAndThenMayBeAskedForAgain)
{
    answer(HRB_HELP, std::nullopt, {helpLine("First line"), helpLine("Second line"), helpLine(" - end -")});
    int32_t count = 0;
    ASSERT_EQ(hiops::hiHelpCount(&count, "QAV0600E"), 0);
    ASSERT_EQ(count, 3);
    // No line has been read yet, so a second query is refused as an internal failure. The three
    // lines of the first query are still delivered afterwards.
    EXPECT_INTERNAL_FAILURE(hiops::hiHelpCount(&count, "QAV0600E"));
    char line[HI_HELP_LINE_SIZE];
    Lines read;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(hiops::hiNextHelp(line), 0);
        read.push_back(line);
    }
    EXPECT_EQ(read, (Lines{"First line", "Second line", " - end -"}));
    // Reading past the last line is a caller's error and not an end signal, so a loop has to be
    // bounded by the count.
    EXPECT_INTERNAL_FAILURE(hiops::hiNextHelp(line));
    answer(HRB_HELP, std::nullopt, {});
    EXPECT_EQ(hiops::hiHelpCount(&count, "QAV0601E"), 0);
    EXPECT_EQ(count, 0);
}

// On success the help lines are added behind what the vector already holds. On failure the vector
// is emptied, including entries the caller had put there. A line of 300 characters comes back as
// its first 255.
TEST_F(HostMessages, TheDetailsOfAMessageAreItsHelpLinesAtMost255CharactersEach)
{
    const std::string longLine(300, 'x');
    answer(HRB_HELP, std::nullopt, {helpLine("Explanation"), helpLine(longLine)});
    HOMMsg shown{"QAV0600E Logon error", 'E', "", "QAV0600E"};
    Lines lines{"left over"};
    ASSERT_EQ(hiGetMessageDetails(shown, &lines), 0);
    EXPECT_EQ(lines, (Lines{"left over", "Explanation", std::string(255, 'x')}));
    const HomLoggedRequest& sent = server().requests().back();
    EXPECT_EQ(sent.function, static_cast<uint32_t>(HRB_HELP));

    answer(HRB_HELP, std::nullopt, {}, HOM_FAILED);
    lines = {"left over"};
    EXPECT_TRUE(rh_failed(hiGetMessageDetails(shown, &lines)));
    EXPECT_TRUE(lines.empty());
    // The lines were released: a new help query may start.
    int32_t count = -1;
    answer(HRB_HELP, std::nullopt, {});
    EXPECT_EQ(hiops::hiHelpCount(&count, "QAV0600E"), 0);
}

// Just the text of each reply is returned, without the id that hiGetMessages puts in front. The
// three blanks after FIRST REPLY are removed.
TEST_F(HostMessages, ASkeldaCommandGivesItsReplyTextsTrimmed)
{
    answer(HRB_EXECUTE, std::nullopt, {message("IOO001I", "FIRST REPLY   ", ""), message("IOO002I", "SECOND", "")});
    Lines replies;
    ASSERT_EQ(hiops::hiSkeldaCommand("D SWITCH", &replies), 0);
    EXPECT_EQ(replies, (Lines{"FIRST REPLY", "SECOND"}));
    answer(HRB_EXECUTE, std::nullopt, {}, HOM_FAILED);
    // Emptied by hand first, so the last check shows only that a failed command adds nothing. It
    // does not show that the command clears old entries.
    replies.clear();
    EXPECT_TRUE(rh_failed(hiops::hiSkeldaCommand("D SWITCH", &replies)));
    EXPECT_TRUE(replies.empty());
}

TEST_F(HostMessages, TheLevelTextsCarryTheFourVersionNumbersAndTheFeature)
{
    char versions[64];
    // The expected line is built from the same getters at run time, so the test needs no change
    // when a version number does. The host's pair comes first, then the library's own.
    std::snprintf(versions, sizeof versions, "Internal description code: C%d-%d R%d-%d", rhGetHOMMajorVersion(),
                  rhGetHOMMinorVersion(), rhGetOurMajorVersion(), rhGetOurMinorVersion());
    const std::string level = translated(0x80002714);
    EXPECT_EQ(level.rfind("\nQAV0604E An incompatible level of NLT", 0), 0u);
    EXPECT_NE(level.find(std::string("\n\n") + versions), std::string::npos);
    const std::string feature = translated(0x80002715);
    // The name may be null when no feature has been refused so far, and a std::string must not be
    // built from a null pointer. The text is then expected to have empty quotes.
    const std::string name = rhLastUnsupportedFeatureName() ? rhLastUnsupportedFeatureName() : "";
    EXPECT_EQ(feature.rfind("\nQAV0606E Feature: \"" + name + "\" not supported", 0), 0u);
    EXPECT_NE(feature.find(versions), std::string::npos);
}

TEST(LocalErrorTexts, WithoutASessionTheHostsLevelReadsZero)
{
    kwbtest::startObjs();
    char versions[64];
    std::snprintf(versions, sizeof versions, "Internal description code: C0-0 R%d-%d", rhGetOurMajorVersion(),
                  rhGetOurMinorVersion());
    EXPECT_NE(translated(0x80002714).find(versions), std::string::npos);
}

} // namespace
