// The printed processor reports on the sample's plant (PROCA of one channel
// subsystem, PROCB of two, both maker style), read back from the spool.
#include "graf/rptmac.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "di/find.h"
#include "di/machine.h"
#include "di/relsets.h"
#include "graf/generatecd.h"
#include "graf/graf.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "graf/rptdriver.h"
#include "graf/rptindex.h"
#include "hi/chpidtype.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "report_fixture.h"
#include "sample_report_fixture.h"
#include "sampleplant.h"
#include "support/large_install.h"

namespace {

using kwbtest::ReportJob;
using kwbtest::SpoolLine;
using kwbtest::SpoolPage;
using kwbtest::SpoolText;

// Flattens the pages into one list, in page order and then in the order of each page's texts. Page
// boundaries are lost, so a count taken on the result runs over the whole report.
std::vector<std::string> textsOf(const std::vector<SpoolPage>& pages)
{
    std::vector<std::string> texts;
    for (const SpoolPage& page : pages)
        for (const SpoolText& text : page.texts)
            texts.push_back(text.text);
    return texts;
}

// Compares whole texts, not parts of them. A check for "CPC name: " therefore matches just a
// heading with an empty name, not "CPC name: SYSB".
bool holds(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Counts whole texts too, so a heading with anything added to it is not counted.
int countOf(const std::vector<std::string>& texts, const std::string& text)
{
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

// The texts of the page that stand on the line of the text.
std::vector<SpoolText> rowOf(const SpoolPage& page, const std::string& first)
{
    std::vector<SpoolText> row;
    const SpoolText* start = page.find(first);
    // A text that is not on the page gives an empty row, which callers check before they use
    // back() or compare cells.
    if (start == nullptr)
        return row;
    // The y must be exactly equal. The order of the page's texts is kept, so the cells come out as
    // they were spooled.
    for (const SpoolText& text : page.texts)
        if (text.y == start->y)
            row.push_back(text);
    return row;
}

// Runs the reports on the sample plant, where machines[0] is PROCA and machines[1] is PROCB. The
// helpers hand out the plant's own objects, so a test changes them first and then calls print() to
// see the effect on paper.
class ProcessorReportTest : public kwbtest::SampleReportTest {
protected:
    void SetUp() override
    {
        SampleReportTest::SetUp();
        // The settings are shared by the whole program, so every test starts from the defaults and
        // not from what an earlier one left.
        rpt_settings() = RptSettings{};
        // The sample plant is not laid out, so a scope of visible objects would count no processor
        // at all.
        rpt_settings().collectorScope = REPORT_SCOPE_ALL;
    }
    // The pages the report printed after the job's first one; with the
    // index after it when asked.
    std::vector<SpoolPage> print(bool (*report)(HDC), bool withIndex = false)
    {
        ReportJob job("A4");
        EXPECT_TRUE(job.start());
        EXPECT_TRUE(report(job.dc()));
        // Taken between the report and the index, so it holds what the report itself recorded for
        // the first processor.
        refs_ = rpt_getPageRef(&plant_.machines[0]->hdr);
        if (withIndex) {
            EXPECT_TRUE(rptindex_printIndex(job.dc()));
        }
        EXPECT_TRUE(job.finish());
        std::vector<SpoolPage> pages = lastJob().pageViews;
        // With the job's own first page gone, index 0 is the first page that the report started.
        // The tests rely on this when they look at pages[0].
        pages.erase(pages.begin());
        return pages;
    }
    tagHPROC* proc(size_t machine) const { return machine_firstCurrentHProc(plant_.machines[machine]); }
    // Finds a path by its number, which the reports print in hexadecimal: 0x20 is the row "20".
    tagPATH* path(size_t machine, int32_t number) const
    {
        const tagVLA* paths = plant_.machines.at(machine)->vlaPaths;
        for (int32_t i = 0; i < vla_size(paths); ++i)
            if (auto* found = reinterpret_cast<tagPATH*>(vla_get(paths, i)); found->lNumber == number)
                return found;
        // This records a failure without leaving the test, and the caller then receives null.
        ADD_FAILURE() << "no path " << number;
        return nullptr;
    }
    // The list holds pointers to the plant's partitions, so a change made through them is seen by
    // the next report.
    std::vector<tagLPAR*> partitions(size_t machine) const
    {
        OclTemplate<tagLPAR> list(8);
        machine_lparSet(plant_.machines[machine], list.getOclRef());
        return list.toVector();
    }

    // The page references of the first processor, as the latest print() found them.
    std::string refs_;
};

TEST_F(ProcessorReportTest, TheSummaryPrintsAPagePerProcessorWithPartitionsTableAndLegend)
{
    const std::vector<SpoolPage> pages = print(rpt_mac_printProcessorSummary);
    ASSERT_GE(pages.size(), 2u);
    const std::vector<std::string> texts = textsOf(pages);
    EXPECT_EQ(pages[0].texts.front().text, "Processor Summary");
    EXPECT_TRUE(holds(texts, "Mode: LPAR"));
    EXPECT_TRUE(holds(texts, "CPC name: SYSA"));
    EXPECT_TRUE(holds(texts, "CPC name: SYSB"));
    // One list for PROCA's single channel subsystem and two for PROCB's, and the legend below
    // follows the same count.
    EXPECT_EQ(countOf(texts, "Partitions (by image number)"), 3);
    EXPECT_EQ(countOf(texts, "Channel subsystem 0"), 1);
    EXPECT_EQ(countOf(texts, "Channel subsystem 1"), 1);
    EXPECT_EQ(countOf(texts, "LEGEND FOR PARTITION NUMBERS FIELD:"), 3);
    EXPECT_TRUE(holds(texts, "A --- Partition in CHPID's Access and Candidate lists"));
    // PROCB's spanned CHPIDs show the spanned columns.
    EXPECT_TRUE(holds(texts, "Spanned in CSS"));
    // A shared CHPID of PROCA is in every partition's access list.
    const std::vector<SpoolText> row = rowOf(pages[0], "20");
    // Stops here when the row is missing, because back() below needs at least one cell.
    ASSERT_FALSE(row.empty());
    // Each partition column opens with its bar and the letter in one text, so three partitions
    // give three "|A". The bar alone closes the row.
    EXPECT_EQ(std::count_if(row.begin(), row.end(), [](const SpoolText& t) { return t.text == "|A"; }), 3);
    EXPECT_EQ(row.back().text, "|");
    // The processor's page reference is bold, for the index.
    EXPECT_EQ(refs_.rfind("B", 0), 0u) << refs_;
}

TEST_F(ProcessorReportTest, AProcessorWithoutChannelPathsPrintsNoTableNorLegend)
{
    // Both lists are exchanged, the floating paths as well, so neither can supply a row for the
    // table.
    for (tagMACHINE* machine : plant_.machines) {
        machine->vlaPaths = vla_saveNew(1);
        machine->vlaFloatingPaths = vla_saveNew(1);
    }
    const std::vector<std::string> texts = textsOf(print(rpt_mac_printProcessorSummary));
    // The partition lists do not depend on the paths: the count stays at three while the table and
    // its legend go.
    EXPECT_EQ(countOf(texts, "Partitions (by image number)"), 3);
    EXPECT_FALSE(holds(texts, "CHPID"));
    EXPECT_FALSE(holds(texts, "LEGEND FOR PARTITION NUMBERS FIELD:"));
}

TEST_F(ProcessorReportTest, APathWithoutHostChpidPrintsNaAndABoxOfOneLine)
{
    tagPATH* bare = path(0, 0x20);
    // The list is kept aside, since both reports below have to run while the path has no host
    // CHPID.
    tagVLA* chpids = bare->vlaPathHChpids;
    bare->vlaPathHChpids = vla_saveNew(1);
    const std::vector<SpoolPage> summary = print(rpt_mac_printProcessorSummary);
    const std::vector<SpoolText> row = rowOf(summary[0], "20");
    std::vector<std::string> values;
    // Cells with a bar belong to the partition columns. What remains is the path's number and its
    // three values, each "NA" here.
    for (const SpoolText& text : row)
        if (text.text.find('|') == std::string::npos)
            values.push_back(text.text);
    EXPECT_EQ(values, (std::vector<std::string>{"20", "NA", "NA", "NA"}));

    const std::vector<SpoolPage> connections = print(rpt_mac_printChannelPathConnections);
    // Put back before the checks, so that an ASSERT that ends the test early cannot leave the
    // plant changed.
    bare->vlaPathHChpids = chpids;
    const std::vector<std::string> texts = textsOf(connections);
    EXPECT_EQ(connections[0].texts.front().text, "Channel Path Connections");
    // Every other path's box tells its devices or partitions; this one's
    // holds its name alone.
    EXPECT_TRUE(holds(texts, "Access:"));
    const SpoolText* name = nullptr;
    // The box's name may go on after the number, so the start is compared, and the first match on
    // the page is kept.
    for (const SpoolText& text : connections[0].texts)
        if (text.text.rfind("20", 0) == 0 && name == nullptr)
            name = &text;
    ASSERT_NE(name, nullptr);
    // Looks at the strip of 200 twips just below the name, where a box with contents would show
    // its "Access:" line.
    for (const SpoolText& text : connections[0].texts)
        if (text.y > name->y && text.y < name->y + 200) {
            EXPECT_NE(text.text, "Access:") << text.text;
        }
}

TEST_F(ProcessorReportTest, ChannelSubsystemsZeroAndTwoEachGetTheirSectionAndSpannedMarks)
{
    // Renumbers PROCB's second channel subsystem from 1 to 2. The number is stored in the
    // subsystem, the path, the CHPID and the partition, and these have to agree before the report
    // is printed.
    OclTemplate<tagPCS> subsystems(4);
    machine_PCSSet(plant_.machines[1], subsystems.getOclRef());
    for (tagPCS* css : subsystems.toVector())
        if (css->lpHCs->ulCssId == 1)
            css->lpHCs->ulCssId = 2;
    OclTemplate<tagPATH> paths(64);
    machine_pathSet(plant_.machines[1], paths.getOclRef());
    for (tagPATH* each : paths.toVector()) {
        tagHCHPID* chpid = path_findHChpid(each);
        if (each->lCssId == 1)
            each->lCssId = 2;
        if (chpid != nullptr && chpid->ulCssId == 1)
            chpid->ulCssId = 2;
        // The highest bit stands for channel subsystem 0. 0xC0 is binary 1100 0000, subsystems 0
        // and 1, and becomes 0xA0, binary 1010 0000, subsystems 0 and 2.
        if (chpid != nullptr && chpid->bCssMask == 0xC0)
            chpid->bCssMask = 0xA0;
    }
    for (tagLPAR* lpar : partitions(1))
        if (lpar->lpHPart->ulCssId == 1)
            lpar->lpHPart->ulCssId = 2;
    const std::vector<SpoolPage> pages = print(rpt_mac_printProcessorSummary);
    const std::vector<std::string> texts = textsOf(pages);
    EXPECT_EQ(countOf(texts, "Channel subsystem 0"), 1);
    EXPECT_EQ(countOf(texts, "Channel subsystem 2"), 1);
    // The heading shows the subsystem's number and not its position, so the second section is 2
    // and no 1 appears.
    EXPECT_EQ(countOf(texts, "Channel subsystem 1"), 0);
    const SpoolPage& b = pages.back();
    const std::vector<SpoolText> row = rowOf(b, "60");
    ASSERT_FALSE(row.empty());
    // The heading's sub-columns 0 to 3 stand on one line.
    std::vector<int> columns;
    // Other texts can share the heading's line, so single digits from 0 to 3 are picked out and
    // their x is kept as the column's place.
    for (const SpoolText& text : rowOf(b, "0"))
        if (text.text.size() == 1 && text.text[0] >= '0' && text.text[0] <= '3')
            columns.push_back(text.x);
    // The comparison below indexes columns[2], so the test stops here if the heading is
    // incomplete.
    ASSERT_GE(columns.size(), 4u);
    std::vector<int> marked;
    for (const SpoolText& text : row)
        if (text.text == "|x")
            marked.push_back(text.x);
    // The marks stand at the same x as their digits. Mask 0xA0 must give a mark under 0 and under
    // 2, and none under 1 or 3.
    EXPECT_EQ(marked, (std::vector<int>{columns[0], columns[2]}));
}

TEST_F(ProcessorReportTest, PartitionsWithoutImageNumbersAreListedByLabelAndNumberedInOrder)
{
    for (tagLPAR* lpar : partitions(0)) {
        lpar->lpHPart->eImageNumPresent = 'N';
        lpar->lpHPart->ulImageNum = 0;
    }
    const std::vector<SpoolPage> pages = print(rpt_mac_printProcessorSummary);
    const SpoolPage& a = pages[0];
    ASSERT_NE(a.find("Partitions (by ID)"), nullptr);
    // The numbers stand at the heading's own x, which is how they are told from other
    // one-character texts on the page.
    const int x = a.find("Partitions (by ID)")->x;
    std::vector<std::string> numbered;
    // The name is the text that follows its number, so the loop ends one short of the last text.
    // Writing i + 1 on the left also keeps an empty page from wrapping below zero.
    for (size_t i = 0; i + 1 < a.texts.size(); ++i)
        if (a.texts[i].x == x && a.texts[i].text.size() == 1)
            numbered.push_back(a.texts[i].text + " " + a.texts[i + 1].text.substr(0, 5));
    EXPECT_EQ(numbered, (std::vector<std::string>{"1 DEVA", "2 PRODA", "3 TESTA"}));
}

TEST_F(ProcessorReportTest, ALocalSystemNameWithoutCpcNameIsStillPrinted)
{
    std::strcpy(proc(0)->szSystem, "");
    std::strcpy(proc(0)->szLocalSystem, "LSYSA");
    const std::vector<std::string> texts = textsOf(print(rpt_mac_printProcessorSummary));
    EXPECT_TRUE(holds(texts, "Local system name: LSYSA"));
    // The whole text is compared, so this would catch a CPC heading printed with nothing after it.
    EXPECT_FALSE(holds(texts, "CPC name: "));
    EXPECT_TRUE(holds(texts, "CPC name: SYSB"));
}

TEST_F(ProcessorReportTest, PageReferencesOfProcessorsAndPartitionsReachTheIndex)
{
    const std::vector<std::string> texts = textsOf(print(rpt_mac_printProcessorSummary, true));
    EXPECT_TRUE(holds(texts, "Index"));
    EXPECT_TRUE(holds(texts, "Processors"));
    EXPECT_TRUE(holds(texts, "Partitions"));
    // An index entry may go on after the name, so its start is compared.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.find("PRODA") == 0; }));
}

TEST_F(ProcessorReportTest, TheDriverCountsTheCollectorsProcessors)
{
    // rpt_printedCount picks the counting function for a kind of report, and the second pair of
    // brackets calls it with a scope. The CHPID report is counted in processors too, hence 2 for
    // both.
    EXPECT_EQ(rpt_printedCount(RPT_PRINT_PROCESSOR)(REPORT_SCOPE_ALL), 2);
    EXPECT_EQ(rpt_printedCount(RPT_PRINT_CHPID)(REPORT_SCOPE_ALL), 2);
    // The plant is not laid out: nothing is visible.
    EXPECT_EQ(rpt_printedCount(RPT_PRINT_PROCESSOR)(REPORT_SCOPE_VISIBLE), 0);
    EXPECT_EQ(rpt_printedCount(RPT_PRINT_CHPID)(REPORT_SCOPE_VISIBLE), 0);
}

// A processor of one host processor per domain: the other heading, and the
// CHPID numbers of the domains' CHPIDs in the partition columns.
TEST_F(ProcessorReportTest, AProcessorOfTheOtherStyleListsTheDomainsChpidNumbers)
{
    machine_changeStyle(plant_.machines[0]);
    const std::vector<SpoolPage> pages = print(rpt_mac_printProcessorSummary);
    const SpoolPage& a = pages[0];
    ASSERT_NE(a.find("System"), nullptr);
    ASSERT_NE(a.find("Channel"), nullptr);
    EXPECT_EQ(a.find("CHPID"), nullptr);
    EXPECT_NE(a.find("Numbers --- Partition connected to CHPID"), nullptr);
    std::vector<std::string> row;
    for (const SpoolText& text : rowOf(a, "20"))
        row.push_back(text.text);
    // In the maker style this row had "|A" for each partition. Here the single partition column
    // repeats the CHPID's number as "|20" before the closing bar.
    EXPECT_EQ(row, (std::vector<std::string>{"20", "FC", "72", "SHR", "|20", "|"}));
}

// In scope Limited with PROCA the only processor and DASD07, which only
// PROCB reaches, the only controller, the processor summary has no
// processor: the dialog says the report is empty by limitation, and Cancel
// keeps it open with nothing queued.
TEST_F(ProcessorReportTest, AProcessorSummaryEmptyByLimitationIsSaidByTheDialog)
{
    std::string empty;
    // Builds the expected message from the catalogue's texts in this order, where 0 stands for a
    // line break.
    for (int32_t id : {7545, 7538, 7542, 0, 7546})
        empty += id ? RingString(id) : "\r\n";
    // Both answers are queued before the dialog opens, because DialogBoxParam does not return
    // until the dialog has ended.
    user_
        .answerDialog(GENERATECD_TEMPLATE,
                      [](kwbtest::Dialog& d) {
                          d.click(RPT_IDC_XML);
                          d.click(RPT_IDC_SCOPE_LIMITED);
                          // The other reports are switched off, so that the empty processor
                          // summary alone decides what the dialog says.
                          for (int id :
                               {RPT_IDC_CHPID, RPT_IDC_CTC, RPT_IDC_FIBER, RPT_IDC_USED_CABLES, RPT_IDC_UNUSED_CABLES,
                                RPT_IDC_SWITCH_REPORT, RPT_IDC_CONTROLLER_REPORT, RPT_IDC_STRING_REPORT,
                                RPT_IDC_CROSSBAR_REPORT, RPT_IDC_CABINET_FRONT, RPT_IDC_CABINET_BACK})
                              d.check(id, false);
                          d.check(RPT_IDC_PROCESSOR, true);
                          d.click(RPT_IDC_PROC_LIMITED);
                          d.select(RPT_IDC_PROC_LIST, "PROCA");
                          d.click(RPT_IDC_CTRL_LIMITED);
                          d.select(RPT_IDC_CTRL_LIST, "DASD07");
                          // OK brings up the message box, which the answer queued below cancels.
                          // The dialog is still open afterwards, so the script can check the queue
                          // and then close it.
                          d.ok();
                          EXPECT_EQ(reports_pending(), nullptr);
                          d.cancel();
                      })
        .answerBox(IDCANCEL, kwbtest::BoxMatch{empty, std::nullopt, MB_OKCANCEL | MB_ICONERROR});
    EXPECT_EQ(DialogBoxParam(graf_resourceModule(), GENERATECD_TEMPLATE, main_, rpt_generateDlgProc, 0), IDCANCEL);
    // Nothing left over means that the dialog and the message box both really appeared.
    EXPECT_EQ(user_.pending(), 0u);
}

// The large installation at a quarter: as many pages in the PDF as the
// manifest says.
TEST_F(ProcessorReportTest, TheLargeInstallationsSummaryPrintsThePagesItsManifestCounts)
{
    kwbtest::HostModel host;
    const kwbtest::LargeInstallation large = kwbtest::buildLargeInstallation(host, 1);
    // Runs the job directly and not through print(), because the PDF also contains the job's first
    // page, which print() drops.
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    ASSERT_TRUE(rpt_mac_printProcessorSummary(job.dc()));
    ASSERT_TRUE(job.finish());
    const kwbtest::SpoolJob spooled = lastJob();
    EXPECT_GT(spooled.pages, static_cast<int>(large.machines.size()));
    const std::string command = "pdfinfo '" + spooled.folder + "/job.pdf' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string info;
    // fgetc returns an int so that EOF can be told from every character, and c has to stay an int
    // for that.
    for (int c; (c = fgetc(pipe)) != EOF;)
        info += static_cast<char>(c);
    pclose(pipe);
    EXPECT_NE(info.find("Pages:"), std::string::npos) << info;
    const size_t at = info.find("Pages:");
    // Skips the six characters of "Pages:", and stoi passes over the blanks before the number.
    EXPECT_EQ(std::stoi(info.substr(at + 6)), spooled.pages) << info;
}

// A path's box on a page that continues a processor starts below the
// continued heading, as the first box of a processor starts below its
// header lines.
TEST_F(ProcessorReportTest, TheBoxAfterAContinuedHeadingStandsClearOfIt)
{
    const std::vector<SpoolPage> pages = print(rpt_mac_printChannelPathConnections);
    // Counted so that the test cannot pass without having met a continued heading.
    int headings = 0;
    for (const SpoolPage& page : pages)
        for (const SpoolText& text : page.texts) {
            if (text.text.find("continued...") == std::string::npos)
                continue;
            ++headings;
            // The boxes are drawn as lines: the highest level line below the
            // heading's top is the next box's top edge.
            const SpoolLine* below = nullptr;
            for (const SpoolLine& line : page.lines)
                if (line.y1 == line.y2 && line.y1 > text.y && (below == nullptr || line.y1 < below->y1))
                    below = &line;
            ASSERT_NE(below, nullptr) << text.text;
            // The heading takes up the space from y to y + height. One at 288 with a height of 200
            // needs the next box to start at 488 or lower.
            EXPECT_GE(below->y1, text.y + text.height) << text.text << " at " << text.y;
        }
    EXPECT_GT(headings, 0) << "the sample's paths run over a page";
}

} // namespace
