// The printed cabinet and patch panel report on the sample's plant (CAB01,
// a 2 x 8 panel with eight CHPID cables patched through) and on cabinets
// the tests add, read back from the spool.
#include "graf/rptpan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "di/cabinet.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/newdel.h"
#include "di/panel.h"
#include "graf/reportgenerator.h"
#include "graf/reportnode.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "graf/rptdriver.h"
#include "graf/rptsw.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "report_fixture.h"
#include "sample_report_fixture.h"
#include "sampleplant.h"
#include "support/large_install.h"
#include "support/pdf_read.h"

namespace {

using kwbtest::BoxMatch;
using kwbtest::ReportJob;
using kwbtest::SpoolLine;
using kwbtest::SpoolPage;
using kwbtest::SpoolText;

// Drives the panel printing code through real print jobs and checks the spooled pages: which texts
// stand on them, where, and with which pens their lines were drawn. Each print helper opens a
// ReportJob, prints, finishes the job and only then reads lastJob(), because the pages are
// examined once the job is complete. Print settings and box geometry are reached through
// rpt_settings() and rpt_pan_boxes(), state shared with the printing code, so SetUp starts from
// fresh settings. The later fixture needs a configuration without the sample plant, and the last
// test compares page counts on a large one.
class CabinetPrintTest : public kwbtest::SampleReportTest {
protected:
    // The base fixture runs first, then the global settings are replaced whole, so that no choice
    // of an earlier test survives. Both view bits are set because the page counts below expect a
    // front and a back page for a panel that fits on one page.
    void SetUp() override
    {
        SampleReportTest::SetUp();
        rpt_settings() = RptSettings{};
        rpt_settings().collectorScope = REPORT_SCOPE_ALL;
        rpt_settings().reports = RPT_BIT_FRONT_VIEW | RPT_BIT_BACK_VIEW;
    }
    static tagPANEL* addPanel(const char* cabinetId, int32_t rows, int32_t columns)
    {
        // Each call makes a cabinet of its own with the single panel P1; tests that need the
        // cabinet get back to it through panel->lpCabinet.
        tagCABINET* cabinet = cabinet_create(cabinetId, "", "", "", 0);
        return cabinet_addPanel(cabinet, "P1", rows, columns, CABINET_BUILTIN_FORMATS[0], "", true);
    }
    static std::string boxLabel(const tagPANEL* panel, int32_t row, int32_t column)
    {
        return "== " + std::string(patchport_szLabel(panel_getPatchport(panel, row, column))) + " ==";
    }
    // Every page of one view of the panel at the given boxes per page.
    std::vector<SpoolPage> printPages(const tagPANEL* panel, int32_t rows, int32_t columns, bool front)
    {
        ReportJob job("A4");
        EXPECT_TRUE(job.start());
        // The results of these two calls are dropped: the split into pages comes from the rows and
        // columns the test passes, not from what the paper would hold.
        rpt_pan_rowsPerPage(panel, job.dc());
        rpt_pan_columnsPerPage(panel, job.dc());
        EXPECT_TRUE(rpt_pan_printPanelPages(job.dc(), panel, rows, columns, front));
        EXPECT_TRUE(job.finish());
        std::vector<SpoolPage> pages = lastJob().pageViews;
        // The panel pages start on new pages after the one the job opens with, so that first page
        // is removed and pages[0] is the panel's page 1.
        pages.erase(pages.begin());
        return pages;
    }
    std::vector<SpoolPage> printCabinet(tagCABINET* cabinet, const char* printer = "A4")
    {
        ReportJob job(printer);
        EXPECT_TRUE(job.start());
        EXPECT_TRUE(rpt_pan_printCabinet(job.dc(), cabinet));
        EXPECT_TRUE(job.finish());
        // Unlike printPages, the first page stays in: the cabinet page is printed on it, and the
        // panel pages follow from index 1.
        return lastJob().pageViews;
    }
    static int count(const SpoolPage& page, int style)
    {
        return static_cast<int>(std::count_if(page.lines.begin(), page.lines.end(),
                                              [style](const SpoolLine& l) { return l.penStyle == style; }));
    }
    static int thickLines(const SpoolPage& page)
    {
        // The width test keeps thin solid lines, such as a box's outline, out of the count,
        // leaving what the thick pen drew.
        return static_cast<int>(std::count_if(page.lines.begin(), page.lines.end(), [](const SpoolLine& l) {
            return l.penStyle == PS_SOLID && l.penWidth > 1;
        }));
    }
};

// 4 rows and 12 columns at 3 by 5 boxes a page: two row blocks of three
// column blocks, the first row block's first.
TEST_F(CabinetPrintTest, APanelRunsThroughTheColumnBlocksOfARowBlockFirst)
{
    const tagPANEL* panel = addPanel("BIG", 4, 12);
    const std::vector<SpoolPage> pages = printPages(panel, 3, 5, true);
    ASSERT_EQ(pages.size(), 6u);
    for (size_t p = 0; p < pages.size(); ++p) {
        char heading[96];
        std::snprintf(heading, sizeof heading, "Cabinet BIG, Panel P1, 4 by 12, Front View  (page %zu of 6)", p + 1);
        EXPECT_NE(pages[p].find(heading), nullptr) << pages[p].textLine();
    }
    const SpoolPage& second = pages[1];
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t column = 0; column < 12; ++column) {
            // Twelve columns at five a page give the blocks 0-4, 5-9 and 10-11, and four rows at
            // three give 0-2 and 3. The second page is thus rows 0-2 with columns 5-9, 15 of the
            // 48 boxes, and the other 33 must be absent. Had the row blocks been run through
            // first, row 3 would stand here instead.
            const bool shown = row < 3 && column >= 5 && column < 10;
            EXPECT_EQ(second.find(boxLabel(panel, row, column)) != nullptr, shown) << row << "," << column;
        }
    }
}

