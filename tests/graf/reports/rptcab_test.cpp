// The printed cable reports on the sample's plant, read back from the spool.
#include "graf/rptcab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/objname.h"
#include "di/sort.h"
#include "graf/reportoptions.h"
#include "graf/rptdriver.h"
#include "graf/rptlab.h"
#include "objs/oclcpp.h"
#include "report_lines.h"
#include "sample_report_fixture.h"

namespace {

using kwbtest::ReportJob;
using kwbtest::SpoolPage;
using kwbtest::SpoolText;

// Prints the used and unused cable reports on a job of their own and checks the texts read back
// from the spool. print() runs one report and keeps a copy of its contents lines in contents_,
// while sortedEnds() builds the row order the used report must follow. rowOf() takes one line out
// of a page by the y of a known text. The report settings and generation options are global, so
// SetUp sets them first and a test narrows them before it calls print().
class CableReportPrintTest : public kwbtest::SampleReportTest {
protected:
    void SetUp() override
    {
        SampleReportTest::SetUp();
        rpt_settings() = RptSettings{};
        rpt_settings().collectorScope = REPORT_SCOPE_ALL;
        reportOptions_generationOptions()->scope = REPORT_SCOPE_ALL;
    }
    // The pages the report printed after the job's first one, and the
    // contents lines it added.
    std::vector<SpoolPage> print(
        bool (*report)(HDC), const std::function<void()>& before = [] {})
    {
        return kwbtest::printedPages(root(), [&](HDC dc) {
            // Runs after ReportJob::start() has opened the page references, so references recorded
            // here belong to the job that prints the report.
            before();
            const bool printed = report(dc);
            // Copied while the job lives: its destructor calls rpt_endContents() before
            // printedPages returns.
            contents_ = rpt_page().contents;
            return printed;
        });
    }
    // Gives the report the HDC-only form print() takes. The scope passed stays REPORT_SCOPE_ALL
    // even in the limited test, where the narrowing comes through the generation options alone.
    static bool used(HDC dc) { return rpt_cab_printUsedCables(dc, REPORT_SCOPE_ALL); }
    std::vector<tagCMINT*> sortedEnds()
    {
        OclTemplate<tagCMINT> ends(64);
        rpt_lab_collectCableEnds(ends.getOclRef(), REPORT_SCOPE_ALL, 0);
        sort_cmIntSet(ends.getOcl());
        return ends.toVector();
    }
    // The texts on the line of the cable end's "To" name, left to right.
    static std::vector<std::string> rowOf(const SpoolPage& page, const std::string& to)
    {
        std::vector<SpoolText> row;
        const SpoolText* start = page.find(to);
        if (start == nullptr)
            return {};
        // The line is matched by exact y, and its texts keep the order in which the page holds
        // them.
        for (const SpoolText& text : page.texts)
            if (text.y == start->y)
                row.push_back(text);
        std::vector<std::string> texts;
        for (const SpoolText& text : row)
            texts.push_back(text.text);
        return texts;
    }

    std::vector<std::string> contents_;
};

TEST_F(CableReportPrintTest, UsedCablesPrintTheTitleHeadingsAndABlankLineAfterEveryFifthRow)
{
    const std::vector<SpoolPage> pages = print(used);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages[0].texts.front().text, "Cables");
    ASSERT_FALSE(contents_.empty());
    EXPECT_EQ(contents_[0].rfind("Cables", 0), 0u);
    const std::vector<tagCMINT*> ends = sortedEnds();
    // Twelve rows reach past two blank lines, the one after row 5 and the one after row 10.
    ASSERT_GE(ends.size(), 12u);
    std::vector<int> ys;
    for (size_t i = 0; i < 12; ++i) {
        const SpoolText* to = nullptr;
        // The names stand in the column at x 7199. Two ends can have the same name, so a match
        // must lie below the row found before, and the first such text wins.
        for (const SpoolText& text : pages[0].texts)
            if (text.x == 7199 && text.text == nameObjectBarTextPtr(ends[i]) && (ys.empty() || text.y > ys.back()))
                to = to == nullptr ? &text : to;
        ASSERT_NE(to, nullptr) << i;
        ys.push_back(to->y);
    }
    const int step = ys[1] - ys[0];
    // With i counted from 0, ys[5] - ys[4] is the gap between rows 5 and 6, so i == 5 and i == 10
    // expect twice the step.
    for (size_t i = 1; i < ys.size(); ++i)
        EXPECT_EQ(ys[i] - ys[i - 1], (i == 5 || i == 10) ? 2 * step : step) << "row " << i + 1;
    // One text in that column per cable end over all pages, so a heading drawn at the same x would
    // break the count.
    size_t rows = 0;
    for (const SpoolPage& page : pages)
        rows += static_cast<size_t>(
            std::count_if(page.texts.begin(), page.texts.end(), [](const SpoolText& t) { return t.x == 7199; }));
    EXPECT_EQ(rows, ends.size());
}

