// The printed switch report on the sample's plant, read back from the
// spool: the pages of each director, the contents line, the walks of the
// ports towards processors and control units, and the director collector.
#include "graf/rptdir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/diview.h"
#include "di/objname.h"
#include "di/relsets.h"
#include "elements_fixture.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/reportnode.h"
#include "graf/reportoptions.h"
#include "graf/rptdriver.h"
#include "graf/select.h"
#include "graf/switchreportgenerator.h"
#include "graf/switchreportlimiter.h"
#include "objs/msgcat.h"
#include "objs/obj.h"
#include "objs/oclcpp.h"
#include "report_lines.h"
#include "report_tree.h"
#include "sample_report_fixture.h"
#include "support/large_install.h"
#include "support/pdf_read.h"

namespace {

using kwbtest::ReportJob;
using kwbtest::SpoolPage;
using kwbtest::SpoolText;

// Prints the switch report for the sample's two directors and checks page order, route lines and
// contents through the spooled texts. print() runs the report with whatever the global settings
// and options hold at that moment, and textPages() first narrows them to the text pages of one
// director. That narrowing stays in force afterwards, so a test that goes on with another scope
// must set it again. Lines on a page are told apart by y, which grows downwards. The collector is
// also called directly, and the last test runs the report generator on the same plant to compare
// its tree.
std::string dirName(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    nameObjectBarText(object, text, sizeof text);
    return text;
}

class SwitchPrintTest : public kwbtest::SampleReportTest {
protected:
    void SetUp() override
    {
        SampleReportTest::SetUp();
        rpt_settings() = RptSettings{};
        rpt_settings().collectorScope = REPORT_SCOPE_ALL;
        // Both parts are on by default; tests that need the diagram or the text alone overwrite
        // this mask.
        rpt_settings().reports = RPT_BIT_SWITCH_DIAGRAM | RPT_BIT_SWITCH_REPORT;
        reportOptions_generationOptions()->scope = REPORT_SCOPE_ALL;
        // Read after the base SetUp, so TearDown gives back the values in force when the test body
        // began.
        skipInteriors_ = getGbSkipInteriors();
        skipShadow_ = getGbSkipShadow();
    }
    void TearDown() override
    {
        // A diagram page leaves the painting's fonts and switches as the
        // printer had them, which the painting tests after these do not.
        drawtext_destroyFonts();
        setGbSkipInteriors(skipInteriors_);
        setGbSkipShadow(skipShadow_);
        // The collector test selects directors and a port of the plant; the selection is emptied
        // before the base class tears down.
        sel_clearSelections();
        SampleReportTest::TearDown();
    }
    // The pages the report printed after the job's first one, and the
    // contents lines it added.
    std::vector<SpoolPage> print()
    {
        return kwbtest::printedPages(root(), [this](HDC dc) {
            const bool printed = rpt_dir_printSwitchReport(dc);
            // The contents lines must be taken inside the job, since its destructor ends them.
            contents_ = rpt_page().contents;
            return printed;
        });
    }
    // The text pages of the director alone.
    std::vector<SpoolPage> textPages(size_t director)
    {
        rpt_settings().reports = RPT_BIT_SWITCH_REPORT;
        reportOptions_generationOptions()->scope = REPORT_SCOPE_LIMITED;
        reportOptions_generationOptions()->notLimited[LIMIT_SWITCHES] = false;
        // A list of one object under a limited scope lets just this director through.
        reportOptions_generationOptions()->limitObjects[LIMIT_SWITCHES] = {&plant_.directors[director]->hdr};
        std::vector<SpoolPage> pages = print();
        // A fatal assertion needs a void function, so an empty result is recorded as a failure
        // here and still returned.
        EXPECT_FALSE(pages.empty());
        return pages;
    }
    // The page of the pages that holds the first text the test takes.
    static const SpoolPage* pageWith(const std::vector<SpoolPage>& pages,
                                     const std::function<bool(const SpoolText&)>& test, const SpoolText** found)
    {
        // Searches in page order, then in text order, and stops at the first hit. Both results
        // point into `pages`, so the caller must keep that vector alive while it uses them.
        for (const SpoolPage& page : pages)
            for (const SpoolText& text : page.texts)
                if (test(text)) {
                    *found = &text;
                    return &page;
                }
        *found = nullptr;
        return nullptr;
    }
    // A text page has a section heading or a route line; a diagram page
    // names objects only.
    static bool isTextPage(const SpoolPage& page)
    {
        for (const SpoolText& text : page.texts)
            for (const char* start : {"PORTS ", "via ", "on ", "to "})
                if (text.text.rfind(start, 0) == 0)
                    return true;
        return false;
    }
    std::vector<tagDIR*> collected(int32_t scope)
    {
        // The list comes back in the collector's own order, which the tests compare as well as the
        // members.
        OclTemplate<tagDIR> list(4);
        rpt_dir_collectSwitches(scope, list.getOclRef());
        return list.toVector();
    }
    tagDIRSOC* socket(size_t director, int32_t number) const
    {
        return dir_findDirSoc(plant_.directors[director], number);
    }
    static std::vector<const SpoolText*> onLine(const SpoolPage& page, int y)
    {
        // The pointers refer to the page's own texts and hold as long as the page does.
        std::vector<const SpoolText*> line;
        for (const SpoolText& text : page.texts)
            if (text.y == y)
                line.push_back(&text);
        return line;
    }
    static bool lineHas(const SpoolPage& page, int y, const std::string& text)
    {
        for (const SpoolText* each : onLine(page, y))
            if (each->text == text)
                return true;
        return false;
    }