TEST_F(CabinetPrintTest, TheBackViewShowsThePanelMirrored)
{
    const tagPANEL* panel = addPanel("BIG", 4, 12);
    const std::vector<SpoolPage> pages = printPages(panel, 3, 5, false);
    ASSERT_EQ(pages.size(), 6u);
    const SpoolText* last = pages[0].find(boxLabel(panel, 0, 11));
    const SpoolText* next = pages[0].find(boxLabel(panel, 0, 10));
    ASSERT_TRUE(last && next) << pages[0].textLine();
    EXPECT_LT(last->x, next->x);
    // A label's x is the middle of its box, so the margin plus half a box width puts column 11 in
    // the leftmost box.
    EXPECT_EQ(last->x, RPT_MARGIN + rpt_pan_boxes().boxWidth / 2);
    // Mirrored, the three column blocks are 11-7, 6-2 and 1-0, which puts column 0 on the third
    // page, not the first.
    EXPECT_NE(pages[2].find(boxLabel(panel, 0, 0)), nullptr);
    EXPECT_NE(pages[0].find("Cabinet BIG, Panel P1, 4 by 12, Back View  (page 1 of 6)"), nullptr);
}

TEST_F(CabinetPrintTest, AnUninstalledBoxIsCrossedDottedAndAnInstalledOneUnderlined)
{
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    {
        // The box sizes must be set before the coordinates below are worked out from them; boxes
        // is a reference and so sees the current values.
        rpt_pan_setLegendBoxes();
        const RptPanBoxes& boxes = rpt_pan_boxes();
        // The box drawing takes its pens from the shared state, so the test lends it two of its
        // own. The thick one is wider than 1, as thickLines requires.
        rpt_pan_boxes().dottedPen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
        rpt_pan_boxes().thickPen = CreatePen(PS_SOLID, 8, RGB(0, 0, 0));
        rpt_pan_drawPatchportBox(job.dc(), "\t\n== U ==\t\n\t\n", 1000, 1000, 1000 + boxes.boxWidth,
                                 1000 + boxes.boxHeight, false, true);
        // The second box goes on a page of its own so that the lines of the two can be counted
        // apart.
        ASSERT_TRUE(rpt_newPage(job.dc()));
        rpt_pan_drawPatchportBox(job.dc(), "\t\n== I ==\t\n\t\n", 1000, 1000, 1000 + boxes.boxWidth,
                                 1000 + boxes.boxHeight, true, true);
        DeleteObject(rpt_pan_boxes().dottedPen);
        DeleteObject(rpt_pan_boxes().thickPen);
        // The handles are dead after DeleteObject; clearing them keeps later code from drawing
        // with them through the shared state.
        rpt_pan_boxes().dottedPen = rpt_pan_boxes().thickPen = nullptr;
    }
    ASSERT_TRUE(job.finish());
    const std::vector<SpoolPage> pages = lastJob().pageViews;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(count(pages[0], PS_DOT), 2);
    EXPECT_EQ(thickLines(pages[0]), 0);
    EXPECT_EQ(count(pages[1], PS_DOT), 0);
    EXPECT_EQ(thickLines(pages[1]), 1);
}

