/*
 * Runs whole diagram builds and the functions around them on small configurations, and checks
 * spacing, size in units and pages, page breaks, compression, text heights and the written dump
 * and picture. A typical test sets preferences and view flags, makes records inside a unit of
 * work, closes the unit and calls diagram_build(); it then reads the global layout state or the
 * list of steps that the last build ran. The unit has to be closed first, because a build during a
 * unit with logged changes runs no step and only marks the positions dirty. Preferences, page
 * parameters and compression are shared state that outlives a test, so SetUp() and TearDown()
 * reset much of it.
 */
#include "graf/diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <plat/msgbox.h>
#include <plat/print.h>

#include "di/diview.h"
#include "di/join.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/stringtp.h"
#include "graf/bands.h"
#include "graf/cdraw.h"
#include "graf/drawtext.h"
#include "graf/extents.h"
#include "graf/laydump.h"
#include "graf/layparams.h"
#include "graf/pagebreak.h"
#include "graf/placer.h"
#include "objs/calllog.h"
#include "objs/globalflags.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/utilwin.h"
#include "paint_fixture.h"
#include "report_job.h"
#include "support/assert_hook.h"
#include "support/imt_text.h"
#include "support/layout_dump.h"
#include "support/png_read.h"
#include "support/record_capture.h"
#include "support/scripted_user.h"
#include "support/spool_view.h"

namespace {

constexpr int32_t PREF_CABLE_DESCRIPTIONS = 17;
constexpr int32_t PREF_PENTAGONS = 22;
constexpr int32_t PREF_PAGE_BREAKS = 27;
constexpr int32_t PREF_DIAGONAL = 33;

class DiagramBuildTest : public kwbtest::PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        // A build runs outside a unit of work, as after a command.
        PlacedModel_closeUnit();
        setGlobalFlag(PREF_PAGE_BREAKS, 0);
        // Setting the preference is not enough: PageParams takes it up in recalculate().
        PageParams::getInstance().recalculate();
    }
    void TearDown() override
    {
        setViewFlag(VIEWFLAG_UNCONNECTED, 0);
        if (OCL orphans = getOCLHosOrphans()) {
            // The global is cleared before the list goes, so it does not point at a deleted list.
            setOCLHosOrphans(nullptr);
            ocl_del(orphans);
        }
        // A width limit or compression left on would change how the next test's build runs.
        snk_setWidthLimitForTest(0);
        snk_resetCompressionForTest();
        setGbReportDrawing(0);
        setShowHide(0);
        PaintTest::TearDown();
    }
    static void PlacedModel_closeUnit() { kwbtest::PlacedModel::closeUnit(); }
    // Orphan strings of 32 interfaces each, shown as objects not connected
    // to processors: a placed row at least `width` units wide at the
    // normal interface pitch.
    static void orphanRow(int32_t width)
    {
        constexpr int32_t INTERFACES = 32;
        constexpr int32_t NORMAL_PITCH = 12;
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        tagSTRINGTYPE* type = stringtp_saveNew();
        // Each string counts for 32 * 12 = 384 units, and strings are added until the width is
        // reached: 300 gives one string, 500 gives two and 3001 gives eight.
        for (int32_t placed = 0; placed < width; placed += INTERFACES * NORMAL_PITCH) {
            tagHOS* hos = hos_saveNew(type);
            for (int32_t i = 0; i < INTERFACES; ++i)
                hosInt_addToHos(hos, "H");
            addOCLHosOrphans(&hos->hdr);
        }
        PlacedModel_closeUnit();
        // Without this view flag the strings stay in the store but take no room in the diagram.
        setViewFlag(VIEWFLAG_UNCONNECTED, 1);
    }
    // The visibility step runs once in each attempt, so its count in the step list is the number
    // of attempts: 2 when a build was repeated compressed.
    static size_t attempts()
    {
        const auto& steps = diagram_lastBuildSteps();
        return size_t(std::count(steps.begin(), steps.end(), "snk_computeVisibility(0)"));
    }
    static bool stepRan(const char* step)
    {
        const auto& steps = diagram_lastBuildSteps();
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }
    // Margins in effect without printing: the page breaks are shown.
    static void showPageBreaks()
    {
        setGlobalFlag(PREF_PAGE_BREAKS, 1);
        PageParams::getInstance().recalculate();
    }
};