    std::vector<std::string> contents_;
    int32_t skipInteriors_ = 0;
    int32_t skipShadow_ = 0;
};

TEST_F(SwitchPrintTest, EachDirectorTakesItsDiagramPagesThenItsTextPageUnderOneContentsLine)
{
    // The report runs three times, text alone, diagrams alone, then both, so that the combined run
    // can be measured against its parts.
    rpt_settings().reports = RPT_BIT_SWITCH_REPORT;
    const std::vector<SpoolPage> text = print();
    // Each director's diagram is two pages across, each titled with the
    // director and its column.
    std::vector<std::string> titles;
    // The titles come in print order: index 2 * d is the first column of director d and 2 * d + 1
    // the second, so director 1 has entries 2 and 3.
    for (size_t d = 0; d < 2; ++d)
        for (const char* column : {"  (1 of 2)", "  (2 of 2)"})
            titles.push_back(dirName(plant_.directors[d]) + column);
    rpt_settings().reports = RPT_BIT_SWITCH_DIAGRAM;
    const std::vector<SpoolPage> diagrams = print();
    ASSERT_EQ(diagrams.size(), titles.size());
    for (size_t i = 0; i < titles.size(); ++i) {
        EXPECT_NE(diagrams[i].find(titles[i]), nullptr) << titles[i];
        EXPECT_FALSE(isTextPage(diagrams[i])) << titles[i];
    }
    rpt_settings().reports = RPT_BIT_SWITCH_DIAGRAM | RPT_BIT_SWITCH_REPORT;
    const std::vector<SpoolPage> pages = print();
    // Printing both parts together adds no page and drops none.
    ASSERT_EQ(pages.size(), text.size() + diagrams.size());
    // Each director's heading page follows its diagram pages.
    std::vector<size_t> headings;
    // This heading marks the page on which a director's text begins; further text pages of the
    // same director do not count as a start.
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].find("PORTS ON THE PROCESSOR SIDE:") != nullptr)
            headings.push_back(i);
    ASSERT_EQ(headings.size(), 2u);
    for (size_t d = 0; d < 2; ++d) {
        // Guards the subtraction below: headings[d] is unsigned, and a value under 2 would wrap to
        // a huge index.
        ASSERT_GE(headings[d], 2u);
        EXPECT_NE(pages[headings[d] - 2].find(titles[2 * d]), nullptr) << "the diagram pages first";
        EXPECT_NE(pages[headings[d] - 1].find(titles[2 * d + 1]), nullptr) << "the diagram pages first";
        EXPECT_NE(pages[headings[d]].find(dirName(plant_.directors[d])), nullptr);
    }
    // The first director's two diagram pages are pages 0 and 1, so its text starts on page 2.
    EXPECT_EQ(headings[0], 2u);
    // Two lines for the whole report, a "Switches" line and a blank one, not two for each
    // director.
    ASSERT_EQ(contents_.size(), 2u);
    EXPECT_EQ(contents_[0].rfind("Switches", 0), 0u);
    EXPECT_EQ(contents_[1], " ");
}

