// The report header every report root begins with, the root pattern and the
// generator's scope, standalone on the sample's configuration.
#include <plat/clock.h>

#include <cstring>
#include <memory>

#include "di/cabinet.h"
#include "elements_fixture.h"
#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "support/assert_hook.h"
#include "support/fixed_zone.h"

namespace kwbtest {
namespace {

// 2026-05-01 14:03:00 UTC.
constexpr int64_t MAY_DAY_AFTERNOON_MS = 1777644180000;

// Pins down what the header reads besides the options: the clock, the time zone, the configuration
// file name, the UPKO name, the user field titles and the refresh flag. A test changes the options
// or the UPKO record, then compares the text of header() or a slice of it from headerPart(). These
// settings are global to the process, so TearDown puts them back before the base class takes down
// its own part.
class ReportHeaderTest : public ReportElementsTest {
protected:
    void SetUp() override
    {
        ReportElementsTest::SetUp();
        // The virtual clock is switched on first, and its wall time is then set to the moment the
        // tests expect as "2026-05-01" and "14:03:00".
        plat_useVirtualClock(0);
        plat_setVirtualWallClock(MAY_DAY_AFTERNOON_MS);
        fMgmt_setCFGFileData("C:\\plans\\sample.kwb", HFILE_ERROR, FALSE);
        fMgmt_setUPKOName("SYS1.UPKO01.WORK");
        // A zero first byte makes a title empty, so a title left by another test cannot show up in
        // the header.
        for (int32_t i = 0; i < OBJ_USER_FIELD_TITLES; ++i)
            getSZUserFieldTitle(i)[0] = '\0';
        objs_setUPKODetailsNeedRefreshing(0);
    }
    void TearDown() override
    {
        for (int32_t i = 0; i < OBJ_USER_FIELD_TITLES; ++i)
            getSZUserFieldTitle(i)[0] = '\0';
        objs_setUPKODetailsNeedRefreshing(0);
        fMgmt_setCFGFileData("", HFILE_ERROR, FALSE);
        fMgmt_setUPKOName("");
        plat_useRealClock();
        ReportElementsTest::TearDown();
    }

    // The configuration's UPKO record with the details standalone reads.
    static tagHUPKO* localUpko(char type, char validated, const char* description)
    {
        // Objects are created inside a unit of work, which closeUnit() ends. The record is created
        // only when none exists; later calls in the same test rewrite that one record, which lets
        // a loop try several types.
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        tagHUPKO* upko = op_countObjs(TYPE_HUPKO) == 0 ? objs_getHUPKOPtrWithCreate() : objs_getHUPKOPtr();
        PlacedModel::closeUnit();
        upko->chType = type;
        upko->chCode184 = validated;
        std::strcpy(upko->szDescription, description);
        return upko;
    }

    // A general box for the cabinets' list.
    static tagCABINET* spareBox()
    {
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        tagCABINET* box = generalBox_create("BOX7", "Spare box", "", 2, 1);
        PlacedModel::closeUnit();
        return box;
    }
    // Scope Limited with the kind limited to the names and objects.
    void limit(ReportLimitKind kind, std::vector<std::string> names, std::vector<tagHEADER*> objects)
    {
        // Changes one kind and leaves the others as they are, so it can be called once per kind.
        // Names and objects are separate lists: the names are what the header writes, the objects
        // serve to find a cabinet's type, and either may be shorter or empty.
        options().scope = REPORT_SCOPE_LIMITED;
        options().notLimited[kind] = false;
        options().limitNames[kind] = std::move(names);
        options().limitObjects[kind] = std::move(objects);
    }

    std::string header()
    {
        // The generator is made anew for each call, so options changed since the last call take
        // effect.
        ReportGenerator& g = remakeGenerator();
        ReportNode root("r", "");
        g.addReportHeader(&root);
        return dump(root, true);
    }
    // The header's lines from the one that begins with `from` up to, not
    // including, the one that begins with `to`.
    std::string headerPart(const std::string& from, const std::string& to)
    {
        const std::string text = header();
        // This is a plain text search whose first hit counts, so the leading blanks in `from` and
        // `to` matter: they tell a line's start from the same word inside a value.
        const size_t start = text.find(from);
        if (start == std::string::npos)
            return "(no " + from + ")";
        // When `to` is not found, npos minus start still exceeds what is left, and substr returns
        // everything to the end of the header.
        return text.substr(start, text.find(to, start) - start);
    }