// The clip each page's label was drawn with, from the spooled page's ops.
std::string labelClip(const std::string& folder, int page, const std::string& label)
{
    // Pages are numbered from 1 with three digits, so page 1 is read from "/page-001.ops".
    char name[32];
    std::snprintf(name, sizeof name, "/page-%03d.ops", page);
    std::ifstream ops(folder + name);
    for (std::string line; std::getline(ops, line);) {
        if (line.find("text=\"" + label + "\"") == std::string::npos)
            continue;
        const size_t at = line.find(" clip=");
        // An empty result means the label was drawn without a clip, while "<no text>" means it was
        // not found at all. The piece returned runs from the blank before "clip=" to the next
        // blank; if none follows, find gives npos and substr stops at the end of the line.
        return at == std::string::npos ? "" : line.substr(at, line.find(' ', at + 1) - at);
    }
    return "<no text>";
}

// With the debug switch on, a box's texts are clipped to the box.
TEST_F(CabinetPrintTest, WithTheDebugSwitchOnBoxTextsAreClippedToTheirBox)
{
    const int32_t debug = getDebug();
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    rpt_pan_setLegendBoxes();
    const RptPanBoxes& boxes = rpt_pan_boxes();
    for (int32_t on : {1, 0}) {
        setDebug(on);
        // The job already has a page for the first drawing, so only the second needs a new one:
        // page 1 has the switch on, page 2 has it off.
        if (on == 0) {
            ASSERT_TRUE(rpt_newPage(job.dc()));
        }
        rpt_pan_drawPatchportBox(job.dc(), "\t\n== WIDE LABEL FOR A NARROW BOX ==\t\n\t\n", 1000, 1000, 1400,
                                 1000 + boxes.boxHeight, true, true);
    }
    setDebug(debug);
    ASSERT_TRUE(job.finish());
    const std::string folder = lastJob().folder;
    const std::string clipped = labelClip(folder, 1, "== WIDE LABEL FOR A NARROW BOX ==");
    const std::string whole = labelClip(folder, 2, "== WIDE LABEL FOR A NARROW BOX ==");
    ASSERT_NE(clipped, "<no text>");
    ASSERT_NE(whole, "<no text>");
    // Only a difference is required, so the test depends neither on the exact rectangle nor on how
    // an unclipped text is recorded.
    EXPECT_NE(clipped, whole);
}

TEST_F(CabinetPrintTest, APatchportWithoutConnectionShowsOnlyItsLabel)
{
    const tagPANEL* panel = cabinet_getPanel(plant_.cabinet, 0);
    const tagCONNECTOR* unused = panel_getPatchportByIndex(panel, panel_getPatchportCount(panel) - 1);
    std::string text;
    rpt_pan_patchportText(unused, text);
    // The tabs and line breaks stay even with nothing connected, which keeps the label on the
    // second of three lines.
    EXPECT_EQ(text, "\t\n== " + std::string(patchport_szLabel(unused)) + " ==\t\n\t\n");
    // The patched one: the path and its cable above, the CU interface and
    // its jumper below.
    const tagCONNECTOR* patched = panel_getPatchportByIndex(panel, 0);
    // The string still holds the previous text, so the exact comparison below also requires the
    // call to replace it, not append to it.
    rpt_pan_patchportText(patched, text);
    const tagHEADER* below = cmInt_logSub(patched);
    // Each cable is asked of the object at its lower end: the patchport names the cable above it,
    // and the object below names the one between the two.
    const std::string expected = rpt_pan_objectName(patched->lpUpper) + "\t  " + rpt_pan_cableName(patched) +
                                 "  \t\t\n== " + patchport_szLabel(patched) + " ==\t\n\t" + rpt_pan_objectName(below) +
                                 "\t  " + rpt_pan_cableName(below) + "  \t\n";
    EXPECT_EQ(text, expected);
}

