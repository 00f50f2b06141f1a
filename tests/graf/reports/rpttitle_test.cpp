// The title page and the contents on a print job of the A4 test printer,
// read back from the spool.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graf/reportoptions.h"
#include "graf/rptdriver.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "report_fixture.h"

namespace {

using kwbtest::ReportJob;
using kwbtest::SpoolJob;
using kwbtest::SpoolPage;
using kwbtest::SpoolText;

// Each test starts from the same state: report options made new, settings at their defaults with
// the scope at all, and standalone mode. Settings, options, UPKO name, configuration file data and
// mode are shared by the whole process, so TearDown puts back or empties each of them, also those
// that only some tests set.
class TitlePageTest : public kwbtest::ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        reportOptions_resetForTest();
        reportOptions_createForTest();
        rpt_settings() = RptSettings{};
        rpt_settings().scope = REPORT_SCOPE_ALL;
        // Standalone, a configuration without its UPKO record has no details.
        mode_ = getKWBMode();
        // The mode in force was read just before this, so that TearDown can restore it; the other
        // way round the tests after this class would run standalone.
        setKWBMode(KWBMODE_STANDALONE);
    }
    void TearDown() override
    {
        rpt_settings() = RptSettings{};
        reportOptions_resetForTest();
        fMgmt_setUPKOName("");
        fMgmt_setCFGFileData("", HFILE_ERROR, FALSE);
        setKWBMode(mode_);
        ReportTest::TearDown();
    }
    int32_t mode_ = 0;
    // The pages the section printed, after the job's own first page.
    std::vector<SpoolPage> print(bool (*section)(HDC))
    {
        // The job has to be finished before lastJob can show its pages. The checks are EXPECT and
        // not ASSERT because gtest's ASSERT macros return without a value and so do not compile in
        // a function that returns one.
        ReportJob job("A4");
        EXPECT_TRUE(job.start());
        EXPECT_TRUE(section(job.dc()));
        EXPECT_TRUE(job.finish());
        std::vector<SpoolPage> pages = lastJob().pageViews;
        pages.erase(pages.begin());
        return pages;
    }
    // Picks the texts whose left edge is exactly x, in the order they were spooled, which singles
    // out one column of the page.
    static std::vector<std::string> textsAt(const SpoolPage& page, int x)
    {
        std::vector<std::string> texts;
        for (const SpoolText& text : page.texts)
            if (text.x == x)
                texts.push_back(text.text);
        return texts;
    }
};

TEST_F(TitlePageTest, ALongTitleBreaksOnlyAtBlanks)
{
    // A word of 90 wide letters, too long to share a line with its neighbours. The title must then
    // break before and after it, which gives at least three lines, the second being this word
    // alone.
    const std::string wide(90, 'W');
    rpt_settings().title = "Configuration of the central plant " + wide + " and its satellite rooms";
    const std::vector<SpoolPage> pages = print(rpt_printTitlePage);
    ASSERT_EQ(pages.size(), 1u);
    // Nothing in the spool marks a text as title, so the title is taken to be the tallest text of
    // the page.
    int titleHeight = 0;
    for (const SpoolText& text : pages[0].texts)
        titleHeight = std::max(titleHeight, text.height);
    std::vector<std::string> lines;
    // The lines' boxes differ by the rounding of their places to twips.
    for (const SpoolText& text : pages[0].texts)
        if (text.height >= titleHeight - 1)
            lines.push_back(text.text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "Configuration of the central plant");
    EXPECT_EQ(lines[1], wide);
    std::string rejoined;
    // Joining the lines with one blank each must give the title back. A break inside a word would
    // add a blank here, and a lost or repeated word would show as well.
    for (const std::string& line : lines)
        rejoined += (rejoined.empty() ? "" : " ") + line;
    EXPECT_EQ(rejoined, rpt_settings().title);
    EXPECT_EQ(rpt_page().pageNumber, 0u);
}