// One row of the parameter table. The pointer to member picks the field, so the loop can read it
// again from layoutParams() after each layparams_assign().
struct ParamCase {
    const char* name;
    int32_t LayoutParams::*field;
    int32_t normal;
    int32_t compressed;
};

TEST_F(DiagramBuildTest, SpacingParametersNormalAndCompressed)
{
    // Compression is not a plain halving: the cell width goes from 24 to 18, the converter
    // connector from 7 to 3, and the machine margin and band separation stay as they are.
    const ParamCase cases[] = {
        {"gnInterfacePitch", &LayoutParams::gnInterfacePitch, 12, 6},
        {"gnInterfaceCellWidth", &LayoutParams::gnInterfaceCellWidth, 24, 18},
        {"gnInterfaceCellWidthWide", &LayoutParams::gnInterfaceCellWidthWide, 42, 27},
        {"gnConnectorWidth", &LayoutParams::gnConnectorWidth, 8, 4},
        {"gnPanelWidth", &LayoutParams::gnPanelWidth, 40, 20},
        {"gnColumnGap", &LayoutParams::gnColumnGap, 24, 12},
        {"gnWideColumnGap", &LayoutParams::gnWideColumnGap, 48, 24},
        {"gnConverterConnectorWidth", &LayoutParams::gnConverterConnectorWidth, 7, 3},
        {"gnMachineMargin", &LayoutParams::gnMachineMargin, 15, 15},
        {"gnBandSeparation", &LayoutParams::gnBandSeparation, 25, 25},
    };
    for (bool compressed : {false, true}) {
        layparams_assign(compressed);
        for (const ParamCase& c : cases)
            EXPECT_EQ(layoutParams().*c.field, compressed ? c.compressed : c.normal)
                << c.name << (compressed ? " compressed" : " normal");
    }
}

TEST_F(DiagramBuildTest, ParametersFollowPreferencesViewFlagsAndTheProcessorView)
{
    // The view mode outlives the test, so it is kept here and put back after the checks.
    const BOOL vertical = isVerticalViewMode();
    setVerticalViewMode(TRUE);
    setGlobalFlag(PREF_PENTAGONS, 1);
    layparams_assign(false);
    EXPECT_EQ(layoutParams().gnChpidPitch, 12);
    EXPECT_EQ(layoutParams().gnChpidInset, 4);
    EXPECT_EQ(layoutParams().gnConverterPointDepth, 7);
    setVerticalViewMode(FALSE);
    setGlobalFlag(PREF_PENTAGONS, 0);
    layparams_assign(false);
    EXPECT_EQ(layoutParams().gnChpidPitch, 10);
    EXPECT_EQ(layoutParams().gnChpidInset, 2);
    EXPECT_EQ(layoutParams().gnConverterPointDepth, 14);
    setVerticalViewMode(vertical);

    const int32_t patchports = getViewFlag(VIEWFLAG_PATCHPORTS);
    setGlobalFlag(PREF_CABLE_DESCRIPTIONS, 0);
    setViewFlag(VIEWFLAG_PATCHPORTS, 1);
    layparams_assign(false);
    EXPECT_EQ(layoutParams().gnCableLabelBlockHeight, 44);
    // Descriptions raise the label block from 44 to 80, but only together with the patchports: the
    // last group hides those with the preference still on, and the height is 44 again.
    setGlobalFlag(PREF_CABLE_DESCRIPTIONS, 1);
    layparams_assign(false);
    EXPECT_EQ(layoutParams().gnCableDescHeight, 8);
    EXPECT_EQ(layoutParams().gnCableLabelBlockHeight, 80);
    // The global is a second copy of the layout parameter; layparams_assign() has to keep the two
    // equal.
    EXPECT_EQ(gnCableDescHeight, 8) << "the painters' copy";
    setViewFlag(VIEWFLAG_PATCHPORTS, 0);
    layparams_assign(false);
    EXPECT_EQ(layoutParams().gnCableLabelBlockHeight, 44) << "descriptions need the patchports shown";
    setViewFlag(VIEWFLAG_PATCHPORTS, patchports);
}