TEST_F(SwitchPrintTest, ALimiterAcceptingNoDirectorPrintsNoPageAndNoContentsLine)
{
    reportOptions_generationOptions()->scope = REPORT_SCOPE_LIMITED;
    // Limited by switches with none in the list. printedPages still expects the report to return
    // true, so finding nothing to print is a success.
    reportOptions_generationOptions()->notLimited[LIMIT_SWITCHES] = false;
    reportOptions_generationOptions()->limitObjects[LIMIT_SWITCHES] = {};
    EXPECT_TRUE(print().empty());
    EXPECT_TRUE(contents_.empty());
}

TEST_F(SwitchPrintTest, APortPatchedTwiceToItsChpidPrintsThreeRouteLinesWithACableEach)
{
    // Director 1's first port is cabled straight to its CHPID: two spare
    // patchports go between them, each with a cable of its own.
    auto* port = reinterpret_cast<tagDIRPORT*>(socket(1, 0)->lpDirPL);
    // The path has to be taken now: once the patchports are in between, the port's lpSuper leads
    // to a connector instead.
    ASSERT_EQ(port->lpSuper->type, TYPE_PATH);
    auto* path = reinterpret_cast<tagPATH*>(port->lpSuper);
    ASSERT_EQ(kwbtest::patchEndThroughTwoPatchports(path), &port->cm.hdr);
    // The helper's upper patchport, by the path, holds T1, the lower T2.
    auto* lower = reinterpret_cast<tagCONNECTOR*>(port->lpSuper);
    // The chain upwards from the port is now lower patchport, upper patchport, path.
    auto* upper = reinterpret_cast<tagCONNECTOR*>(lower->lpUpper);
    char own[RINGSTRING_SIZE] = {};
    // The port's own cable label is read from the model, as T1 and T2 name only the patchports'
    // cables.
    cable_show(port, own, sizeof own, CABLE_TEXT_LABEL);

    const std::vector<SpoolPage> pages = textPages(1);
    const SpoolPage& page = pages.front();
    // The route is printed from the port outwards, so the lower patchport comes first, then the
    // upper one, and the CHPID ends it.
    const SpoolText* first = page.find("via " + dirName(lower));
    const SpoolText* second = page.find("via " + dirName(upper));
    const SpoolText* chpid = page.find("on " + dirName(path));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(chpid, nullptr);
    EXPECT_LT(first->y, second->y);
    EXPECT_LT(second->y, chpid->y);
    // Steps on the way are lighter than bold; the line where the route ends is bold.
    EXPECT_LT(first->weight, FW_BOLD);
    EXPECT_LT(second->weight, FW_BOLD);
    EXPECT_GE(chpid->weight, FW_BOLD);
    // Each line carries the cable that leads to the object it names: the port's own cable to the
    // lower patchport, T2 from there to the upper one, and T1 from that to the CHPID.
    EXPECT_TRUE(lineHas(page, first->y, own)) << "the port's own cable";
    EXPECT_TRUE(lineHas(page, second->y, "T2")) << "the first patchport's";
    EXPECT_TRUE(lineHas(page, chpid->y, "T1")) << "the second patchport's";
}

TEST_F(SwitchPrintTest, ALinkToAnInterfacePrintsItInItsControllerThenWhatTheControllerReachesWithTheCable)
{
    auto* link = reinterpret_cast<tagDIRLINK*>(socket(0, 0x18)->lpDirPL);
    // The first interface on the link gives both the controller name and the cable label that the
    // printed lines are checked against.
    auto* interface = reinterpret_cast<tagCUINT*>(logcableSrc_getSubCmInt(link, 0));
    tagCONTROLLER* controller = cuInt_getController(interface);
    char label[RINGSTRING_SIZE] = {};
    cable_show(interface, label, sizeof label, CABLE_TEXT_LABEL);
    const std::vector<SpoolPage> pages = textPages(0);
    const SpoolText* to = nullptr;
    // The director's text may run over several pages, so the line is looked up on all of them by
    // its "to " start and the controller's name.
    const SpoolPage* found = pageWith(
        pages,
        [&](const SpoolText& text) {
            return text.text.rfind("to ", 0) == 0 &&
                   text.text.find(" in " + std::string(controller->szName)) != std::string::npos;
        },
        &to);
    ASSERT_NE(found, nullptr);
    const SpoolPage& page = *found;
    EXPECT_GE(to->weight, FW_BOLD);
    const SpoolText* reaching = nullptr;
    // Takes the first text below the "to" line that starts with " reaching ", leading space
    // included; a later route's line does not replace it.
    for (const SpoolText& text : page.texts)
        if (text.y > to->y && text.text.rfind(" reaching ", 0) == 0 && reaching == nullptr)
            reaching = &text;
    ASSERT_NE(reaching, nullptr);
    // The second line is set in by half the report's indent from the first.
    EXPECT_EQ(reaching->x, to->x + rpt_page().indent / 2);
    EXPECT_FALSE(lineHas(page, to->y, label)) << "the cable is on the second line";
    EXPECT_TRUE(lineHas(page, reaching->y, label));
    for (const SpoolPage& each : pages)
        EXPECT_EQ(each.find("PORTS CHAINED TO OTHER SWITCHES:"), nullptr) << "no chained port, no heading";
}