// The panel page's heading in the title font takes its own line height,
// measured when it is printed: the naming format stands below it, and the
// boxes below that.
TEST_F(CabinetPrintTest, ThePanelHeadingTakesItsOwnLineAboveTheNamingFormat)
{
    const std::vector<SpoolPage> pages = printCabinet(plant_.cabinet);
    ASSERT_GE(pages.size(), 2u);
    const SpoolPage& page = pages[1];
    const SpoolText* heading = page.find("Cabinet CAB01, Panel P1, 2 by 8, Front View");
    ASSERT_NE(heading, nullptr) << page.textLine();
    const SpoolText* naming = nullptr;
    for (const SpoolText& text : page.texts)
        if (text.text.rfind("Patchport Naming Format: ", 0) == 0)
            naming = &text;
    ASSERT_NE(naming, nullptr);
    // The heading's cell must be the taller one, otherwise the distance check below would also
    // pass with the naming format's line height.
    EXPECT_GT(heading->cell, naming->cell);
    EXPECT_GE(naming->y - heading->y, heading->cell);
}

TEST_F(CabinetPrintTest, OnlyInstalledPanelsGetPagesAfterTheCabinetPageWithItsLegend)
{
    tagPANEL* panel = addPanel("CABX", 2, 2);
    // With every patchport flagged, the panel counts as not installed and gets no page, but the
    // cabinet page is still printed.
    for (int32_t i = 0; i < panel_getPatchportCount(panel); ++i)
        panel_getPatchportByIndex(panel, i)->wFlags |= CONNECTOR_NOT_INSTALLED;
    const std::vector<SpoolPage> pages = printCabinet(panel->lpCabinet);
    ASSERT_EQ(pages.size(), 1u);
    const SpoolPage& page = pages[0];
    EXPECT_NE(page.find("Cabinet CABX"), nullptr);
    EXPECT_NE(page.find("LEGEND"), nullptr);
    EXPECT_NE(page.find("# Panel spaces:"), nullptr);
    // The three sample boxes stand at the third sixth of the usable width.
    const ReportPage& geometry = rpt_page();
    const int sixth = (geometry.pageWidth - geometry.leftMargin - geometry.rightMargin) / 6;
    for (const char* caption : {"Front View of Patchport", "Back View of Patchport", "Uninstalled Patchport"}) {
        const SpoolText* text = page.find(caption);
        ASSERT_NE(text, nullptr) << caption;
        // The line sought is the top edge of the sample box, level with its caption. With a usable
        // width of 6000 a sixth is 1000, and the edge runs from 2000 to 3000 past the margin.
        EXPECT_TRUE(std::any_of(page.lines.begin(), page.lines.end(), [&](const SpoolLine& line) {
            return line.x1 == RPT_MARGIN + 2 * sixth && line.y1 == text->y && line.x2 == RPT_MARGIN + 3 * sixth;
        })) << caption;
    }
    // The two dotted lines are the cross of the uninstalled sample; the other two samples add
    // none.
    EXPECT_EQ(count(page, PS_DOT), 2);

    // The sample's cabinet: its page, then its one panel, front and back.
    EXPECT_EQ(printCabinet(plant_.cabinet).size(), 3u);
}