TEST_F(DiagramBuildTest, DiagonalLinesFollowThePreferenceAtEveryBuild)
{
    setGlobalFlag(PREF_DIAGONAL, 1);
    diagram_build();
    EXPECT_TRUE(layoutParams().gbDiagonalLines);
    // The toggle changes the layout parameter and the global but not the preference. The next
    // build assigns from the preference and so undoes it.
    toggleDiagonal();
    EXPECT_FALSE(layoutParams().gbDiagonalLines);
    EXPECT_EQ(gbDiagonalLines, 0);
    diagram_build();
    EXPECT_TRUE(layoutParams().gbDiagonalLines) << "a toggle lasts until the next build";
    setGlobalFlag(PREF_DIAGONAL, 0);
}

TEST_F(DiagramBuildTest, ARefusedBuildOnlyMarksPositionsDirty)
{
    struct Case {
        const char* name;
        bool loggedUnit;
        int32_t okToPaint;
    };
    for (const Case& c : {Case{"a unit with logged changes", true, 1}, Case{"painting not allowed", false, 0}}) {
        if (c.loggedUnit) {
            undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
            // The new record is the logged change. The unit stays open across diagram_build() and
            // is closed only after the checks.
            undo_saveNew(TYPE_CABINET);
        }
        setOKToPaint(c.okToPaint);
        // Cleared first, so that a 1 afterwards can only come from the refused build.
        setPositionDirty(0);
        kwbtest::ScriptedUser user;
        diagram_build();
        EXPECT_EQ(getPositionDirty(), 1) << c.name;
        EXPECT_TRUE(diagram_lastBuildSteps().empty()) << c.name << ": no step ran";
        // The refusal has to come before the build touches the cursor, so no cursor entry may be
        // in the log.
        for (const PlatLogEntry& entry : user.log())
            EXPECT_NE(entry.kind, PlatLogKind::Cursor) << c.name;
        setOKToPaint(1);
        if (c.loggedUnit)
            PlacedModel_closeUnit();
    }
}

TEST_F(DiagramBuildTest, AnEmptyConfigurationWithoutMarginsIsOnePage)
{
    // The titles are emptied because a long one would make the diagram wider than its page.
    setChartTitle("");
    setChartFoot1("");
    setChartFoot2("");
    diagram_build();
    // One page of 211 x 275 units with 10 on either side: 231 x 295.
    EXPECT_EQ(getGlDiagramWidth(), 10 + 211 + 10);
    EXPECT_EQ(getGlDiagramHt(), 10 + 275 + 10);
    EXPECT_EQ(getGPagesX(), 1);
    EXPECT_EQ(getGPagesY(), 1);
    EXPECT_EQ(getPositionDirty(), 0);
}

TEST_F(DiagramBuildTest, EveryBuildGivesTheTextClassesTheirHeightsInBothSets)
{
    const int32_t expected[DRAWTEXT_CLASSES] = {8, 5, 5, 5, 5, 8, 3, 5, 8, 4, 8, 4, 5, 4, 8};
    // Heights from an earlier build would hide a build that sets none, so they are cleared first.
    drawtext_clearClassHeights();
    diagram_build();
    for (int32_t c = 0; c < DRAWTEXT_CLASSES; ++c) {
        EXPECT_EQ(drawtext_classHeight(c, FALSE), expected[c]) << "class " << c;
        EXPECT_EQ(drawtext_classHeight(c, TRUE), expected[c]) << "class " << c;
    }
}

TEST_F(DiagramBuildTest, ExtentsWithMarginsAreWholePages)
{
    showPageBreaks();
    const PageParams& page = PageParams::getInstance();
    ASSERT_TRUE(page.marginsInEffect());
    // An x exactly on a page boundary belongs to the page that starts there: two page widths past
    // the left margin make three pages.
    snk_setExtents(page.getLeftMargin() + 2 * page.getPageWidth(), page.getTopMargin());
    EXPECT_EQ(getGPagesX(), 3);
    EXPECT_EQ(getGPagesY(), 1);
    EXPECT_EQ(getGlDiagramWidth(), page.getLeftMargin() + 3 * page.getPageWidth() + page.getRightMargin());
    snk_setExtents(-1, page.getTopMargin() + page.getPageHeight());
    EXPECT_EQ(getGPagesX(), 3) << "a negative x leaves the width";
    EXPECT_EQ(getGPagesY(), 2);

    // The fatal end arrives as an exception here, so the test can look at its kind and file and go
    // on.
    kwbtest::ThrowingFatalEnd throwing;
    try {
        // Unlike a negative x, which means no change, an x between 0 and the left margin lies on
        // no page and is an error.
        snk_setExtents(page.getLeftMargin() - 1, -1);
        ADD_FAILURE() << "x left of the left margin passed";
    } catch (const kwbtest::FatalEnd& end) {
        EXPECT_EQ(end.kind, FATALEND_ASSERT);
        EXPECT_EQ(end.file, "snake1");
    }
}