TEST_F(SwitchPrintTest, TheCollectorsScopesAndOrders)
{
    tagDIR* first = plant_.directors[0];
    tagDIR* second = plant_.directors[1];
    EXPECT_EQ(collected(REPORT_SCOPE_ALL), (std::vector<tagDIR*>{first, second})) << "pool order";
    // The same counter serves the print dialog, so it must be registered and agree with the
    // collector for each scope.
    ASSERT_NE(rpt_printedCount(RPT_PRINT_SWITCHES), nullptr) << "the dialog counts them";
    EXPECT_EQ(rpt_printedCount(RPT_PRINT_SWITCHES)(REPORT_SCOPE_ALL), 2);
    EXPECT_EQ(rpt_printedCount(RPT_PRINT_SWITCHES)(REPORT_SCOPE_SELECTED), 0) << "nothing selected";
    // Selection order, each director once although one of its ports is
    // selected too.
    sel_selectObj(&second->hdr);
    // The second director is selected before the first, so the result can't be mistaken for pool
    // order. The port then selected belongs to the second director, which must not appear twice.
    sel_selectObj(&first->hdr);
    sel_selectObj(socket(1, 0)->lpDirPL);
    EXPECT_EQ(collected(REPORT_SCOPE_SELECTED), (std::vector<tagDIR*>{second, first}));
    EXPECT_EQ(rpt_dir_countSwitches(REPORT_SCOPE_SELECTED), 2);
    EXPECT_TRUE(collected(REPORT_SCOPE_LIMITED).empty()) << "the collector takes no other scope";
    // Visible rebuilds the diagram first and leaves the paper as it was.
    const std::vector<int32_t> paper{getGPaperLength(), getGPaperWidth(), getGBorderT(),
                                     getGBorderL(),     getGBorderR(),    getGBorderB()};
    // Six different values, none equal to another, so a value lost or swapped with its neighbour
    // by the rebuild shows up below.
    setGPaperLength(20000);
    setGPaperWidth(15000);
    setGBorderT(11);
    setGBorderL(12);
    setGBorderR(13);
    setGBorderB(14);
    const int32_t flag = getViewFlag(VIEWFLAG_PROCESSORS_HIDDEN);
    const std::vector<tagDIR*> visible = collected(REPORT_SCOPE_VISIBLE);
    // Built after the collector ran, from the places its rebuild left: a director counts as shown
    // when the right edge of its rectangle is not 0. The list follows the plant's order, so the
    // comparison checks order too.
    std::vector<tagDIR*> marked;
    for (tagDIR* director : plant_.directors)
        if (director->place.rc.right != 0)
            marked.push_back(director);
    EXPECT_EQ(visible, marked) << "those the rebuilt diagram shows";
    EXPECT_EQ(getGPaperLength(), 20000);
    EXPECT_EQ(getGPaperWidth(), 15000);
    EXPECT_EQ((std::vector<int32_t>{getGBorderT(), getGBorderL(), getGBorderR(), getGBorderB()}),
              (std::vector<int32_t>{11, 12, 13, 14}));
    EXPECT_EQ(getViewFlag(VIEWFLAG_PROCESSORS_HIDDEN), flag);
    // TearDown does not restore the paper. The checks since it was changed are non-fatal, so a
    // failure among them still reaches these lines. The indexes follow the order saved above:
    // length, width, then top, left, right and bottom border.
    setGPaperLength(paper[0]);
    setGPaperWidth(paper[1]);
    setGBorderT(paper[2]);
    setGBorderL(paper[3]);
    setGBorderR(paper[4]);
    setGBorderB(paper[5]);
}