TEST_F(TitlePageTest, APathOfManyFoldersBreaksAfterABackslash)
{
    // Twelve folders make a path of 278 characters: 3 for the drive, 10 times 22, 2 times 23 for
    // the folders numbered 10 and 11, and 9 for the file name.
    std::string path = "C:\\";
    for (int i = 0; i < 12; ++i)
        path += "installation-folder-" + std::to_string(i) + "\\";
    path += "plant.kwb";
    fMgmt_setCFGFileData(path.c_str(), HFILE_ERROR, FALSE);
    const std::vector<SpoolPage> pages = print(rpt_printTitlePage);
    ASSERT_EQ(pages.size(), 1u);
    const ReportPage& page = rpt_page();
    std::vector<std::string> pathLines;
    // Other values stand in the same column, so only the pieces with a backslash or the file name
    // are kept as lines of the path.
    for (const std::string& value : textsAt(pages[0], page.leftMargin + 4 * page.indent))
        if (value.find('\\') != std::string::npos || value.find("plant.kwb") != std::string::npos)
            pathLines.push_back(value);
    ASSERT_GT(pathLines.size(), 1u);
    // Every line the path starts at the value column begins after a folder.
    for (size_t i = 0; i + 1 < pathLines.size(); ++i)
        EXPECT_EQ(pathLines[i].find_last_not_of(' '), pathLines[i].rfind('\\')) << pathLines[i];
}

TEST_F(TitlePageTest, MissingUpkoDetailsPrintNotAvailable)
{
    // Only the name is set and no record is made, so location, type and description all have to
    // fall back to the substitute text.
    fMgmt_setUPKOName("SYS1.IODF01");
    const std::vector<SpoolPage> pages = print(rpt_printTitlePage);
    ASSERT_EQ(pages.size(), 1u);
    const std::string line = pages[0].textLine();
    EXPECT_NE(line.find("UPKO:|SYS1.IODF01 on -not available-"), std::string::npos) << line;
    EXPECT_NE(line.find("Type:|-not available-"), std::string::npos) << line;
    // Matched to the first word only, as the description may be split at its blank into two texts;
    // "Plant north" in the next test is searched the same way.
    EXPECT_NE(line.find("Description:|-not"), std::string::npos) << line;
}

TEST_F(TitlePageTest, StandaloneUpkoDetailsNameAValidatedWorkUpko)
{
    fMgmt_setUPKOName("SYS1.IODF01");
    objs_setUPKODetailsNeedRefreshing(0);
    // The fixture's unit creates the record.
    tagHUPKO* upko = objs_getHUPKOPtrWithCreate();
    kwbtest::PlacedModel::closeUnit();
    // The two codes print together: 'W' with 'Y' gives "Validated Work". They are written straight
    // into the record, after the unit that created it is closed.
    upko->chType = 'W';
    upko->chCode184 = 'Y';
    std::strcpy(upko->szDescription, "Plant north");
    const std::string line = print(rpt_printTitlePage).at(0).textLine();
    EXPECT_NE(line.find("Type:|Validated Work"), std::string::npos) << line;
    EXPECT_NE(line.find("Plant"), std::string::npos) << line;
    // The volume is not filled in here. A record with an empty volume must not count as missing
    // details, so the substitute text may appear nowhere on the page.
    EXPECT_EQ(line.find("-not available-"), std::string::npos) << line;
}

TEST_F(TitlePageTest, TheUpkoIsNamedOnItsLocationOnlyWhenThereIsOne)
{
    fMgmt_setUPKOName("SYS1.IODF01");
    objs_setUPKODetailsNeedRefreshing(0);
    tagHUPKO* upko = objs_getHUPKOPtrWithCreate();
    kwbtest::PlacedModel::closeUnit();
    // The expected texts run on to "Type:", which pins what follows the name: with an empty volume
    // neither " on " nor the substitute text may come between.
    const struct {
        const char* volume;
        const char* shown;
    } cases[] = {{"", "UPKO:|SYS1.IODF01|Type:"}, {"VOLA01", "UPKO:|SYS1.IODF01 on VOLA01|Type:"}};
    for (const auto& c : cases) {
        // A record of zeros behind the text, as a new record has.
        std::memset(upko->szVolume, 0, sizeof upko->szVolume);
        std::strcpy(upko->szVolume, c.volume);
        const std::string line = print(rpt_printTitlePage).at(0).textLine();
        EXPECT_NE(line.find(c.shown), std::string::npos) << line;
    }
}