TEST_F(DiagramBuildTest, PageBreakShifts)
{
    setGbPrinting(1);
    PageParams::getInstance().recalculate();
    const PageParams& page = PageParams::getInstance();
    // The cases below are worked out from these sizes: the first page ends at 2 + 211 = 213.
    ASSERT_EQ(page.getPageWidth(), 211);
    ASSERT_EQ(page.getLeftMargin(), 2);
    ASSERT_EQ(page.getTopMargin(), 2);
    struct Case {
        int32_t a, b, shift;
    };
    // 200 to 220 crosses the break at 213, and the shift of 14 takes its left edge to 214. 5 to
    // 215 crosses it too, but at 210 units it is too wide to be moved, while a width of 209 still
    // is.
    for (const Case& c : {Case{200, 220, 14}, Case{10, 100, 0}, Case{5, 5 + 210, 0}, Case{200, 200 + 209, 14}})
        EXPECT_EQ(snk_pageBreakShiftX(c.a, c.b), c.shift) << c.a << ".." << c.b;
    // Downwards the shift ends on the break itself: 270 + 7 = 277, the top margin of 2 and a page
    // height of 275.
    EXPECT_EQ(snk_pageBreakShiftY(270, 280), 7);
    EXPECT_EQ(snk_pageBreakShiftY(10, 100), 0);
    EXPECT_EQ(snk_pageBreakShiftY(270, 270 + 276), 0) << "taller than a page";
    setGbPrinting(0);
    PageParams::getInstance().recalculate();
    EXPECT_EQ(snk_pageBreakShiftX(200, 220), 0) << "margins not in effect";
    EXPECT_EQ(snk_pageBreakShiftY(270, 280), 0);
}

TEST_F(DiagramBuildTest, AnOverWideDiagramIsBuiltAgainCompressedAndTellsTheUserOnce)
{
    snk_setWidthLimitForTest(3000);
    // Eight strings, 8 * 384 = 3072 units at the normal pitch of 12, are over the limit of 3000.
    // At the compressed pitch of 6 the interfaces need about half of that.
    orphanRow(3001);
    diagram_build();
    EXPECT_EQ(attempts(), 2u);
    EXPECT_TRUE(snk_compressed());
    EXPECT_EQ(layoutParams().gnInterfacePitch, 6) << "the second attempt ran compressed";
    {
        kwbtest::ScriptedUser user;
        user.answerBox(IDOK, {std::string("This diagram was too large for normal viewing.\r\n\r\nThe View Preference: "
                                          "'Compress diagram horizontally' has been turned on."),
                              std::string(graf_getAppName()), UINT(MB_ICONINFORMATION | MB_OK), graf_getHWndMain()});
        EXPECT_EQ(snk_tellUSerIfCompressActivated(), IDOK);
        // Nothing pending means that the scripted answer was used, so the box did appear.
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(user.log(PlatLogKind::Beep).size(), 1u);
    }
    {
        kwbtest::ScriptedUser user;
        EXPECT_EQ(snk_tellUSerIfCompressActivated(), 0) << "shown once";
        // The message is armed by the build that turns compression on. This build starts
        // compressed, needs no second attempt and so does not arm it again.
        diagram_build();
        EXPECT_EQ(attempts(), 1u) << "the attempt already runs compressed";
        EXPECT_EQ(snk_tellUSerIfCompressActivated(), 0) << "not armed again";
        EXPECT_TRUE(user.log(PlatLogKind::MessageBox).empty());
        EXPECT_TRUE(user.log(PlatLogKind::Beep).empty());
    }
}

TEST_F(DiagramBuildTest, ThePlatformsOwnLimitBuildsAWideDiagramOnce)
{
    // No test limit is set here. The row is 79 strings, 79 * 384 = 30336 units, and the first
    // attempt is kept.
    orphanRow(30001);
    diagram_build();
    EXPECT_GT(getGlDiagramWidth(), 30000);
    EXPECT_EQ(attempts(), 1u);
    EXPECT_FALSE(snk_compressed());
    EXPECT_EQ(snk_tellUSerIfCompressActivated(), 0);
}

