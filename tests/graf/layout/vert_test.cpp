/*
 * Checks the vertical layout, which stacks the diagram's bands from top to bottom and turns lane
 * numbers into y coordinates. The global lane counts are its input: a test sets the counts it
 * needs, calls layoutVertical() or stackBands(), and reads the band globals and lane tables. Line
 * resolution comes after that, because resolveLine() and resolveLineYs() look up rows and lanes
 * the stacking has filled in. On screen the stack runs once at a fixed pitch; with page breaks
 * shown it is repeated to find the widest pitch that adds no page row.
 */
#include "graf/vert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graf/bands.h"
#include "graf/extents.h"
#include "graf/graf.h"
#include "graf/lanepasses.h"
#include "graf/lanes.h"
#include "graf/laydump.h"
#include "graf/lineys.h"
#include "graf/pagebreak.h"
#include "graf/pgparams.h"
#include "graf/placer.h"
#include "lane_fixture.h"
#include "objs/globalflags.h"
#include "objs/ocl.h"
#include "support/assert_hook.h"
#include "support/layout_dump.h"

namespace {

// The preference that shows the page breaks and so puts the margins in effect.
constexpr int32_t PAGE_BREAKS_FLAG = 27;

using kwbtest::LaneTest;

// Gives each test empty lane counts and lane tables, and takes back the page-break flag and the
// list of placed switches afterwards, since all of these are globals.
class VertTest : public LaneTest {
protected:
    void SetUp() override
    {
        LaneTest::SetUp();
        // The list holds the counters' addresses, so the loop clears the globals themselves. A
        // count left over from another test would add lanes to bands this test expects to be
        // empty.
        for (int32_t* count :
             {&gnPathLaneCount, &gnDirectorLinkLaneCount, &gnCrossbarLinkLaneCount, &gnCrossbarPortLaneCount,
              &gnCuChainLaneCount, &gnLinkageLaneCount, &gnDirectorPortLaneCount, &gnStringLaneCount})
            *count = 0;
        // Feeds the height of the path band when lines are diagonal, so it is an input to the
        // layout just like the counts.
        gnWidestPathLine = 0;
        // Lane tables another program's layout left (a test of another
        // fixture lays out without freeing them) are not this test's.
        vert_freeLanes();
    }
    void TearDown() override
    {
        // The result is stored back so that the global does not go on naming the deleted list;
        // placedSwitch() decides from it whether to make a new one.
        if (gPlacedSwitchList != nullptr)
            gPlacedSwitchList = ocl_del(gPlacedSwitchList);
        // The page parameters are derived from the flag, so they have to be recalculated after it
        // is cleared, or the next test would still lay out for pages.
        setGlobalFlag(PAGE_BREAKS_FLAG, 0);
        PageParams::getInstance().recalculate();
        vert_freeLanes();
        LaneTest::TearDown();
    }
    // The switch has to be in gPlacedSwitchList and not just in the model to count as placed. The
    // list is made on the first call and deleted in TearDown().
    tagSWITCH* placedSwitch()
    {
        tagSWITCH* sw = model_.crossbar(RECT{0, 150, 100, 180});
        gPlacedSwitchList =
            ocl_add(gPlacedSwitchList != nullptr ? gPlacedSwitchList : ocl_new(4), reinterpret_cast<intptr_t>(sw));
        return sw;
    }
    // The flag comes first, because recalculate() reads it.
    static void showPageBreaks()
    {
        setGlobalFlag(PAGE_BREAKS_FLAG, 1);
        PageParams::getInstance().recalculate();
    }
    // Returns the y values by lane number, so a table numbered from the bottom up comes back in
    // falling order. An empty table gives an empty vector.
    static std::vector<int32_t> lanes(int32_t kind)
    {
        std::vector<int32_t> ys;
        for (int32_t i = 0; i < vert_laneTableSize(kind); ++i)
            ys.push_back(vert_laneY(kind, i));
        return ys;
    }
};

// Lane i has its centre at 100 + 7 * (i + 0.5): 103.5, 110.5 and 117.5, which are stored as 104,
// 111 and 118. Reversing swaps the numbering but not the positions. The return value is the band's
// end, 100 + 3 * 7 = 121, where the next band can go on.
TEST_F(VertTest, ALaneTableCentresEachLaneInItsSlotTopDownOrReversed)
{
    std::vector<int32_t> table;
    EXPECT_FLOAT_EQ(fillLaneTable(table, 3, 100, 7, false), 121);
    EXPECT_EQ(table, (std::vector<int32_t>{104, 111, 118}));
    EXPECT_FLOAT_EQ(fillLaneTable(table, 3, 100, 7, true), 121);
    EXPECT_EQ(table, (std::vector<int32_t>{118, 111, 104}));
    // With no lanes the band takes no height, so the end is the start.
    EXPECT_FLOAT_EQ(fillLaneTable(table, 0, 100, 7, false), 100);
    EXPECT_EQ(table.size(), 1U) << "an empty table still holds one slot";
}

TEST_F(VertTest, ADiagramWithoutObjectsEndsBelowTheTitleAndTheObjectGap)
{
    layoutVertical();
    EXPECT_EQ(vert_stackPasses(), 1) << "on screen the stack runs once";
    EXPECT_FLOAT_EQ(vert_lanePitch(), 7);
    EXPECT_EQ(diagramBottom, 46);
    EXPECT_EQ(stackBands(7), 59);
}

TEST_F(VertTest, TheTitleStandsInItsBlockAndOnPaperBelowTheTopMargin)
{
    // Its font is half the block high: on screen centred above the
    // processor band, printed never above the first page's printable area.
    titleY = 0;
    layoutVertical();
    EXPECT_EQ(titleY, 7);
    EXPECT_LE(titleY + TITLE_HEIGHT / 2, processorTop);
    showPageBreaks();
    ASSERT_TRUE(pgparams_marginsInEffect());
    // Saved because the loop overwrites a global that later layouts would use as well.
    const int32_t border = getGBorderT();
    // One margin on either side of the title's screen position 7: a margin of 3 changes nothing,
    // and 12 pushes the title down to 12.
    for (const int32_t margin : {3, 12}) {
        setGBorderT(margin);
        layoutVertical();
        EXPECT_EQ(titleY, std::max(7, margin)) << margin;
    }
    setGBorderT(border);
}

TEST_F(VertTest, HiddenProcessorsLeaveTheProcessorAndLaneBandsEmpty)
{
    setViewFlag(VIEWFLAG_PROCESSORS_HIDDEN, 1);
    // Lanes are asked for on purpose, to show that hiding the processors overrides both counts.
    gnPathLaneCount = 3;
    gnLinkageLaneCount = 2;
    layoutVertical();
    EXPECT_EQ(processorTop, 30);
    EXPECT_EQ(processorBottom, 30);
    EXPECT_EQ(pathLaneTop, pathLaneBottom);
    EXPECT_EQ(vert_laneTableSize(LANES_LINKAGE), 0) << "the linkage lanes are not laid out";
}

TEST_F(VertTest, ACuChainBandKeepsAPitchAndAHalfBelowCrossbarLinkLanesOnly)
{
    cuInterface(10);
    placedSwitch();
    gnCuChainLaneCount = 1;
    layoutVertical();
    // The distance between two bands is compared instead of absolute positions, so whatever lies
    // above them does not matter.
    const int32_t withoutLinkLanes = cuChainLaneTop - crossbarLinkLaneTop;
    gnCrossbarLinkLaneCount = 2;
    layoutVertical();
    const int32_t withLinkLanes = cuChainLaneTop - crossbarLinkLaneTop;
    // The band's start lies half a unit into the link lane band's first y.
    EXPECT_EQ(withoutLinkLanes, -1);
    // Two lanes of 7 make 14 and one and a half pitches make 10.5; the 24.5 comes out as 24 in
    // whole units.
    EXPECT_EQ(withLinkLanes, 2 * 7 + 10) << "two link lanes and 1.5 pitches";
    EXPECT_EQ(lanes(LANES_CROSSBAR_LINK).size(), 2U);
    EXPECT_GT(lanes(LANES_CROSSBAR_LINK)[0], lanes(LANES_CROSSBAR_LINK)[1]) << "numbered from the bottom up";
}

TEST_F(VertTest, DiagonalLinesGiveThePathBandTwoLanesAtItsEdges)
{
    toggleDiagonal();
    gnPathLaneCount = 2;
    // The lane count stays at 2 in both rounds while the height changes, so it is the widest line
    // that sets the height and not the number of lanes.
    for (const auto& [widest, height] : {std::pair{90, 50}, std::pair{300, 100}}) {
        gnWidestPathLine = widest;
        layoutVertical();
        EXPECT_EQ(pathLaneBottom - pathLaneTop, height) << widest;
        // Lane 0 lies on the upper edge and lane 1 on the lower one, not in the middle of a slot
        // as ordinary lanes do.
        EXPECT_EQ(lanes(LANES_PATH), (std::vector<int32_t>{pathLaneTop, pathLaneBottom}));
    }
}

// Bisection between 5 and 15 tries 5 pitches; the widest that adds no page
// row is kept, stacked once more when it was not the last one tried.
TEST_F(VertTest, PagesWidenThePitchByBisectionAndCountTheirPasses)
{
    const struct {
        int32_t pathLanes;
        // One first stack, five trials, and one more if the bands were last stacked with a pitch
        // other than the one kept.
        int32_t passes;
        // With 0 lanes the trials are 10, 12.5, 13.75, 14.375 and 14.6875, and all fit. With 7
        // lanes 14.375 and 14.0625 fail, so 13.75 is stacked again. With 10 lanes 10 fails, and
        // then 7.5, 8.75, 9.375 and 9.6875 fit.
        float pitch;
    } cases[] = {
        {0, 1 + 5, 14.6875F},   // nothing outgrows a page: the last trial is kept
        {7, 1 + 5 + 1, 13.75F}, // 14.375 and 14.0625 add a page row
        {10, 1 + 5, 9.6875F},   // the last trial is the widest that fits
    };
    // Without page breaks there is no page row to count, and the pitch search does not run.
    showPageBreaks();
    ASSERT_TRUE(pgparams_marginsInEffect());
    for (const auto& c : cases) {
        gnPathLaneCount = c.pathLanes;
        layoutVertical();
        EXPECT_EQ(vert_stackPasses(), c.passes) << c.pathLanes << " path lanes";
        EXPECT_FLOAT_EQ(vert_lanePitch(), c.pitch) << c.pathLanes << " path lanes";
        EXPECT_EQ(getGPagesY(), 1) << "the kept pitch adds no page row";
    }
}

TEST_F(VertTest, OnPagesAControllerBandThatFitsAPageNeverCrossesABreak)
{
    showPageBreaks();
    cuInterface(10);
    gnCuChainLaneCount = 3;
    bool moved = false;
    // The distance with no path lanes, kept as the measure for a band that has not been moved; -1
    // until the first round sets it.
    int32_t unmovedGap = -1;
    // More path lanes push the controller band down across the page breaks.
    const int32_t steps = 2 * PageParams::getInstance().getPageHeight() / 5;
    for (int32_t count = 0; count < steps; ++count) {
        gnPathLaneCount = count;
        // Called directly with a fixed pitch, so that the pitch search cannot change the spacing
        // between rounds.
        stackBands(5);
        const int32_t top = cuChainLaneTop - 5;
        const int32_t bottom = deviceInterfaceRowY - 4 + 15;
        // Guards the next check, since a band taller than a page would have to cross a break
        // somewhere.
        ASSERT_TRUE(fitsOnPage(top, bottom));
        EXPECT_EQ(snk_pageBreakShiftY(top, bottom), 0) << count << " path lanes";
        const int32_t gap = cuChainLaneTop - pathLaneBottom;
        if (count == 0)
            unmovedGap = gap;
        // More path lanes move both edges of this distance alike, so it can grow only when the
        // controller band was shifted. This shows that the loop met a break and did not pass
        // trivially.
        moved = moved || gap > unmovedGap;
    }
    EXPECT_TRUE(moved) << "some band moved to the next page";
}

// For a table of 2 the valid lanes are 0 and 1, so 2 and -1 are the nearest wrong ones on each
// side. LANE_TABLES is the number of kinds and therefore one past the last valid kind.
TEST_F(VertTest, ALaneOutsideItsTableIsAnInternalFailure)
{
    gnPathLaneCount = 2;
    layoutVertical();
    EXPECT_EQ(lanes(LANES_PATH).size(), 2U);
    EXPECT_INTERNAL_FAILURE(vert_laneY(LANES_PATH, 2));
    EXPECT_INTERNAL_FAILURE(vert_laneY(LANES_PATH, -1));
    EXPECT_INTERNAL_FAILURE(vert_laneY(LANE_TABLES, 0));
}

TEST_F(VertTest, FreeingEmptiesEveryTableAndANewLayoutRefillsThem)
{
    gnPathLaneCount = 3;
    layoutVertical();
    ASSERT_EQ(vert_laneTableSize(LANES_PATH), 3);
    // Frees the tables but leaves gnPathLaneCount at 3, which is why the second layout can fill
    // three lanes without any count being set again.
    vert_freeLanes();
    for (int32_t kind = 0; kind < LANE_TABLES; ++kind)
        EXPECT_EQ(vert_laneTableSize(kind), 0) << kind;
    layoutVertical();
    EXPECT_EQ(vert_laneTableSize(LANES_PATH), 3);
}

// Line y resolution over hand-written lines.
class LineYsTest : public VertTest {};

TEST_F(LineYsTest, LineEndsTakeTheRowOfTheirRecordKind)
{
    // The rows compared below are globals that the stacking sets, so it has to run before any end
    // is looked up.
    layoutVertical();
    tagCUINT* cu = cuInterface(10);
    tagPATH* p = path(10, 20);
    tagPORT* port = crossbarPort(10);
    tagCONNECTOR* c = patchport(0);
    // A patchport uses the top of its own box and not a common row, so it gets a value that none
    // of the rows would supply.
    c->cm.place.rc.top = 77;
    auto* devInt = record<tagDEVINT>(TYPE_DEVINT, RECT{10, 330, 30, 340});
    auto* hosInt = record<tagHOSINT>(TYPE_HOSINT, RECT{10, 400, 30, 410});
    // A link adds its box's top, 8, and half the stub height to the row, which puts the line at
    // the middle of the stub.
    auto* link = record<tagLINK>(TYPE_LINK, RECT{300, 8, 400, 14});
    const struct {
        tagHEADER* record;
        int32_t y;
    } cases[] = {
        {hdr(cu), cuInterfaceRowY},
        {hdr(p), processorBottom},
        {hdr(port), crossbarRowY},
        {hdr(c), 77},
        {hdr(devInt), deviceInterfaceRowY},
        {hdr(hosInt), stringInterfaceRowY},
        {hdr(link), crossbarLinkRowY + 8 + (layoutParams().gnStubHeight >> 1)},
    };
    for (const auto& k : cases)
        EXPECT_EQ(lineEndY(k.record), k.y) << k.record->type;
    // A controller is not something a line can end at; unknown kinds are refused instead of
    // getting a default y.
    EXPECT_INTERNAL_FAILURE(lineEndY(hdr(controller_)));
}

TEST_F(LineYsTest, ATwoPointLineTakesTheSourceAndFarEndYAndMiddlePointsTheirLanes)
{
    gnPathLaneCount = 2;
    layoutVertical();
    tagPATH* p = path(10, 20);
    tagCUINT* cu = cuInterface(10);
    // The zeros are placeholders: with two points there is no lane, and both y values are replaced
    // by the rows of the source and the far end.
    linePath_setPoints(p->line, {{15, 0}, {15, 0}});
    farEnd(p->line) = hdr(cu);
    resolveLine(hdr(p), p->line);
    EXPECT_EQ(p->line.aPoints[0].y, processorBottom);
    EXPECT_EQ(p->line.aPoints[1].y, cuInterfaceRowY);
    linePath_setPoints(p->line, {{15, 0}, {15, 1}, {40, 1}, {40, 0}});
    // A lane number means nothing without its table, so the kind is stored for each middle point.
    // Point 1 and point 2 share lane 1 and so form the horizontal run.
    laneKind(p->line, 1) = laneKind(p->line, 2) = LANES_PATH;
    resolveLine(hdr(p), p->line);
    EXPECT_EQ(p->line.aPoints[1].y, vert_laneY(LANES_PATH, 1));
    EXPECT_EQ(p->line.aPoints[2].y, vert_laneY(LANES_PATH, 1));
    linePath_setPoints(p->line, {{15, 0}, {15, 5}, {40, 5}, {40, 0}});
    EXPECT_INTERNAL_FAILURE(resolveLine(hdr(p), p->line)) << "lane 5 of a table of 2";
}

TEST_F(LineYsTest, ACrossbarLinksDirectLineTakesTheLinksYForItsFirstTwoPoints)
{
    // Has to be listed before layoutVertical(), so that the layout sees a placed switch when it
    // sets the crossbar rows.
    tagSWITCH* sw = placedSwitch();
    layoutVertical();
    auto* link = record<tagLINK>(TYPE_LINK, RECT{0, 8, 100, 14});
    link->lpSwitch = sw;
    tagCUINT* cu = cuInterface(200);
    // The first two points share the link's y and make the horizontal run from 100 to 210; the
    // third keeps x at 210 and drops to the CU interface.
    linePath_setPoints(link->line, {{100, 0}, {210, 0}, {210, 0}});
    farEnd(link->line) = hdr(cu);
    resolveLinkLine(link);
    const int32_t y = crossbarLinkRowY + 8 + (layoutParams().gnStubHeight >> 1);
    EXPECT_EQ(link->line.aPoints[0].y, y);
    EXPECT_EQ(link->line.aPoints[1].y, y);
    EXPECT_EQ(link->line.aPoints[2].y, cuInterfaceRowY);
}

TEST_F(LineYsTest, ACuInterfaceWhoseLineBelongsToACrossbarLinkKeepsItsPoints)
{
    layoutVertical();
    tagCUINT* owned = cuInterface(10);
    tagCUINT* target = cuInterface(60);
    for (tagCUINT* cu : {owned, target}) {
        // -3 is neither a row nor a lane, so a point that still has it was certainly not touched.
        linePath_setPoints(cu->cm.line, {{20, -3}, {70, -3}});
        farEnd(cu->cm.line) = hdr(target);
    }
    // Set on one of two otherwise equal interfaces, so the mark alone explains why one line is
    // skipped and the other resolved.
    owned->cm.place.wMarks |= CMINT_FIRST_LINKED_END;
    resolveLineYs();
    EXPECT_EQ(owned->cm.line.aPoints[0].y, -3);
    EXPECT_EQ(owned->cm.line.aPoints[1].y, -3);
    EXPECT_EQ(target->cm.line.aPoints[0].y, cuInterfaceRowY) << "its own pair line is resolved";
}

} // namespace

