/*
 * Checks how the diagram's horizontal bands are stacked, how lanes get their y within a band, and
 * how line points are then moved onto those rows and lanes. The inputs are global lane counts,
 * which a test sets before it calls layoutVertical or stackBands; the results are global band
 * edges, row positions and one lane table per kind. Lines can be resolved only after a layout,
 * because they read those rows and tables. As this state is shared between tests, the fixture
 * clears the counts before each one and frees the lists and tables after it.
 */
#include "graf/vert.h"

#include <gtest/gtest.h>

#include <vector>

#include "graf/bands.h"
#include "graf/lanepasses.h"
#include "graf/lanes.h"
#include "graf/lineys.h"
#include "graf/pagebreak.h"
#include "graf/pgparams.h"
#include "graf/placer.h"
#include "lane_fixture.h"
#include "objs/globalflags.h"
#include "objs/ocl.h"
#include "support/assert_hook.h"

namespace {

// The preference that shows the page breaks and so puts the margins in effect.
constexpr int32_t PAGE_BREAKS_FLAG = 27;

using kwbtest::LaneTest;

class VertTest : public LaneTest {
protected:
    void SetUp() override
    {
        LaneTest::SetUp();
        // The counts are globals and would carry over from an earlier test, opening bands that
        // this one does not expect.
        for (int32_t* count :
             {&gnPathLaneCount, &gnDirectorLinkLaneCount, &gnCrossbarLinkLaneCount, &gnCrossbarPortLaneCount,
              &gnCuChainLaneCount, &gnLinkageLaneCount, &gnDirectorPortLaneCount, &gnStringLaneCount})
            *count = 0;
        gnWidestPathLine = 0;
    }
    void TearDown() override
    {
        if (gPlacedSwitchList != nullptr)
            gPlacedSwitchList = ocl_del(gPlacedSwitchList);
        // The page parameters follow the flag only when recalculated, so clearing the flag alone
        // would leave the margins in effect for the next test.
        setGlobalFlag(PAGE_BREAKS_FLAG, 0);
        PageParams::getInstance().recalculate();
        vert_freeLanes();
        LaneTest::TearDown();
    }
    tagSWITCH* placedSwitch()
    {
        tagSWITCH* sw = model_.crossbar(RECT{0, 150, 100, 180});
        // The list is created on first use, and the answer of ocl_add replaces the old pointer.
        // TearDown deletes the list.
        gPlacedSwitchList =
            ocl_add(gPlacedSwitchList != nullptr ? gPlacedSwitchList : ocl_new(4), reinterpret_cast<intptr_t>(sw));
        return sw;
    }
    static void showPageBreaks()
    {
        setGlobalFlag(PAGE_BREAKS_FLAG, 1);
        PageParams::getInstance().recalculate();
    }
    // Reads the table in the order of the lane numbers, so a table numbered from the bottom up
    // shows falling values.
    static std::vector<int32_t> lanes(int32_t kind)
    {
        std::vector<int32_t> ys;
        for (int32_t i = 0; i < vert_laneTableSize(kind); ++i)
            ys.push_back(vert_laneY(kind, i));
        return ys;
    }
};

TEST_F(VertTest, ALaneTableCentresEachLaneInItsSlotTopDownOrReversed)
{
    std::vector<int32_t> table;
    // Slot i starts at 100 + 7 * i and its lane lies 3.5 further down, rounded up: 103.5 gives
    // 104, 110.5 gives 111 and 117.5 gives 118. The answer is the end of the last slot, 100 + 3 *
    // 7 = 121.
    EXPECT_FLOAT_EQ(fillLaneTable(table, 3, 100, 7, false), 121);
    EXPECT_EQ(table, (std::vector<int32_t>{104, 111, 118}));
    // Reversing changes which number a lane has, not where the lanes lie or where the band ends.
    EXPECT_FLOAT_EQ(fillLaneTable(table, 3, 100, 7, true), 121);
    EXPECT_EQ(table, (std::vector<int32_t>{118, 111, 104}));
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

TEST_F(VertTest, HiddenProcessorsLeaveTheProcessorAndLaneBandsEmpty)
{
    setViewFlag(VIEWFLAG_PROCESSORS_HIDDEN, 1);
    gnPathLaneCount = 3;
    gnLinkageLaneCount = 2;
    layoutVertical();
    // The band has no height, so whatever is stacked below starts where the processors would have.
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
    const int32_t withoutLinkLanes = cuChainLaneTop - crossbarLinkLaneTop;
    gnCrossbarLinkLaneCount = 2;
    layoutVertical();
    const int32_t withLinkLanes = cuChainLaneTop - crossbarLinkLaneTop;
    // The band's start lies half a unit into the link lane band's first y.
    EXPECT_EQ(withoutLinkLanes, -1);
    // 14 for the two lanes plus 10.5 for the one and a half pitches, less the half unit named
    // above, gives 24.
    EXPECT_EQ(withLinkLanes, 2 * 7 + 10) << "two link lanes and 1.5 pitches";
    EXPECT_EQ(lanes(LANES_CROSSBAR_LINK).size(), 2U);
    EXPECT_GT(lanes(LANES_CROSSBAR_LINK)[0], lanes(LANES_CROSSBAR_LINK)[1]) << "numbered from the bottom up";
}

TEST_F(VertTest, DiagonalLinesGiveThePathBandTwoLanesAtItsEdges)
{
    toggleDiagonal();
    gnPathLaneCount = 2;
    // The band grows with the widest line but not in proportion: 90 gives a height of 50, and 300
    // gives 100.
    for (const auto& [widest, height] : {std::pair{90, 50}, std::pair{300, 100}}) {
        gnWidestPathLine = widest;
        layoutVertical();
        EXPECT_EQ(pathLaneBottom - pathLaneTop, height) << widest;
        // The two lanes are the band's edges themselves, not the centres of slots as in the
        // ordinary table.
        EXPECT_EQ(lanes(LANES_PATH), (std::vector<int32_t>{pathLaneTop, pathLaneBottom}));
    }
}

TEST_F(VertTest, PagesWidenThePitchByBisectionAndCountTheirPasses)
{
    showPageBreaks();
    ASSERT_TRUE(pgparams_marginsInEffect());
    layoutVertical();
    // Nothing outgrows a page: every trial is kept, the last one included.
    EXPECT_EQ(vert_stackPasses(), 1 + 5);
    // Five halvings from 5 towards 15, each one kept, give 10, 12.5, 13.75, 14.375 and 14.6875.
    EXPECT_FLOAT_EQ(vert_lanePitch(), 14.6875F);
}

TEST_F(VertTest, OnPagesAControllerBandThatFitsAPageNeverCrossesABreak)
{
    showPageBreaks();
    cuInterface(10);
    gnCuChainLaneCount = 3;
    bool moved = false;
    int32_t unmovedGap = -1;
    // More path lanes push the controller band down across the page breaks.
    const int32_t steps = 2 * PageParams::getInstance().getPageHeight() / 5;
    // Each further path lane takes one pitch of 5, so this many steps push the controller band
    // across about two page heights.
    for (int32_t count = 0; count < steps; ++count) {
        gnPathLaneCount = count;
        // The stack is called directly with a fixed pitch, as a full layout would search for a
        // wider one and change the distances from step to step.
        stackBands(5);
        const int32_t top = cuChainLaneTop - 5;
        const int32_t bottom = deviceInterfaceRowY - 4 + 15;
        // A band taller than a page could not avoid a break, so the next check means something
        // only if the band fits.
        ASSERT_TRUE(fitsOnPage(top, bottom));
        EXPECT_EQ(snk_pageBreakShiftY(top, bottom), 0) << count << " path lanes";
        const int32_t gap = cuChainLaneTop - pathLaneBottom;
        // With no path lanes the gap is the plain distance between the two bands. A larger gap
        // later on shows that the controller band was pushed down.
        if (count == 0)
            unmovedGap = gap;
        moved = moved || gap > unmovedGap;
    }
    // Without this, the loop would also pass if the band had never come near a page break.
    EXPECT_TRUE(moved) << "some band moved to the next page";
}

TEST_F(VertTest, ALaneOutsideItsTableIsAnInternalFailure)
{
    gnPathLaneCount = 2;
    layoutVertical();
    EXPECT_EQ(lanes(LANES_PATH).size(), 2U);
    // Lane numbers run from 0 to the count less one, so 2 is the first number past a table of two.
    EXPECT_INTERNAL_FAILURE(vert_laneY(LANES_PATH, 2));
    EXPECT_INTERNAL_FAILURE(vert_laneY(LANES_PATH, -1));
    // LANE_TABLES is the number of kinds, and so the first value that names no table.
    EXPECT_INTERNAL_FAILURE(vert_laneY(LANE_TABLES, 0));
}

TEST_F(VertTest, FreeingEmptiesEveryTableAndANewLayoutRefillsThem)
{
    gnPathLaneCount = 3;
    layoutVertical();
    ASSERT_EQ(vert_laneTableSize(LANES_PATH), 3);
    vert_freeLanes();
    for (int32_t kind = 0; kind < LANE_TABLES; ++kind)
        EXPECT_EQ(vert_laneTableSize(kind), 0) << kind;
    // Freeing drops the tables but not the lane counts, so a new layout rebuilds the same three
    // lanes.
    layoutVertical();
    EXPECT_EQ(vert_laneTableSize(LANES_PATH), 3);
}

// Line y resolution over hand-written lines.
class LineYsTest : public VertTest {};

TEST_F(LineYsTest, LineEndsTakeTheRowOfTheirRecordKind)
{
    layoutVertical();
    tagCUINT* cu = cuInterface(10);
    tagPATH* p = path(10, 20);
    tagPORT* port = crossbarPort(10);
    tagCONNECTOR* c = patchport(0);
    // A patchport has no common row. Its line ends at the top of its own rectangle, here set to a
    // value that can be recognised.
    c->cm.place.rc.top = 77;
    const struct {
        tagHEADER* record;
        int32_t y;
    } cases[] = {
        {hdr(cu), cuInterfaceRowY},
        {hdr(p), processorBottom},
        {hdr(port), crossbarRowY},
        {hdr(c), 77},
    };
    for (const auto& k : cases)
        EXPECT_EQ(lineEndY(k.record), k.y) << k.record->type;
    // A controller is not something a line ends at, and the lookup refuses it rather than
    // answering with a default row.
    EXPECT_INTERNAL_FAILURE(lineEndY(hdr(controller_)));
}

TEST_F(LineYsTest, ATwoPointLineTakesTheSourceAndFarEndYAndMiddlePointsTheirLanes)
{
    gnPathLaneCount = 2;
    layoutVertical();
    tagPATH* p = path(10, 20);
    tagCUINT* cu = cuInterface(10);
    linePath_setPoints(p->line, {{15, 0}, {15, 0}});
    farEnd(p->line) = hdr(cu);
    resolveLine(hdr(p), p->line);
    EXPECT_EQ(p->line.aPoints[0].y, processorBottom);
    EXPECT_EQ(p->line.aPoints[1].y, cuInterfaceRowY);
    // Before resolving, the y of a middle point holds a lane number, and laneKind names the table
    // it belongs to. Resolving overwrites the number with the lane's position, so the points have
    // to be set afresh before each further call.
    linePath_setPoints(p->line, {{15, 0}, {15, 1}, {40, 1}, {40, 0}});
    laneKind(p->line, 1) = laneKind(p->line, 2) = LANES_PATH;
    resolveLine(hdr(p), p->line);
    EXPECT_EQ(p->line.aPoints[1].y, vert_laneY(LANES_PATH, 1));
    EXPECT_EQ(p->line.aPoints[2].y, vert_laneY(LANES_PATH, 1));
    linePath_setPoints(p->line, {{15, 0}, {15, 5}, {40, 5}, {40, 0}});
    EXPECT_INTERNAL_FAILURE(resolveLine(hdr(p), p->line)) << "lane 5 of a table of 2";
}

TEST_F(LineYsTest, ACrossbarLinksDirectLineTakesTheLinksYForItsFirstTwoPoints)
{
    tagSWITCH* sw = placedSwitch();
    layoutVertical();
    auto* link = record<tagLINK>(TYPE_LINK, RECT{0, 8, 100, 14});
    link->lpSwitch = sw;
    tagCUINT* cu = cuInterface(200);
    // The line leaves at the link's right edge, x 100, runs level to x 210 and drops from there to
    // the interface. The first two points therefore share the link's y.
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
        // The value -3 stands out from any resolved row, so points that still hold it were not
        // touched.
        linePath_setPoints(cu->cm.line, {{20, -3}, {70, -3}});
        farEnd(cu->cm.line) = hdr(target);
    }
    // The mark says that this interface's line is handled with its crossbar link. The other
    // interface has the same points and far end but no mark, so the mark alone makes the
    // difference.
    owned->cm.place.wMarks |= CMINT_FIRST_LINKED_END;
    resolveLineYs();
    EXPECT_EQ(owned->cm.line.aPoints[0].y, -3);
    EXPECT_EQ(owned->cm.line.aPoints[1].y, -3);
    EXPECT_EQ(target->cm.line.aPoints[0].y, cuInterfaceRowY) << "its own pair line is resolved";
}

} // namespace