TEST_F(DiagramBuildTest, APrintedReportSpansThePageColumnsItsObjectsNeed)
{
    setGbReportDrawing(1);
    PageParams::getInstance().recalculate();
    // Two strings, 768 units at the normal pitch, are wider than one page column.
    orphanRow(500);
    diagram_build();
    EXPECT_GT(getGPagesX(), 1);
    // The strings are still in the store; hiding them is enough to bring the report back to one
    // column.
    setViewFlag(VIEWFLAG_UNCONNECTED, 0);
    diagram_build();
    EXPECT_EQ(getGPagesX(), 1);
}

TEST_F(DiagramBuildTest, PageChangesRebuildOnlyWhenThePagesDiffer)
{
    diagram_build();
    // The build before this gives the later calls page parameters to compare with. The log is
    // emptied so that it shows only rebuilds from here on.
    calllog_clear();
    // Without margins in effect the page size is no change.
    PageParams::getInstance().setScale(50);
    diagram_buildIfParamsHaveChanged();
    EXPECT_TRUE(calllog_entries().empty());

    // Showing the page breaks brings the margins into effect.
    setShowHide(1);
    graf_setShowPageBreaks(1);
    EXPECT_TRUE(calllog_entries().empty()) << "not while hidden connections are shown";
    // The change made while hidden connections were shown is not lost: the next check finds it and
    // builds once.
    setShowHide(0);
    diagram_buildIfParamsHaveChanged();
    EXPECT_EQ(calllog_entries(), std::vector<std::string>{"diagram_build"});
    // The scale belongs to the shared PageParams, so it is put back for the tests that follow.
    PageParams::getInstance().setScale(100);
}

TEST_F(DiagramBuildTest, SnapshotsCompareThePageSizeOnlyWithMarginsInEffect)
{
    PageParamsSnapshot a{211, 275, 10, 10, 10, 10, 0};
    PageParamsSnapshot b = a;
    // A page width of 100 against 211 is ignored while marginsInEffect is 0, but a margin of 11
    // against 10 counts even then.
    b.pageWidth = 100;
    EXPECT_TRUE(a.equals(b));
    b = a;
    b.bottomMargin = 11;
    EXPECT_FALSE(a.equals(b));
    // With margins in effect the page size counts as well, so a height of 100 against 275 makes
    // the two differ.
    a.marginsInEffect = 1;
    b = a;
    b.pageHeight = 100;
    EXPECT_FALSE(a.equals(b));
}

TEST_F(DiagramBuildTest, TheTitleWidthMeasuresTitleAndFootnotesInTheirFonts)
{
    // Measures a text with the metric mapping and a font of the given height, to have a width to
    // compare with that does not come from snk_titleWidth(). SaveDC() and RestoreDC() keep the
    // mapping from staying in the window's context.
    auto measured = [this](const char* text, int32_t height) {
        HDC dc = GetDC(display_);
        const int32_t saved = SaveDC(dc);
        drawtext_setMetricMapping(dc);
        HFONT font = drawtext_createFont(dc, height);
        HGDIOBJ old = SelectObject(dc, font);
        const int32_t width = LOWORD(GetTextExtent(dc, text, int32_t(std::strlen(text))));
        // The old font goes back in before the delete, because a font must not be deleted while it
        // is selected into a context.
        SelectObject(dc, old);
        DeleteObject(font);
        RestoreDC(dc, saved);
        ReleaseDC(display_, dc);
        return width;
    };
    setChartTitle("");
    setChartFoot1("");
    setChartFoot2("");
    EXPECT_EQ(snk_titleWidth(), 0);
    setChartFoot2("A rather long footnote of the diagram");
    EXPECT_EQ(snk_titleWidth(), measured("A rather long footnote of the diagram", 4));
    setChartTitle("A rather long footnote of the diagram");
    // The title and the second footnote now have the same text, and the wider of the two counts:
    // the title, at height 15 against 4.
    EXPECT_EQ(snk_titleWidth(), measured("A rather long footnote of the diagram", 15));
    EXPECT_GT(measured("A rather long footnote of the diagram", 15),
              measured("A rather long footnote of the diagram", 4));

    // The diagram is at least as wide as its title.
    diagram_build();
    // This holds because the title is wider than a page; otherwise the 211 units of the page would
    // decide.
    EXPECT_EQ(getGlDiagramWidth(), 10 + snk_titleWidth() + 10);
    setChartTitle("");
    setChartFoot2("");
}