namespace {

// A crossbar link over a lane to a CU interface left of its switch, and a
// patchport between a crossbar port and a CU interface.
class LayoutDumpTest : public VertTest {};

TEST_F(LayoutDumpTest, TheDumpOfAStackedConfigurationIsTheSameTextInEveryRun)
{
    tagSWITCH* sw = placedSwitch();
    // Moves the switch to the right of the target interface, so the link's line has to run back to
    // the left and needs a lane.
    sw->place.rc.left = 300;
    sw->place.rc.right = 400;
    sw->place.wMarks |= VIS_BOX_SHOWN;
    tagCUINT* target = cuInterface(10, 30);
    auto* link = record<tagLINK>(TYPE_LINK, RECT{300, 0, 400, 6});
    link->lpSwitch = sw;
    link->lpSubs[link->lSubCount++] = hdr(target);
    sw->lpLinks[sw->lLinkCount++] = link;
    tagCUINT* chained = cuInterface(100, 120);
    hang(hdr(crossbarPort(100)), {patchport(0, 105, 113)}, hdr(chained));
    // The order matters: routing sets the lane count, layoutVertical() makes room for those lanes,
    // and resolveLineYs() then replaces the lane numbers by coordinates.
    routeCrossbarLinks();
    ASSERT_EQ(gnCrossbarLinkLaneCount, 1);
    layoutVertical();
    // In the text below, the link's line leaves at 69, just under its row at 67, drops to its lane
    // at 106, runs left to x 20 and ends on the CU interface row at 129.
    resolveLineYs();
    // Pool order only: nothing in the text depends on where a record lies.
    EXPECT_TRUE(kwbtest::layoutDumpEquals(R"(diagram: 2000 x 211 units, 1 x 1 pages, 12 placed, 1 lines, 1 lanes
bands: processor 30 processor-bottom 30 path-lanes 42 path-lanes-bottom 42 director-port-lanes 42 director-port-lanes-bottom 42 switch-band 42 director-link-lanes 42 director-link-lanes-bottom 42 crossbar-port-lanes 42 crossbar-port-lanes-bottom 42 crossbar-row 62 crossbar-link-row 67 crossbar-link-lanes 103 cu-chain-lanes 109 cu-chain-lanes-bottom 110 cu-interface-row 129 controller 138 device-interface-row 163 string-lanes 184 string-lanes-bottom 184 string-chain-lanes 184 string-chain-lanes-bottom 184 string-interface-row 184 cabinet-rows 0 0 0 bottom 188
2 CA #0 "Controller.CA" rect 10 290 30 300 line-x 20 extent 10 30 flags 0x0000 warn 0x0000
2 CA #0 "Controller.CA" rect 100 290 120 300 line-x 110 extent 100 120 flags 0x0000 warn 0x0000
4 Connector #0 "Patchport" rect 105 0 113 6 line-x 109 extent 105 113 flags 0x0000 warn 0x0000
5 Controller #0 "Controller" rect 0 300 500 340 line-x 250 extent 0 500 flags 0x2000 warn 0x0000
7 CuInt #0 "Controller.INT[00]" rect 10 290 30 300 line-x 20 extent 10 30 flags 0x0000 warn 0x0000
7 CuInt #0 "Controller.INT[00]" rect 100 290 120 300 line-x 110 extent 100 120 flags 0x0000 warn 0x0000
38 Link #0 "Crossbar.INT" rect 300 0 400 6 line-x 350 extent 20 406 flags 0x0000 warn 0x0000
  line 5: (400,69)/0 (406,69)/0 (406,106)/5 (20,106)/5 (20,129)/0
43 Port #0 "Crossbar.INT" rect 100 140 120 150 line-x 110 extent 100 120 flags 0x0000 warn 0x0000
64 Segment #0 "Controller.SEG" rect 0 300 500 340 line-x 250 extent 0 500 flags 0x0000 warn 0x0000
64 Segment #0 "Controller.SEG" rect 0 300 500 340 line-x 250 extent 0 500 flags 0x0000 warn 0x0000
68 Switch #0 "Crossbar" rect 300 150 400 180 line-x 50 extent 0 100 flags 0x0004 warn 0x0000
68 Switch #0 "Crossbar" rect 0 150 400 200 line-x 200 extent 0 400 flags 0x0004 warn 0x0000
)"));
}

} // namespace