TEST_F(CableReportPrintTest, LossValuesOnlyForSerialEndsAndNaForZeroAndPageReferencesAsRecorded)
{
    const std::vector<tagCMINT*> ends = sortedEnds();
    auto serial = std::find_if(ends.begin(), ends.end(), [](tagCMINT* e) { return cmInt_isSerial(e); });
    auto parallel = std::find_if(ends.begin(), ends.end(), [](tagCMINT* e) { return cmInt_isParallel(e); });
    ASSERT_NE(serial, ends.end());
    (*serial)->lpCable->fLossA = 0;
    (*serial)->lpCable->fLossB = 0;
    // The page number is set by hand to record the end on pages 3 and 5, which the row must show
    // as "3,5"; it then goes back to the 1 that start() had set.
    const std::vector<SpoolPage> pages = print(used, [&] {
        rpt_page().pageNumber = 3;
        rpt_addPageRef(&(*serial)->hdr, false, 0);
        rpt_page().pageNumber = 5;
        rpt_addPageRef(&(*serial)->hdr, false, 0);
        rpt_page().pageNumber = 1;
    });
    std::vector<std::string> row;
    for (const SpoolPage& page : pages)
        if (row.empty())
            row = rowOf(page, nameObjectBarTextPtr(*serial));
    ASSERT_FALSE(row.empty());
    // Both loss values were set to 0, so the row holds one "n/a" for each.
    EXPECT_EQ(std::count(row.begin(), row.end(), "n/a"), 2);
    EXPECT_NE(std::find(row.begin(), row.end(), "3,5"), row.end());
    if (parallel != ends.end()) {
        std::vector<std::string> plain;
        for (const SpoolPage& page : pages)
            if (plain.empty())
                plain = rowOf(page, nameObjectBarTextPtr(*parallel));
        EXPECT_EQ(std::count(plain.begin(), plain.end(), "n/a"), 0);
    }
}

TEST_F(CableReportPrintTest, NoAcceptedCableEndPrintsNoPageAndAddsNoContentsLine)
{
    ReportOptions& options = *reportOptions_generationOptions();
    options.scope = REPORT_SCOPE_LIMITED;
    // Limited by switches with an empty list of them, so no cable end is accepted. The report must
    // still return true, which printedPages checks.
    options.notLimited[LIMIT_SWITCHES] = false;
    options.limitObjects[LIMIT_SWITCHES] = {};
    EXPECT_TRUE(print(used).empty());
    EXPECT_TRUE(contents_.empty());
}

TEST_F(CableReportPrintTest, UnusedCablesAreListedByLabelWithTheirLastUse)
{
    // Saved in reverse label order, so AA-1 above ZZ-9 on the page shows that the report sorts
    // them.
    cable_markAsKept(cable_saveNew("ZZ-9", CABLE_SM_JUMPER, "12"), "PROCA.10 --- SW1.C0");
    cable_markAsKept(cable_saveNew("AA-1", CABLE_MM_TRUNK, "3"), "PROCB.20 --- SW2.C1");
    const std::vector<SpoolPage> pages = print(rpt_cab_printUnusedCables);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].texts.front().text, "Unused Cables");
    const SpoolText* first = pages[0].find("AA-1");
    const SpoolText* second = pages[0].find("ZZ-9");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_LT(first->y, second->y);
    EXPECT_EQ(rowOf(pages[0], "ZZ-9"), (std::vector<std::string>{"ZZ-9", "12", "SM Jumper", "PROCA.10 --- SW1.C0"}));
}

} // namespace