// The band line of the dump of a hand-stacked 400 x 300 model.
const char* const kBands400x300 =
    "bands: processor 30 processor-bottom 69 path-lanes 70 path-lanes-bottom 108 director-port-lanes 109 "
    "director-port-lanes-bottom 129 switch-band 149 director-link-lanes 0 director-link-lanes-bottom 0 "
    "crossbar-port-lanes 0 crossbar-port-lanes-bottom 0 crossbar-row 169 crossbar-link-row 0 "
    "crossbar-link-lanes 0 cu-chain-lanes 0 cu-chain-lanes-bottom 0 cu-interface-row 189 controller 198 "
    "device-interface-row 223 string-lanes 0 string-lanes-bottom 0 string-chain-lanes 0 string-chain-lanes-bottom 0 "
    "string-interface-row 239 cabinet-rows 0 0 0 bottom 287\n";

TEST_F(DiagramBuildTest, TheDumpShowsEveryPlacedRecordWithItsSummaryLine)
{
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    kwbtest::PlacedModel model(400, 300);
    model.controller({40, 200, 120, 240});
    PlacedModel_closeUnit();
    // No build runs here, so the size and page counts in the first line of the dump are set by
    // hand.
    setGlDiagramWidth(400);
    setGlDiagramHt(300);
    setGPagesX(1);
    setGPagesY(1);
    // line-x is the middle of the box, (40 + 120) / 2 = 80, and the extent runs from its left to
    // its right edge.
    EXPECT_TRUE(kwbtest::layoutDumpEquals(
        std::string("diagram: 400 x 300 units, 1 x 1 pages, 1 placed, 0 lines, 0 lanes\n") + kBands400x300 +
        "5 Controller #0 \"Controller\" rect 40 200 120 240 line-x 80 extent 40 120 flags 0x0000 "
        "warn 0x0000\n"));
}

TEST_F(DiagramBuildTest, AProcessorBoxOfAMachineWithoutProcessorsIsDumpedWithoutAName)
{
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    kwbtest::PlacedModel model(400, 300);
    tagMACHINE* machine = machine_saveNew(MACHINE_STYLE_CORVELL, "M");
    kwbtest::PlacedModel::place(machine, {10, 0, 24, 0});
    PlacedModel_closeUnit();
    // The case under test: there is no processor to take a name from, so the dump has to show the
    // box with an empty name.
    ASSERT_EQ(machine_firstCurrentHProc(machine), nullptr);
    setGlDiagramWidth(400);
    setGlDiagramHt(300);
    setGPagesX(1);
    setGPagesY(1);
    EXPECT_TRUE(kwbtest::layoutDumpEquals(
        std::string("diagram: 400 x 300 units, 1 x 1 pages, 1 placed, 0 lines, 0 lanes\n") + kBands400x300 +
        "40 Machine #0 \"\" rect 10 0 24 0 line-x 17 extent 10 24 flags 0x0000 "
        "warn 0x0000\n"));
}

// The report driver's one-object pages of a string on the real builds: its
// 32 interfaces are two pages wide at 68 %, titled with its name and their
// counts, and the selection is as before.
TEST_F(DiagramBuildTest, TheReportPagesOfAnOrphanStringAreTwoPagesAcross)
{
    // 300 is less than the 384 units of one string, so exactly one is made, and it is entry 0 of
    // the orphan list.
    orphanRow(300);
    auto* hos = reinterpret_cast<tagHOS*>(ocl_at(getOCLHosOrphans(), 0));
    kwbtest::ReportJob job(PLAT_DEFAULT_PRINTER_NAME);
    ASSERT_TRUE(job.start());
    HDC printer = job.dc();
    // A copy of the shared page parameters, because setFromPrinter() overwrites them; it is put
    // back after the drawing.
    const PageParams pages = PageParams::getInstance();
    PageParams::getInstance().setFromPrinter(printer);
    setGbPrinting(1);
    setGbReportDrawing(1);
    // The capture covers the drawing call alone, so the records hold nothing of the setup.
    kwbtest::RecordCapture capture;
    const bool drawn = cd_drawHos(printer, hos);
    const auto records = capture.finish();
    setGbPrinting(0);
    PageParams::getInstance() = pages;
    PageParams::getInstance().recalculate();
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(job.finish());
    EXPECT_EQ(kwbtest::spoolLastJob(root()).pages, 2);
    const std::string name = nameObjectBarTextPtr(hos);
    std::vector<std::string> titles;
    // Picks the page titles: centred text on the printer that begins with the string's name. The
    // alignment is compared with the whole of TA_CENTER, because TA_RIGHT shares a bit with it.
    for (const PlatDrawRecord& r : records)
        if (r.op == PLAT_DRAW_TEXT && r.dc == printer && (r.textAlign & TA_CENTER) == TA_CENTER &&
            r.text.rfind(name, 0) == 0)
            titles.push_back(r.text);
    EXPECT_EQ(titles, (std::vector<std::string>{name + "  (1 of 2)", name + "  (2 of 2)"}));
    EXPECT_EQ(getCurSelection(), nullptr);
}