TEST_F(CabinetPrintTest, APanelWhoseBoxDoesNotFitThePaperIsRefusedByName)
{
    tagSWITCH* crossbar = switch_saveNew(1, 1);
    tagPANEL* panel = addPanel("TALL", 1, 40);
    tagCONNECTOR* previous = nullptr;
    for (int32_t i = 0; i < 40; ++i) {
        tagCONNECTOR* patchport = panel_getPatchport(panel, 0, i);
        if (previous == nullptr) {
            kwbplant::hangBelow(crossbar->lpLinks[0], patchport);
        } else {
            // The remaining patchports are chained by hand, and both directions are needed: the
            // pointer down is stored here, the link up is set by the next call.
            previous->lpLower = &patchport->cm.hdr;
            cmInt_setSuperObj(patchport, previous);
        }
        previous = patchport;
    }
    char text[1024];
    std::snprintf(text, sizeof text, RingString(7541), "TALL", "P1");
    // The answer must be registered before printing, since the message box appears during the
    // print call. The pending count of 0 at the end proves that it was shown with exactly this
    // text.
    user_.answerBox(IDOK, BoxMatch{text, std::nullopt, std::nullopt});
    // Refusing the panel is no failure of the job: printCabinet still expects success, and the
    // cabinet page alone remains.
    EXPECT_EQ(printCabinet(panel->lpCabinet, "short").size(), 1u);
    EXPECT_EQ(user_.pending(), 0u);
}

// A configuration without cabinets or crossbar switches: the dialog's
// counts say so, which lists them in the empty-category box, and the
// cabinet file is its header alone.
class EmptyCabinetReportTest : public kwbtest::ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // The mode is global, so the old one is kept before the switch to standalone and put back
        // in TearDown, ahead of the base fixture's own cleanup.
        mode_ = getKWBMode();
        setKWBMode(KWBMODE_STANDALONE);
        reportOptions_resetForTest();
        reportOptions_createForTest();
        rpt_resetPrintedReports();
    }
    void TearDown() override
    {
        freeReportBatch();
        reportOptions_resetForTest();
        setKWBMode(mode_);
        ReportTest::TearDown();
    }

private:
    int32_t mode_ = 0;
};

TEST_F(EmptyCabinetReportTest, TheDialogCountsNoneAndTheFileIsItsHeaderAlone)
{
    for (RptPrinted kind : {RPT_PRINT_CABINETS, RPT_PRINT_CROSSBARS}) {
        const RptCountFn count = rpt_printedCount(kind);
        ASSERT_NE(count, nullptr) << kind;
        EXPECT_EQ(count(REPORT_SCOPE_ALL), 0) << kind;
    }
    reports_generationOptions().scope = REPORT_SCOPE_ALL;
    EXPECT_EQ(runCabinetReport(), 0);
    const GeneratedReport* queued = reports_pending();
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->root->name, "cabinet-report");
    // Without this check an empty root would pass the loop below without a single comparison.
    ASSERT_FALSE(queued->root->children.empty());
    for (const ReportNode* child : queued->root->children)
        EXPECT_TRUE(child->name != "cabinet" && child->name != "general-box") << child->name;
}

// The large installation at a quarter with patchports: both printed
// reports on as many PDF pages as their manifests say.
TEST_F(CabinetPrintTest, TheLargeInstallationsCrossbarAndCabinetReportsPrintThePagesTheirManifestsCount)
{
    kwbtest::HostModel host;
    kwbtest::LargeInstallationOptions options;
    options.patchports = true;
    const kwbtest::LargeInstallation large = kwbtest::buildLargeInstallation(host, 1, options);
    ASSERT_FALSE(large.cabinets.empty());
    // The crossbar bit is added to the view bits from SetUp, because one set of settings serves
    // both reports in the loop.
    rpt_settings().reports |= RPT_BIT_CROSSBAR_REPORT;
    for (bool (*print)(HDC) : {rpt_sw_printCrossbarsOfScope, rpt_pan_printCabinetsOfScope}) {
        ReportJob job("A4");
        ASSERT_TRUE(job.start());
        ASSERT_TRUE(print(job.dc()));
        ASSERT_TRUE(job.finish());
        const kwbtest::SpoolJob spooled = lastJob();
        // Requiring more pages than there are cabinets keeps two equal but tiny counts from
        // passing the comparison with the PDF.
        EXPECT_GT(spooled.pages, static_cast<int>(large.cabinets.size()));
        EXPECT_EQ(kwbtest::pdfInfo(spooled.folder + "/job.pdf").pages, spooled.pages);
    }
}

} // namespace