    // The zone holds from before SetUp until after TearDown, so the wall time above is written as
    // 14:03 wherever the test runs.
    FixedZone utc_{"UTC0"};
};

TEST_F(ReportHeaderTest, AWholeHeaderOfAStandaloneWorkUpkoInScopeVisible)
{
    localUpko('W', 'N', "Plant of building 2");
    options().title = "Channel plan";
    options().note1 = "First note";
    // Titles are stored from index 0 but written with @index from 1, so slots 0 and 19 appear as 1
    // and 20.
    std::strcpy(getSZUserFieldTitle(0), "Owner");
    std::strcpy(getSZUserFieldTitle(19), "Room");
    std::string expected = "r\n"
                           "  title \"Channel plan\"\n"
                           "  note1 \"First note\"\n"
                           "  config-file \"C:\\plans\\sample.kwb\"\n"
                           "  upko\n"
                           "    name \"SYS1.UPKO01.WORK\"\n"
                           "    type \"Work\"\n"
                           "    description \"Plant of building 2\"\n"
                           "  date \"2026-05-01\"\n"
                           "  time \"14:03:00\"\n"
                           "  scope \"VISIBLE\"\n"
                           "  user-field-names\n"
                           "    user-field \"Owner\" @index=1\n";
    // Fields without a title are still written, with their index and no value, so the list has 20
    // entries whatever is filled in.
    for (int i = 2; i <= 19; ++i)
        expected += "    user-field @index=" + std::to_string(i) + "\n";
    expected += "    user-field \"Room\" @index=20\n";
    EXPECT_EQ(header(), expected);
}

TEST_F(ReportHeaderTest, TheRootNamesTheReportAndItsSchema)
{
    ReportNode* root = generator().createReportRoot("switch", "switch-report", "./switch.xsd");
    EXPECT_EQ(dump(*root, true), "switch-report @xmlns:xsi=http://www.w3.org/2001/XMLSchema-instance "
                                 "@xsi:noNamespaceSchemaLocation=./switch.xsd\n");
    // Creating the root also records the report's name in the generator's result.
    EXPECT_STREQ(generator().result->reportName, "switch");
    // The caller owns the returned root here and has to delete it.
    delete root;
}

TEST_F(ReportHeaderTest, TheDelimiterAndQualifierOnlyInCsvAndTheQualifierOnlyWhenNotTheDoubleQuote)
{
    struct Case {
        int32_t output;
        const char* qualifier;
        const char* root;
    };
    const Case cases[] = {
        {REPORT_OUTPUT_XML, "'", "r\n"},
        {REPORT_OUTPUT_CSV, "\"", "r @field-delimiter=;\n"},
        {REPORT_OUTPUT_CSV, "'", "r @field-delimiter=; @text-qualifier='\n"},
    };
    for (const Case& c : cases) {
        options().output = c.output;
        std::strcpy(options().fieldDelimiter, ";");
        std::strcpy(options().textQualifier, c.qualifier);
        const std::string text = header();
        // Both attributes sit on the root, so the dump's first line, newline included, is enough
        // for the comparison.
        EXPECT_EQ(text.substr(0, text.find('\n') + 1), c.root) << c.output << c.qualifier;
    }
}

TEST_F(ReportHeaderTest, EmptyNotesAreLeftOutAnEmptyTitleAndTheConfigurationFileAlwaysWritten)
{
    fMgmt_setCFGFileData("", HFILE_ERROR, FALSE);
    options().title.clear();
    EXPECT_EQ(headerPart("  title", "  upko"), "  title\n  config-file\n");
    // The notes are independent of each other: the second is written although the first is empty.
    options().note2 = "Second";
    EXPECT_EQ(headerPart("  title", "  upko"), "  title\n  note2 \"Second\"\n  config-file\n");
}

TEST_F(ReportHeaderTest, StandaloneUpkoTypesByLetterAndValidatedFlag)
{
    struct Case {
        char type;
        char validated;
        const char* text;
    };
    // The validated flag turns "Work" into "Validated Work", while 'I' stays "Empty" even with
    // 'Y'. An unknown letter still writes the element, but without a value.
    const Case cases[] = {
        {'P', 'N', "    type \"Production\"\n"},
        {'W', 'Y', "    type \"Validated Work\"\n"},
        {'W', 'N', "    type \"Work\"\n"},
        {'I', 'Y', "    type \"Empty\"\n"},
        {'X', 'Y', "    type\n"},
    };
    for (const Case& c : cases) {
        localUpko(c.type, c.validated, "");
        // The description is empty, and the slice up to the date shows that no description line
        // follows the type.
        EXPECT_EQ(headerPart("    type", "  date"), c.text) << c.type << c.validated;
    }
}

TEST_F(ReportHeaderTest, StandaloneDetailsThatNeedARefreshOrNoUpkoRecordWriteOnlyTheName)
{
    // This check has to come first, while there is no UPKO record. localUpko() then creates one,
    // and the second check shows that a pending refresh hides its details.
    EXPECT_EQ(headerPart("  upko", "  date"), "  upko\n    name \"SYS1.UPKO01.WORK\"\n");
    localUpko('P', 'N', "Production plant");
    objs_setUPKODetailsNeedRefreshing(1);
    EXPECT_EQ(headerPart("  upko", "  date"), "  upko\n    name \"SYS1.UPKO01.WORK\"\n");
}

TEST_F(ReportHeaderTest,
       TheHeaderScopeComesFromTheOptionsTheGeneratorsReadsLimitedAsAllAndLimitedWithNoKindLimitedListsNothing)
{
    // Indexed by the scope's value, so the order must follow the constants from REPORT_SCOPE_ALL
    // to REPORT_SCOPE_LIMITED.
    const char* texts[] = {"ALL", "VISIBLE", "SELECTED", "LIMITED"};
    for (int32_t scope = REPORT_SCOPE_ALL; scope <= REPORT_SCOPE_LIMITED; ++scope) {
        options().scope = scope;
        EXPECT_EQ(headerPart("  scope", "  user-field-names"),
                  std::string("  scope \"") + texts[scope] + "\"\n" +
                      (scope == REPORT_SCOPE_LIMITED ? "  limitations\n" : ""));
        // The header says "LIMITED" while the generator itself works with scope All.
        EXPECT_EQ(generator().scope, scope == REPORT_SCOPE_LIMITED ? REPORT_SCOPE_ALL : scope);
    }
    // A value outside the known scopes writes no scope line. headerPart() then puts the searched
    // text, with its two leading blanks, into the message, which gives the three blanks in "(no
    // scope)".
    options().scope = 7;
    EXPECT_EQ(headerPart("  scope", "  user-field-names"), "(no   scope)");
}

TEST_F(ReportHeaderTest, LimitationsOfTheLimitedKindsInKindOrderCabinetsTypedByTheirObject)
{
    tagCABINET* box = spareBox();
    // The kinds are limited in the reverse of the order expected below, which shows that the
    // header follows the kinds' own order. Within a kind the names keep their list order, so PROCB
    // stays before PROCA, and processors need no objects to be written.
    limit(LIMIT_CROSSBARS, {"XBAR01"}, {&plant_.crossbar->hdr});
    limit(LIMIT_CABINETS, {"BOX7", "CAB01"}, {&box->hdr, &plant_.cabinet->hdr});
    limit(LIMIT_PROCESSORS, {"PROCB", "PROCA"}, {});
    // Not limited: its names are not written.
    options().limitNames[LIMIT_SWITCHES] = {"SW61"};
    EXPECT_EQ(headerPart("  limitations", "  user-field-names"), "  limitations\n"
                                                                 "    processor \"PROCB\"\n"
                                                                 "    processor \"PROCA\"\n"
                                                                 "    general-box \"BOX7\"\n"
                                                                 "    cabinet \"CAB01\"\n"
                                                                 "    crossbar-switch \"XBAR01\"\n");
}

TEST_F(ReportHeaderTest, CabinetNamesWithoutTheirObjectsAreCabinetsAndAnInternalFailureInHouse)
{
    // Only BOX7 has its object in the list. CAB01 exists in the plant and GONE does not, yet both
    // are written as "cabinet", because the type is looked up among the listed objects.
    limit(LIMIT_CABINETS, {"BOX7", "CAB01", "GONE"}, {&spareBox()->hdr});
    EXPECT_EQ(headerPart("  limitations", "  user-field-names"), "  limitations\n"
                                                                 "    general-box \"BOX7\"\n"
                                                                 "    cabinet \"CAB01\"\n"
                                                                 "    cabinet \"GONE\"\n");
    // With the in-house flag on, the same missing objects raise an internal failure. The flag is
    // global and is cleared again for the tests that follow.
    setInHouse(1);
    EXPECT_INTERNAL_FAILURE(header());
    setInHouse(0);
}

// Online: the UPKO's details from the HOM server stand-in.
class ReportHeaderOnlineTest : public ReportHeaderTest {
protected:
    void SetUp() override
    {
        online_ = std::make_unique<StandInReports>();
        ReportHeaderTest::SetUp();
        online_->start(main_);
    }
    void TearDown() override
    {
        ReportHeaderTest::TearDown();
        online_.reset();
    }
    StandInHost& host() { return online_->host(); }