// The large installation's eight directors, each with its text pages, on
// the pages the manifest counts. (Their diagram pages are left out: a
// diagram page of the large installation leaves the painting's state
// changed for the painting tests that follow in this program.)
TEST_F(SwitchPrintTest, TheLargeInstallationsDirectorsPrintOnThePagesItsManifestCounts)
{
    kwbtest::HostModel host;
    const kwbtest::LargeInstallation large = kwbtest::buildLargeInstallation(host, 1);
    kwbtest::PlacedModel::closeUnit();
    rpt_settings().reports = RPT_BIT_SWITCH_REPORT;
    // The sample's two directors stay in the model beside the new ones, so eight added directors
    // make ten.
    ASSERT_EQ(rpt_dir_countSwitches(REPORT_SCOPE_ALL), static_cast<int32_t>(large.directors.size()) + 2);
    // A job of its own instead of print(), which drops the first page and returns neither the
    // job's folder nor its page count.
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    ASSERT_TRUE(rpt_dir_printSwitchReport(job.dc()));
    ASSERT_TRUE(job.finish());
    const kwbtest::SpoolJob spooled = lastJob();
    size_t headings = 0;
    for (const SpoolPage& page : spooled.pageViews) {
        headings += page.find("PORTS ON THE PROCESSOR SIDE:") != nullptr ? 1 : 0;
        // The job's first page, opened by start() before the report prints, is among these, so a
        // page without texts is accepted.
        EXPECT_TRUE(page.texts.empty() || isTextPage(page));
    }
    EXPECT_EQ(headings, large.directors.size() + 2) << "the sample's two and the installation's";
    for (const tagDIR* director : large.directors) {
        bool named = false;
        // A director's name may be on any page of the job, so all are searched before it counts as
        // missing.
        for (const SpoolPage& page : spooled.pageViews)
            named = named || page.find(dirName(director)) != nullptr;
        EXPECT_TRUE(named) << dirName(director);
    }
    // The PDF must have as many pages as the spool counts for the job.
    EXPECT_EQ(kwbtest::pdfInfo(spooled.folder + "/job.pdf").pages, spooled.pages);
}

// The internal link of a file may hold something other than a CU interface
// first: neither report shows an internal control unit, and both go on.
TEST_F(SwitchPrintTest, AnInternalLinkWithoutACuInterfaceFirstShowsNoInternalControlUnit)
{
    tagDIRSOC* cup = dir_findCUPDirSoc(plant_.directors[0]);
    // Without an internal port in the sample, the link at 0x18 is flagged as one; the lookup below
    // must then find that very socket.
    if (cup == nullptr) {
        cup = socket(0, 0x18);
        cup->wFlags |= DIRSOC_CUP;
    }
    ASSERT_EQ(dir_findCUPDirSoc(plant_.directors[0]), cup);
    auto* link = reinterpret_cast<tagDIRLINK*>(cup->lpDirPL);
    OclTemplate<tagDIRPORT> ports(64);
    dir_dirPortSet(plant_.directors[1], ports.getOclRef());
    ASSERT_GT(ports.size(), 0);
    // A port of the other director goes in at position 0, so the first thing on the internal link
    // is no longer a CU interface.
    logcableSrc_insertSubCmInt(link, ports.at(0), 0);
    const std::vector<SpoolPage> pages = textPages(0);
    for (const SpoolPage& page : pages)
        EXPECT_EQ(page.find("Control Unit:"), nullptr);

    // textPages() left the scope limited; the generator is to run over all switches.
    reportOptions_generationOptions()->scope = REPORT_SCOPE_ALL;
    SwitchReportLimiter limiter(reportOptions_generationOptions());
    SwitchReportGenerator generator(&limiter);
    // The test takes ownership of the result before generate() runs, and reads the tree through
    // this pointer afterwards.
    const std::unique_ptr<GeneratedReport> result(generator.result);
    generator.generate();
    const std::vector<const ReportNode*> switches = kwbtest::childrenNamed(*result->root, "switch");
    ASSERT_FALSE(switches.empty());
    // The node must be left out altogether, not written empty.
    EXPECT_EQ(kwbtest::childNamed(*switches[0], "internal-control-units"), nullptr);
    // Takes the inserted port off the link again, so it no longer hangs on a second director's
    // port when the plant is torn down.
    logcableSrc_removeSubCmInt(link, ports.at(0));
}

} // namespace