TEST_F(DiagramBuildTest, EveryBuildWritesThePictureWhereTheEnvironmentSaysButNotForAPrinter)
{
    const std::string path = kwbtest::processTempPath("diagram.png");
    // With any older file gone, a file found later was written by this test.
    std::remove(path.c_str());
    ::setenv("KWB_DIAGRAM_PNG", path.c_str(), 1);
    // The printing build goes first: once the other build has written the picture, its absence
    // could no longer be shown.
    setGbPrinting(1);
    diagram_build();
    const bool whilePrinting = std::ifstream(path).good();
    setGbPrinting(0);
    diagram_build();
    ::unsetenv("KWB_DIAGRAM_PNG");
    EXPECT_FALSE(whilePrinting);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    EXPECT_FALSE(kwbtest::readRgba(path, width, height).empty());
    // 231 x 295 units and the margin of two at actual size.
    EXPECT_EQ(width, 233u * 960 / 254);
    EXPECT_EQ(height, 297u * 960 / 254);
    std::remove(path.c_str());
}

TEST_F(DiagramBuildTest, EveryBuildWritesTheDumpWhereTheEnvironmentSays)
{
    const std::string path = kwbtest::processTempPath("layout.dump");
    std::remove(path.c_str());
    ::setenv("KWB_LAYOUT_DUMP", path.c_str(), 1);
    diagram_build();
    ::unsetenv("KWB_LAYOUT_DUMP");
    std::ifstream file(path);
    std::stringstream written;
    written << file.rdbuf();
    // laydump_text() runs after the build, so this also needs the layout to be unchanged since the
    // file was written.
    EXPECT_EQ(written.str(), laydump_text());
    // rfind() with position 0 tests the beginning only; the lines after the summary are left open.
    EXPECT_EQ(written.str().rfind("diagram: 231 x 295 units, 1 x 1 pages, 0 placed, 0 lines, 0 lanes\n", 0), 0u);
    std::remove(path.c_str());
}

TEST_F(DiagramBuildTest, ShowAndHideTouchOnlyObjectsWithConnections)
{
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    kwbtest::PlacedModel model(400, 300);
    tagCABINET* cabinet = model.cabinet({10, 10, 50, 50});
    tagCONNECTOR* connector = model.connector({60, 10, 68, 16}, 1);
    PlacedModel_closeUnit();
    // Emptied after the model is made, so the count of builds below covers only the two functions
    // under test.
    calllog_clear();
    for (auto change : {showHiddenConnections, hideSelectedConnections}) {
        setOCLSelected(nullptr);
        addOCLSelected(reinterpret_cast<tagHEADER*>(cabinet));
        // Cleared in each pass, so that a mark left by the first function cannot pass for one from
        // the second.
        setPositionDirty(0);
        EXPECT_EQ(change(), 1);
        EXPECT_EQ(getPositionDirty(), 0) << "a cabinet has no connections of its own";
        addOCLSelected(reinterpret_cast<tagHEADER*>(connector));
        // The cabinet is still selected, so one object with a connection among the selection is
        // enough to mark the positions dirty.
        EXPECT_EQ(change(), 1);
        EXPECT_EQ(getPositionDirty(), 1) << "the connector's connection changed";
        EXPECT_EQ(std::count(calllog_entries().begin(), calllog_entries().end(), "diagram_build"), 0) << "no rebuild";
    }
    // The selection is global and refers to records of this test, so it is emptied at the end.
    setOCLSelected(nullptr);
}

} // namespace