TEST_F(TitlePageTest, LimitedPrintsTheListsOfTheChosenReportsOnly)
{
    ReportOptions* options = reportOptions_generationOptions();
    // Clearing notLimited switches a limit on, and limitNames holds its list. Both lists stay
    // filled for all cases, so only the choice of reports decides what is printed.
    options->notLimited[LIMIT_PROCESSORS] = false;
    options->limitNames[LIMIT_PROCESSORS] = {"P1"};
    options->notLimited[LIMIT_CONTROLLERS] = false;
    options->limitNames[LIMIT_CONTROLLERS] = {"C7"};
    rpt_settings().scope = REPORT_SCOPE_LIMITED;
    const struct {
        uint32_t reports;
        bool processors;
        bool controllers;
    } cases[] = {{RPT_BIT_STRING_REPORT, false, true}, {RPT_BIT_PROCESSOR, true, false}, {RPT_BIT_FIBER, true, true}};
    for (const auto& c : cases) {
        rpt_settings().reports = c.reports;
        const std::string line = print(rpt_printTitlePage).at(0).textLine();
        EXPECT_EQ(line.find("Processors:") != std::string::npos, c.processors) << c.reports << line;
        EXPECT_EQ(line.find("Controllers:") != std::string::npos, c.controllers) << c.reports << line;
        // The order can be compared only when both lists are there, since find answers npos for a
        // missing one.
        if (c.processors && c.controllers) {
            EXPECT_LT(line.find("Processors:"), line.find("Controllers:")) << line;
        }
    }
}

TEST_F(TitlePageTest, TheScopeIsNamedOutsideAll)
{
    // A null text stands for a scope that prints no "Limitation" section at all.
    const struct {
        int32_t scope;
        const char* text;
    } cases[] = {{REPORT_SCOPE_ALL, nullptr}, {REPORT_SCOPE_VISIBLE, "Visible"}, {REPORT_SCOPE_LIMITED, "Limited"}};
    for (const auto& c : cases) {
        rpt_settings().scope = c.scope;
        const std::string line = print(rpt_printTitlePage).at(0).textLine();
        if (!c.text) {
            EXPECT_EQ(line.find("Limitation"), std::string::npos) << line;
            continue;
        }
        EXPECT_NE(line.find(std::string("Limitation|Scope:|") + c.text), std::string::npos) << line;
    }
}

TEST_F(TitlePageTest, TheContentsWithFontsLeadersAndRomanPages)
{
    ReportPage& page = rpt_page();
    // The job is run here and not through print(), so its own first page stays in the result:
    // index 1 is the first page of contents and index 14 the fourteenth.
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    // An entry is its text, a tab and the page number. Four leading blanks make it a subentry, and
    // an entry of one blank has no number.
    page.contents = {"Processor Summary \t 1", "    PROC1 \t 2", " "};
    // Enough lines for 14 pages of contents.
    for (int i = 0; i < 14 * 80; ++i)
        page.contents.push_back("    line " + std::to_string(i) + " \t 3");
    ASSERT_TRUE(rpt_printContents(job.dc()));
    EXPECT_TRUE(job.finish());
    const std::vector<SpoolPage> pages = lastJob().pageViews;
    ASSERT_GE(pages.size(), 15u);
    const SpoolPage& first = pages[1];
    const SpoolText* report = first.find("Processor Summary ");
    const SpoolText* sub = first.find("    PROC1 ");
    ASSERT_TRUE(report && sub);
    EXPECT_GT(report->weight, sub->weight);
    // The page numbers stand right-aligned at one column, the leaders left
    // of them.
    const int column = page.pageWidth - 3 * page.indent;
    // The filler lines all point to page 3, so " 1" and " 2" occur once each and the count must be
    // two.
    int numbers = 0;
    int rightmostDot = -1;
    for (const SpoolText& text : first.texts) {
        if (text.text == " 2" || text.text == " 1") {
            EXPECT_EQ(text.x, column) << text.text;
            ++numbers;
        }
        // Only the leaders on the subentry's own line count. The start value of -1 makes the check
        // below fail if that line has no dots.
        if (text.text == ". " && text.y == sub->y)
            rightmostDot = std::max(rightmostDot, text.x);
    }
    EXPECT_EQ(numbers, 2);
    EXPECT_GT(rightmostDot, 0);
    EXPECT_LT(rightmostDot, column);
    EXPECT_NE(pages[14].textLine().find("xiv"), std::string::npos) << pages[14].textLine();
}

} // namespace
