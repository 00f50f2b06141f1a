// The limitation lists of the generation options on a printed page, read
// back from the spool's text records.
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "graf/rptmain.h"
#include "report_fixture.h"

namespace {

using kwbtest::ReportJob;

// Prints the limitation lists in a print job and checks their texts, their places and the position
// that printLimitations returns. SetUp creates the option record, limit() changes it, and
// printed() runs one job and reads the page back from the spool, so a test sets its limits before
// it prints. The record has to exist for as long as options_ is used: SetUp makes it after the
// base fixture has started, and TearDown drops it before the base fixture ends.
constexpr uint32_t ALL_REPORTS =
    REPORT_BIT_PROCESSORS | REPORT_BIT_SWITCHES | REPORT_BIT_CONTROLLERS | REPORT_BIT_CABINETS | REPORT_BIT_CROSSBARS;

class ReportLimitations : public kwbtest::ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        reportOptions_createForTest();
        options_ = reportOptions_generationOptions();
    }
    void TearDown() override
    {
        reportOptions_resetForTest();
        ReportTest::TearDown();
    }
    void limit(ReportLimitKind kind, std::vector<std::string> names)
    {
        // Both fields are needed: names alone do not limit a kind while notLimited is still true.
        options_->notLimited[kind] = false;
        options_->limitNames[kind] = std::move(names);
    }
    // The printed texts of the job's first page, a line per position below
    // the start ("0: Processors: P1, P2 "), and the position after them in
    // *end.
    std::string printed(uint32_t reports, int* end = nullptr)
    {
        ReportJob job("A4");
        EXPECT_TRUE(job.start());
        int y = printLimitations(reports, 1000, job.dc());
        EXPECT_TRUE(job.finish());
        if (end)
            *end = y;
        const kwbtest::SpoolJob spooled = lastJob();
        std::string texts;
        int lineY = -1;
        // Each text gets a blank in front, so names placed as separate texts on one line show two
        // blanks after a comma. The -1 matches no printed position, which makes the first text
        // open a line.
        for (const kwbtest::SpoolText& t : spooled.pageViews.at(0).texts) {
            if (t.y != lineY)
                texts += (texts.empty() ? "" : "\n") + std::to_string(t.y - 1000) + ":";
            texts += " " + t.text;
            lineY = t.y;
        }
        return texts;
    }

    ReportOptions* options_ = nullptr;
};

TEST_F(ReportLimitations, EveryLimitedKindOfAChosenReportIsPrintedInItsOrder)
{
    limit(LIMIT_PROCESSORS, {"P1", "P2"});
    limit(LIMIT_SWITCHES, {"SW1"});
    limit(LIMIT_CONTROLLERS, {"C1"});
    limit(LIMIT_CABINETS, {"CAB1", "GB1"});
    limit(LIMIT_CROSSBARS, {"X1"});
    int end = 0;
    const std::string texts = printed(ALL_REPORTS, &end);
    const int line = rpt_page().lineHeight[RPT_FONT_BODY];
    const std::string expected[] = {"Processors: P1,  P2 ", "Switches: SW1 ", "Controllers: C1 ",
                                    "Cabinets/General Boxes: CAB1,  GB1 ", "Crossbar Switches: X1 "};
    std::string want;
    // The kinds follow each other without gaps, so line i stands i line heights below the start.
    for (size_t i = 0; i < std::size(expected); ++i)
        want += (want.empty() ? "" : "\n") + std::to_string(static_cast<int>(i) * line) + ": " + expected[i];
    EXPECT_EQ(texts, want);
    EXPECT_EQ(end, 1000 + 5 * line);
    // The label two character widths right of the margin, the names four and
    // 900 twips.
    const ReportPage& page = rpt_page();
    const std::vector<kwbtest::SpoolText> placed = lastJob().pageViews.at(0).texts;
    ASSERT_GE(placed.size(), 2u);
    EXPECT_EQ(placed[0].x, page.leftMargin + 2 * page.avgCharWidth);
    EXPECT_EQ(placed[1].x, page.leftMargin + 4 * page.avgCharWidth + 900);
}

TEST_F(ReportLimitations, AKindIsLeftOutWhenItsReportIsNotChosenItIsNotLimitedOrItsListIsEmpty)
{
    // Processors are limited but their report bit is masked out, controllers are limited to
    // nothing, and switches have a name without being limited. Cabinets alone remain, and at
    // offset 0, so a skipped kind takes no line.
    limit(LIMIT_PROCESSORS, {"P1"});
    limit(LIMIT_CONTROLLERS, {});
    options_->limitNames[LIMIT_SWITCHES] = {"SW1"}; // not limited
    limit(LIMIT_CABINETS, {"CAB1"});
    int end = 0;
    EXPECT_EQ(printed(ALL_REPORTS & ~REPORT_BIT_PROCESSORS, &end), "0: Cabinets/General Boxes: CAB1 ");
    EXPECT_EQ(end, 1000 + rpt_page().lineHeight[RPT_FONT_BODY]);
    EXPECT_EQ(printed(0, &end), "");
    EXPECT_EQ(end, 1000);
}

TEST_F(ReportLimitations, TheListTextIsCutAt1535Characters)
{
    // 400 names of eight characters come to about 3200, well past the cut.
    limit(LIMIT_SWITCHES, std::vector<std::string>(400, "SW0123"));
    const std::string texts = printed(REPORT_BIT_SWITCHES);
    auto count = [&](const std::string& word) {
        int n = 0;
        for (size_t at = texts.find(word); at != std::string::npos; at = texts.find(word, at + 1))
            ++n;
        return n;
    };
    // Eight characters a name with its ", ": 191 names and then "SW0123,"
    // make the 1535.
    EXPECT_EQ(count("SW0123"), 192);
    EXPECT_EQ(count("SW0123,"), 192);
}

TEST_F(ReportLimitations, PrintingNeedsTheGenerationOptions)
{
    // The record made in SetUp is gone from here on, so options_ must not be used in this test.
    reportOptions_resetForTest();
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    EXPECT_INTERNAL_FAILURE(printLimitations(ALL_REPORTS, 1000, job.dc()));
}

} // namespace
