// The printed crossbar switch report on the sample's plant (XBAR01, 4 x 4)
// and on switches the tests add, read back from the spool.
#include "graf/rptsw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "di/cmint.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/relsets.h"
#include "di/switch.h"
#include "graf/crossbarreportgenerator.h"
#include "graf/crossbarreportlimiter.h"
#include "graf/reportnode.h"
#include "graf/reportoptions.h"
#include "graf/rptdriver.h"
#include "objs/oclcpp.h"
#include "report_fixture.h"
#include "sample_report_fixture.h"
#include "sampleplant.h"
#include "support/pdf_read.h"

namespace {

using kwbtest::ReportJob;
using kwbtest::SpoolLine;
using kwbtest::SpoolPage;
using kwbtest::SpoolText;

constexpr int32_t kIndent = RPT_INDENT;

// Prints one switch or the whole report and checks the spooled texts, lines and ellipses by
// position. A switch's first page is its main page and its configurations follow, which is why
// tests take pages[1] or back() for a matrix. The y coordinate grows down the page.
class CrossbarPrintTest : public kwbtest::SampleReportTest {
protected:
    void SetUp() override
    {
        SampleReportTest::SetUp();
        rpt_settings() = RptSettings{};
        rpt_settings().collectorScope = REPORT_SCOPE_ALL;
        // Set for the calls that print by scope; print() names its switch itself.
        rpt_settings().reports = RPT_BIT_CROSSBAR_REPORT;
    }
    static tagSWITCH* addSwitch(const char* name, int32_t ports, int32_t links)
    {
        tagSWITCH* crossbar = switch_saveNew(ports, links);
        // snprintf cuts a name that is too long to the field and still ends it with a null
        // character.
        std::snprintf(crossbar->szName, sizeof crossbar->szName, "%s", name);
        return crossbar;
    }
    // Every page of the switch's text pages.
    std::vector<SpoolPage> print(tagSWITCH* crossbar)
    {
        ReportJob job("A4");
        EXPECT_TRUE(job.start());
        EXPECT_TRUE(rpt_sw_printCrossbarSwitch(job.dc(), crossbar));
        EXPECT_TRUE(job.finish());
        return lastJob().pageViews;
    }
    // The label over a channel interface's column: the lowest of the
    // bottom-centred texts of its name.
    static const SpoolText* columnLabel(const SpoolPage& page, const std::string& name)
    {
        const SpoolText* label = nullptr;
        // A name can occur more than once on a page, so the alignment must match too and the
        // largest y wins. The result points into the page and is null when no text fits.
        for (const SpoolText& text : page.texts)
            if (text.text == name && text.align == (TA_BOTTOM | TA_CENTER) && (!label || text.y > label->y))
                label = &text;
        return label;
    }
    static bool hasLine(const SpoolPage& page, int x1, int y1, int x2, int y2)
    {
        // A line may have been drawn from either end, so both directions count. The coordinates
        // must match exactly, which the matrix test relies on.
        return std::any_of(page.lines.begin(), page.lines.end(), [&](const SpoolLine& line) {
            return (line.x1 == x1 && line.y1 == y1 && line.x2 == x2 && line.y2 == y2) ||
                   (line.x1 == x2 && line.y1 == y2 && line.x2 == x1 && line.y2 == y1);
        });
    }
    // The top of the matrix: its left edge runs down from it at the margin.
    static int matrixTop(const SpoolPage& page, int height)
    {
        // The height tells the matrix's edge from other upright lines at the margin. The smaller y
        // is the top whichever way the line was drawn; -1 means no such line and fails the
        // caller's check for a positive value.
        for (const SpoolLine& line : page.lines)
            if (line.x1 == RPT_MARGIN && line.x2 == RPT_MARGIN && std::abs(line.y2 - line.y1) == height)
                return std::min(line.y1, line.y2);
        return -1;
    }
};

TEST_F(CrossbarPrintTest, TheMainPageNamesTheSwitchItsDefaultAndItsInterfaces)
{
    // -1 takes the default away, which the page must show as "No default".
    switch_setDefaultConfig(plant_.crossbar, -1);
    const std::vector<SpoolPage> pages = print(plant_.crossbar);
    ASSERT_FALSE(pages.empty());
    const SpoolPage& page = pages[0];
    const SpoolText* title = page.find("XBAR01 [01]");
    ASSERT_NE(title, nullptr) << page.textLine();
    EXPECT_EQ(title->y, RPT_MARGIN);
    for (const char* heading : {"Normal / Default configuration:", "No default",
                                "Configurations:", "Channel interfaces:", "Control Unit Interfaces:"})
        EXPECT_NE(page.find(heading), nullptr) << heading;
    // Each channel interface hangs below its CHPID, cabled in; nothing goes
    // on below it.
    EXPECT_EQ(std::count_if(page.texts.begin(), page.texts.end(), [](const SpoolText& t) { return t.text == "In:"; }),
              4);
    // One for each of the four channel interfaces of the 4 x 4 switch.
    EXPECT_EQ(
        std::count_if(page.texts.begin(), page.texts.end(), [](const SpoolText& t) { return t.text == "Terminated"; }),
        4);
    const std::string joined = page.textLine();
    EXPECT_NE(joined.find(" in TAPE01"), std::string::npos) << joined;
    EXPECT_NE(joined.find(" in TAPE02"), std::string::npos) << joined;
    // The cable labels stand right-aligned in the cable column.
    EXPECT_TRUE(std::any_of(page.texts.begin(), page.texts.end(), [](const SpoolText& text) {
        // rfind from position 0 is a prefix test: "C0123" gives 0, while "XC0" gives npos.
        return text.align == TA_RIGHT && text.text.rfind("C0", 0) == 0;
    }));
}

TEST_F(CrossbarPrintTest, ASwitchOfOneInterfaceOnEachSideGetsNoConfigurationPages)
{
    tagSWITCH* single = addSwitch("SINGLE", 1, 1);
    switch_addConfig(single, "ONLY");
    // A new switch already has one configuration, so "ONLY" is its second; the two still add no
    // page to the main one.
    ASSERT_EQ(switch_getConfigCount(single), 2);
    EXPECT_EQ(print(single).size(), 1u);
    // One page per configuration otherwise, the default named.
    const int32_t configs = switch_getConfigCount(plant_.crossbar);
    const int32_t config = switch_addConfig(plant_.crossbar, "PROD");
    switch_setDefaultConfig(plant_.crossbar, config);
    const std::vector<SpoolPage> pages = print(plant_.crossbar);
    // The main page, the configurations there were before, and PROD: with one before, three pages.
    ASSERT_EQ(pages.size(), static_cast<size_t>(configs + 2));
    EXPECT_EQ(pages[0].find("No default"), nullptr);
    EXPECT_NE(pages[0].find("PROD"), nullptr);
    // An added configuration goes to the end, so its page is the job's last.
    EXPECT_NE(pages.back().find("XBAR01 configuration: PROD"), nullptr) << pages.back().textLine();
}

// The matrix: an indent per interface up to 8 a side, 13 indents square
// beyond; the band above divided at every column.
TEST_F(CrossbarPrintTest, TheMatrixIsAnIndentPerInterfaceOrThirteenIndentsSquare)
{
    struct Case {
        int32_t ports;
        int32_t links;
        int width;
        int height;
        int column;
    };
    // Four a side give four indents square with a column of one indent. Ten ports put both sides
    // at 13 indents, although there are just four links, and a column is a tenth of that in whole
    // units.
    for (const Case& c :
         {Case{4, 4, 4 * kIndent, 4 * kIndent, kIndent}, Case{10, 4, 13 * kIndent, 13 * kIndent, 13 * kIndent / 10}}) {
        SCOPED_TRACE(c.ports);
        tagSWITCH* crossbar = addSwitch("MATRIX", c.ports, c.links);
        // The one configuration a new switch starts with gives the second page, the matrix looked
        // at below.
        ASSERT_EQ(switch_getConfigCount(crossbar), 1);
        const std::vector<SpoolPage> pages = print(crossbar);
        ASSERT_EQ(pages.size(), 2u);
        const SpoolPage& page = pages[1];
        const int top = matrixTop(page, c.height);
        ASSERT_GT(top, 0);
        EXPECT_TRUE(hasLine(page, RPT_MARGIN, top, RPT_MARGIN + c.width, top));
        // The first divider of the band, which is one indent high and ends on the matrix's top
        // edge.
        EXPECT_TRUE(hasLine(page, RPT_MARGIN + c.column, top - kIndent, RPT_MARGIN + c.column, top));
        // One unit further right there is no line, so the column's width is pinned exactly.
        EXPECT_FALSE(hasLine(page, RPT_MARGIN + c.column + 1, top - kIndent, RPT_MARGIN + c.column + 1, top));
    }
}

// The sample's Normal configuration with rows 1-4 joined to interfaces 1-4:
// each connection is a dot of at least a millimetre on its crossing, under
// its column's label and beside its row's.
TEST_F(CrossbarPrintTest, TheConfigurationMatrixShowsEachConnectionAsADotOnItsCrossing)
{
    tagSWITCH* crossbar = plant_.crossbar;
    const std::string title = std::string("XBAR01 configuration: ") + swConfig_getName(crossbar, 0);
    // Joins port i to link i, so the four dots lie on the matrix's diagonal.
    for (int32_t i = 0; i < 4; ++i)
        swConfig_setConnection(crossbar, 0, i, i);
    const std::vector<SpoolPage> pages = print(crossbar);
    // Found by its title, so the test doesn't rest on where this configuration's page comes in the
    // job.
    const auto page = std::find_if(pages.begin(), pages.end(), [&](const SpoolPage& p) { return p.find(title); });
    ASSERT_NE(page, pages.end()) << title;
    constexpr int kMillimetre = 58; // 57.6 twips
    int dots = 0;
    for (const kwbtest::SpoolEllipse& dot : page->ellipses) {
        // Hollow ellipses and those of another brush are not connection dots.
        if (dot.hollow || dot.brush != 0)
            continue;
        ++dots;
        EXPECT_GE(dot.right - dot.left, kMillimetre);
        EXPECT_GE(std::abs(dot.bottom - dot.top), kMillimetre);
        // Halving whole numbers can lose half a unit: 100 and 159 give 129, not 129.5. The
        // comparisons of x with labels and of both lines with the centre therefore allow a
        // difference of 1.
        const int x = (dot.left + dot.right) / 2;
        const int y = (dot.top + dot.bottom) / 2;
        // The port under whose label the dot stands is joined to the link
        // beside whose label it stands.
        int32_t column = -1;
        int32_t row = -1;
        for (int32_t i = 0; i < 4; ++i) {
            const SpoolText* label = columnLabel(*page, rpt_sw_label(crossbar->lpPorts[i]->szName));
            if (label && std::abs(label->x - x) <= 1)
                column = i;
            const SpoolText* rowLabel = page->find(rpt_sw_label(crossbar->lpLinks[i]->szName));
            // The row label's y is its lower edge: at y 2000 with height 200 it covers 1800 to
            // 2000, and the dot's centre must fall within that.
            if (rowLabel && y <= rowLabel->y && y >= rowLabel->y - rowLabel->height)
                row = i;
        }
        ASSERT_TRUE(column >= 0 && row >= 0) << x << "," << y << " " << page->textLine();
        // The column is the port's index and the row the link's, in the order
        // swConfig_setConnection took them above.
        EXPECT_TRUE(swConfig_isConnectionDefined(crossbar, 0, column, row)) << column << " " << row;
        // An upright line must run through the dot's centre, and below a level one, so that the
        // dot sits on a crossing and not in a cell.
        EXPECT_TRUE(std::any_of(page->lines.begin(), page->lines.end(), [&](const SpoolLine& l) {
            return l.x1 == l.x2 && std::abs(l.x1 - x) <= 1 && std::min(l.y1, l.y2) <= y && std::max(l.y1, l.y2) >= y;
        })) << x;
        EXPECT_TRUE(std::any_of(page->lines.begin(), page->lines.end(), [&](const SpoolLine& l) {
            return l.y1 == l.y2 && std::abs(l.y1 - y) <= 1 && std::min(l.x1, l.x2) <= x && std::max(l.x1, l.x2) >= x;
        })) << y;
    }
    // The loop checks just the dots it finds; this count makes sure that none of the four is
    // absent.
    EXPECT_EQ(dots, 4);
}

TEST_F(CrossbarPrintTest, AChannelInterfaceTheConfigurationDoesNotConnectIsRegularAndNotInUse)
{
    tagSWITCH* crossbar = plant_.crossbar;
    const int32_t config = switch_addConfig(crossbar, "HALF");
    // Port 1 is joined to link 0 and port 0 is left idle, so the page has one interface of each
    // kind to compare.
    swConfig_setConnection(crossbar, config, 1, 0);
    // A copy, because the vector print returns is gone at the end of this statement. HALF was
    // added last, so its page is the last.
    const SpoolPage page = print(crossbar).back();
    ASSERT_NE(page.find("XBAR01 configuration: HALF"), nullptr);
    const std::string idle = crossbar->lpPorts[0]->szName;
    const std::string used = crossbar->lpPorts[1]->szName;
    const SpoolText* idleLabel = columnLabel(page, idle);
    const SpoolText* usedLabel = columnLabel(page, used);
    ASSERT_TRUE(idleLabel && usedLabel) << page.textLine();
    // Lighter type marks the interface that is not in use.
    EXPECT_LT(idleLabel->weight, usedLabel->weight);
    const SpoolText* heading = page.find("Channel Interfaces in use:");
    ASSERT_NE(heading, nullptr);
    std::vector<std::string> listed;
    // The list is picked out by position: below its own heading, above the next one, and one
    // indent in from the margin.
    for (const SpoolText& text : page.texts)
        if (text.y > heading->y && text.x == RPT_MARGIN + kIndent &&
            text.y < page.find("Control Unit Interfaces in use:")->y)
            listed.push_back(text.text);
    EXPECT_EQ(listed, (std::vector<std::string>{used}));
}

TEST_F(CrossbarPrintTest, ALongListOfCableEndsRightOfTheMatrixEndsBeforeTheMargin)
{
    tagSWITCH* crossbar = addSwitch("WIDE", 2, 2);
    tagCONTROLLER* controller = controller_createInSubsystem(plant_.controllers[0]->lpSubsystem, "LONGLISTCTRL", "");
    tagCA* adapter = CA_addToSegment(segment_createInController(controller, "0"), "CA0");
    // Twenty-four interfaces below one link make that row's list too long for the space beside the
    // matrix.
    for (int32_t i = 0; i < 24; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "INTERFACE%02d", i);
        kwbplant::hangBelow(crossbar->lpLinks[0], cuInt_addToCA(adapter, name, -1, INTTYPE_PARALLEL));
    }
    // at() throws if the configuration's page is not there, where an index would read past the
    // end.
    const SpoolPage page = print(crossbar).at(1);
    const SpoolText* more = page.find(" ...");
    ASSERT_NE(more, nullptr) << page.textLine();
    // The page geometry is still held after the job has finished, so the limit can be worked out
    // from it here.
    const ReportPage& geometry = rpt_page();
    // Three indents short of the right margin. Names may start up to this point, while the dots
    // that stand for the rest start beyond it.
    const int limit = geometry.pageWidth - geometry.rightMargin - 3 * kIndent;
    EXPECT_GT(more->x, limit);
    int names = 0;
    for (const SpoolText& text : page.texts) {
        // Keeps to the texts on the same row as the dots and leaves out the dots themselves, which
        // are told apart by address.
        if (text.y != more->y || text.align != (TA_BOTTOM | TA_LEFT) || &text == more)
            continue;
        EXPECT_LE(text.x, limit) << text.text;
        names += text.text.find("INTERFACE") != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(names, 1);
    // Fewer than 24 shows that the list was cut; more than one, above, that it wasn't cut at once.
    EXPECT_LT(names, 24);
}

TEST_F(CrossbarPrintTest, TheReportPrintsTheSwitchesInLabelOrderUnderSwitches)
{
    // XBAR99 is made before XBAR00, and both after the sample's XBAR01, so neither the order of
    // creation nor its reverse would pass as label order.
    addSwitch("XBAR99", 1, 1);
    addSwitch("XBAR00", 1, 1);
    EXPECT_EQ(rpt_sw_countCrossbarSwitches(REPORT_SCOPE_ALL), 3);
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    ASSERT_TRUE(rpt_sw_printCrossbarReport(job.dc(), REPORT_SCOPE_ALL));
    // Copied while the job is still open, as the list belongs to the shared page state.
    const std::vector<std::string> contents = rpt_page().contents;
    ASSERT_TRUE(job.finish());
    ASSERT_FALSE(contents.empty());
    // A prefix test at position 0, so the heading must also stand without an indent, at the
    // contents' top level.
    EXPECT_EQ(contents.front().rfind("Switches", 0), 0u) << contents.front();
    std::vector<std::string> titles;
    for (const SpoolPage& page : lastJob().pageViews)
        for (const SpoolText& text : page.texts)
            if (text.y == RPT_MARGIN && text.x == RPT_MARGIN && text.text.find(" [") != std::string::npos)
                titles.push_back(text.text);
    // Titles are known by their place in the top left corner and by " [", which leaves out the
    // configuration pages' titles.
    EXPECT_EQ(titles, (std::vector<std::string>{"XBAR00 [00]", "XBAR01 [01]", "XBAR99 [99]"}));
}

// The sample's report as a reader finds it in the PDF: the switch's title
// and its default configuration.
TEST_F(CrossbarPrintTest, TheSampleReportsPdfNamesTheSwitchAndItsDefault)
{
    const int32_t defaultConfig = switch_getDefaultConfig(plant_.crossbar);
    // A negative index means no default, and there would be no name to look for below.
    ASSERT_GE(defaultConfig, 0);
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    ASSERT_TRUE(rpt_sw_printCrossbarsOfScope(job.dc()));
    ASSERT_TRUE(job.finish());
    std::string text;
    ASSERT_TRUE(kwbtest::runTool({"pdftotext", lastJob().folder + "/job.pdf", "-"}, text));
    EXPECT_NE(text.find("XBAR01 [01]"), std::string::npos) << text;
    EXPECT_NE(text.find(swConfig_getName(plant_.crossbar, defaultConfig)), std::string::npos) << text;
}

// A file may link a director port below a crossbar link: it prints by its
// own name, with no switch or controller after it, and the crossbar file
// leaves it out.
TEST_F(CrossbarPrintTest, ADirectorPortBelowALinkPrintsByItsOwnName)
{
    OclTemplate<tagDIRPORT> ports(64);
    dir_dirPortSet(plant_.directors[0], ports.getOclRef());
    ASSERT_GT(ports.size(), 0);
    tagDIRPORT* port = ports.at(0);
    tagLINK* link = plant_.crossbar->lpLinks[0];
    const int32_t before = logcableSrc_getnSubCmInts(link);
    // Inserting at the current count puts the port after whatever already hangs below the link.
    logcableSrc_insertSubCmInt(link, port, before);
    const RptSwLinkedEnd end = rpt_sw_linkedEndText(reinterpret_cast<const tagHEADER*>(port));
    // No owner means no " in " part either, unlike a control unit interface, which prints as in "
    // in TAPE01".
    EXPECT_EQ(end.owner, nullptr);
    EXPECT_FALSE(end.text.empty());
    EXPECT_EQ(end.text.find(" in "), std::string::npos) << end.text;
    const std::vector<SpoolPage> pages = print(plant_.crossbar);
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find(end.text), nullptr) << pages[0].textLine();

    reportOptions_generationOptions()->scope = REPORT_SCOPE_ALL;
    CrossbarReportLimiter limiter(reportOptions_generationOptions());
    CrossbarReportGenerator generator(&limiter);
    // Takes over the result before it is filled, so the tree is freed however the test ends.
    std::unique_ptr<GeneratedReport> result(generator.result);
    generator.generate();
    int32_t connectors = 0;
    // A std::function, because the lambda has to call itself by name to go down through the
    // children.
    std::function<void(const ReportNode&)> walk = [&](const ReportNode& node) {
        // The comparison adds 1 or 0; a connector with another value doesn't count.
        connectors += node.name == "connector" && node.value == end.text;
        for (const ReportNode* child : node.children)
            walk(*child);
    };
    walk(*result->root);
    EXPECT_EQ(connectors, 0);
    // Takes the port off again, so the link is left with the interfaces it had before.
    logcableSrc_removeSubCmInt(link, port);
}

} // namespace