    // The next information view answers the header's UPKO with these.
    void answerDetails(char type, char validated, const char* description)
    {
        // Byte positions in the IOI record. The name takes 44 bytes from 88 and the description
        // 128 bytes from 464. Both are padded with blanks and have no terminating zero: the 16
        // characters of UPKO are followed by 28 blanks, which must not show up in the header.
        constexpr uint32_t nameAt = 88, typeAt = 8, validatedAt = 159, descriptionAt = 464;
        HomRecord r = homRecord("IOI ", RH_IOI_SIZE);
        std::memset(r.data() + nameAt, ' ', 44);
        std::memcpy(r.data() + nameAt, UPKO, std::strlen(UPKO));
        r[typeAt] = static_cast<uint8_t>(type);
        r[validatedAt] = static_cast<uint8_t>(validated);
        std::memset(r.data() + descriptionAt, ' ', 128);
        std::memcpy(r.data() + descriptionAt, description, std::strlen(description));
        host().can(HRB_IVIEW, {r});
    }

    // This must equal the name given to fMgmt_setUPKOName() in the base SetUp, as the answer
    // stands for that UPKO.
    static constexpr char UPKO[] = "SYS1.UPKO01.WORK";

private:
    std::unique_ptr<StandInReports> online_;
};

TEST_F(ReportHeaderOnlineTest, TheHostsDetailsWithTheDescriptionWhenTheHostKnowsUpkoDescriptions)
{
    answerDetails('W', 'Y', "Validated plan");
    EXPECT_EQ(headerPart("  upko", "  date"), "  upko\n"
                                              "    name \"SYS1.UPKO01.WORK\"\n"
                                              "    type \"Validated Work\"\n"
                                              "    description \"Validated plan\"\n");
}

TEST_F(ReportHeaderOnlineTest, AHostBelowTheDescriptionLevelGivesTheTypeWithoutTheDescription)
{
    answerDetails('P', 'N', "");
    // The shift binds before the or, so the version is 65536 + 7 = 65543. At this level the type
    // is still taken from the host's answer.
    objs_setCurrentHOMVersion(1 << 16 | 7);
    testing::internal::CaptureStderr();
    // The query runs inside headerPart(), so the capture has to surround this call; the captured
    // text is dropped and not checked.
    const std::string upko = headerPart("  upko", "  date");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(upko, "  upko\n    name \"SYS1.UPKO01.WORK\"\n    type \"Production\"\n");
}

TEST_F(ReportHeaderOnlineTest, AFailedDetailsQueryLeavesTypeAndDescriptionOut)
{
    host().can(HRB_IVIEW, {}, HOM_FAILED, {"CBDA999I UPKO not found"});
    testing::internal::CaptureStderr();
    const std::string upko = headerPart("  upko", "  date");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(upko, "  upko\n    name \"SYS1.UPKO01.WORK\"\n");
}

} // namespace
} // namespace kwbtest
