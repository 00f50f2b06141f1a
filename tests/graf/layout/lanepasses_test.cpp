/*
 * Runs the routing passes for crossbar links, string lines and linkage paths over placed records
 * and checks the lanes, line points and lane counts they leave. The passes take no arguments:
 * switches and controllers reach them through the global placed lists, and linkage paths through
 * the registered pairs. A test therefore has to finish its records and lists before it calls the
 * pass, and afterwards reads the result from the records' lines and from the global counters.
 */
#include "graf/lanepasses.h"

#include <gtest/gtest.h>

#include <vector>

#include "di/hos.h"
#include "di/pcuquery.h"
#include "graf/lanes.h"
#include "lane_fixture.h"
#include "placer_fixture.h"

namespace {

using kwbtest::LaneTest;
using kwbtest::PlacerTest;

class LanePassesTest : public LaneTest {
protected:
    void SetUp() override
    {
        LaneTest::SetUp();
        gPlacedSwitchList = ocl_new(4);
    }
    void TearDown() override
    {
        // Released before the base fixture is torn down, and the result is written back so that
        // the global does not keep the old handle.
        gPlacedSwitchList = ocl_del(gPlacedSwitchList);
        LaneTest::TearDown();
    }
    // A placed crossbar switch between x left and right, in the placed list.
    tagSWITCH* placedSwitch(int32_t left, int32_t right)
    {
        tagSWITCH* sw = model_.crossbar(RECT{left, 150, right, 180});
        sw->place.wMarks |= VIS_BOX_SHOWN;
        // The global takes the handle that ocl_add returns, not the one passed in.
        gPlacedSwitchList = ocl_add(gPlacedSwitchList, reinterpret_cast<intptr_t>(sw));
        return sw;
    }
    // A placed link of the switch to the cable end.
    tagLINK* link(tagSWITCH* sw, void* end)
    {
        // Rows are 8 apart and 6 high, so links do not touch: the first lies at 0 to 6, the second
        // at 8 to 14. The count must be read before the link is added at the end.
        const int32_t row = 8 * sw->lLinkCount;
        auto* l = record<tagLINK>(TYPE_LINK, RECT{sw->place.rc.left, row, sw->place.rc.right, row + 6});
        l->lpSwitch = sw;
        l->lpSubs[l->lSubCount++] = hdr(end);
        sw->lpLinks[sw->lLinkCount++] = l;
        return l;
    }
    // Meaningful only for a line of five points, where point 2 lies in the lane and its y is the
    // lane number. In a direct line of three points, point 2 is the target.
    static int32_t lane(const tagLINK* l) { return l->line.aPoints[2].y; }
};

TEST_F(LanePassesTest, NothingToRouteLeavesEveryLaneCountAtZero)
{
    // Starting from 5 shows that the passes reset the counters even when there is nothing to
    // route.
    gnCrossbarLinkLaneCount = gnCrossbarPortLaneCount = gnCuChainLaneCount = 5;
    gnLinkageLaneCount = gnDirectorPortLaneCount = gnStringLaneCount = 5;
    runLanePasses();
    for (int32_t count : {gnCrossbarLinkLaneCount, gnCrossbarPortLaneCount, gnCuChainLaneCount, gnLinkageLaneCount,
                          gnDirectorPortLaneCount, gnStringLaneCount})
        EXPECT_EQ(count, 0);
    EXPECT_EQ(lanePairs_current(), LanePairFamily::DirectorPort) << "the director-port lists stay current";
}

TEST_F(LanePassesTest, ATargetInTheGapRightOfItsSwitchGetsADirectLineWithoutALane)
{
    tagSWITCH* sw = placedSwitch(0, 100);
    // The interface's middle, 210, is right of the switch's edge at 100 with nothing in between.
    // The line can leave along the link's own row and turn down at 210, which takes three points
    // and no lane.
    tagCUINT* cu = cuInterface(200, 220);
    tagLINK* l = link(sw, cu);
    routeCrossbarLinks();
    EXPECT_EQ(gnCrossbarLinkLaneCount, 0);
    ASSERT_EQ(pointCount(l->line), 3);
    const int32_t row = l->place.rc.top + (layoutParams().gnStubHeight >> 1);
    EXPECT_EQ(l->line.aPoints[0].x, 100);
    EXPECT_EQ(l->line.aPoints[0].y, row);
    EXPECT_EQ(l->line.aPoints[1].x, 210);
    EXPECT_EQ(l->line.aPoints[1].y, row);
    EXPECT_EQ(l->line.aPoints[2].x, 210);
    EXPECT_EQ(farEnd(l->line), hdr(cu));
    EXPECT_EQ(gnFarEdgeLaneLinks, 0);
}

TEST_F(LanePassesTest, TargetsLeftOfTheirSlotsGiveTheLowerLaneToTheLargerSlotX)
{
    tagSWITCH* sw = placedSwitch(300, 400);
    // The targets' middles are 20 and 60, both left of the switch at 300, so both lines run
    // leftwards over a common stretch and need two lanes.
    tagLINK* first = link(sw, cuInterface(10, 30));
    tagLINK* second = link(sw, cuInterface(50, 70));
    routeCrossbarLinks();
    EXPECT_EQ(gnCrossbarLinkLaneCount, 2);
    ASSERT_EQ(pointCount(first->line), 5);
    ASSERT_EQ(pointCount(second->line), 5);
    // Which link got the slot further right is asked and not assumed, so the check does not depend
    // on how slots are handed out.
    const tagLINK* larger = crossbarLink_slotX(first) > crossbarLink_slotX(second) ? first : second;
    const tagLINK* smaller = larger == first ? second : first;
    EXPECT_EQ(lane(larger), 0);
    EXPECT_EQ(lane(smaller), 1);
    EXPECT_EQ(laneKind(first->line, 2), LANES_CROSSBAR_LINK);
}

TEST_F(LanePassesTest, ATargetBeyondTheFarEdgeGoesToALaneLinkAndIsCounted)
{
    tagSWITCH* sw = placedSwitch(0, 100);
    // The wider model makes room for an interface at 32770. The switch made before it stays in
    // use.
    model_ = kwbtest::PlacedModel{40000, 400};
    tagCUINT* far = cuInterface(32770, 32790);
    tagLINK* l = link(sw, far);
    routeCrossbarLinks();
    // A target right of its switch would otherwise get the direct line of three points. This one,
    // with its middle at 32780, lies beyond the far edge and is led through a slot and a lane
    // instead.
    EXPECT_EQ(gnFarEdgeLaneLinks, 1);
    EXPECT_EQ(gnCrossbarLinkLaneCount, 1);
    ASSERT_EQ(pointCount(l->line), 5) << "switch, slot, lane, target";
    EXPECT_EQ(l->line.aPoints[4].x, 32780);
}

class StringLanesTest : public PlacerTest {
protected:
    // A placed controller with one device interface per box and a string
    // interface cabled to each at the x range given.
    tagCONTROLLER* controllerWithStrings(const std::vector<std::pair<RECT, RECT>>& lines)
    {
        tagCONTROLLER* c = controllerOf(subsystem(), {{{1}, {static_cast<int32_t>(lines.size())}}});
        kwbtest::PlacedModel::place(c, RECT{0, 300, 1000, 340});
        gPlacedControllerList = ocl_add(gPlacedControllerList, reinterpret_cast<intptr_t>(c));
        // Entry i of the set takes the first box of line i, so the controller must have at least
        // as many device interfaces as there are lines.
        const std::vector<tagDEVINT*> devInts =
            placer_collect<tagDEVINT>([&](OCL* list) { return controller_devIntSet(c, list); });
        for (size_t i = 0; i < lines.size(); ++i) {
            kwbtest::PlacedModel::place(devInts[i], lines[i].first);
            tagHOS* hos = stringOn({devInts[i]});
            // Each string hangs on a single device interface, so its first string interface is the
            // one that carries the line.
            auto* h = reinterpret_cast<tagHOSINT*>(vla_get(hos->vlaHosInts, 0));
            h->cm.lInterfaceType = INTTYPE_SERIAL;
            kwbtest::PlacedModel::place(h, lines[i].second);
            // Entries pile up over several calls, so lane(2) below belongs to the second
            // controller.
            ends_.push_back(h);
        }
        return c;
    }
    int32_t lane(size_t i) const { return laneIndex(&ends_.at(i)->cm); }
    std::vector<tagHOSINT*> ends_;
};

TEST_F(StringLanesTest, LinesOfOneControllerNeverShareALaneAndTheNextReusesLaneZero)
{
    // Both lines run right to the device interfaces' middles.
    controllerWithStrings(
        {{RECT{100, 330, 120, 340}, RECT{0, 400, 20, 410}}, {RECT{200, 330, 220, 340}, RECT{30, 400, 50, 410}}});
    // Starts at 300, well right of lane 0.s last x (110).
    controllerWithStrings({{RECT{500, 330, 520, 340}, RECT{290, 400, 310, 410}}});
    // By the middles of the boxes the lines run from 10 to 110, 40 to 210 and 300 to 510. The
    // second starts inside the first and moves on to lane 1; the third belongs to another
    // controller, for which the search starts at lane 0 again.
    assignStringLanes();
    EXPECT_EQ(lane(0), 0);
    EXPECT_EQ(lane(1), 1) << "the cursor only moves forward";
    EXPECT_EQ(lane(2), 0) << "lane 0 is free again: its last x 110 is left of 300 - 2";
    EXPECT_EQ(gnStringLaneCount, 2);
}

TEST_F(StringLanesTest, ALineStartingInsideItsDeviceInterfaceIsAStraightDrop)
{
    // The string interface's middle, 120, lies within the device interface's 100 to 140. The line
    // ends at the x where it starts, yet it still has lane 0.
    controllerWithStrings({{RECT{100, 330, 140, 340}, RECT{110, 400, 130, 410}}});
    assignStringLanes();
    EXPECT_EQ(lane(0), 0);
    EXPECT_EQ(lineDstX(&ends_[0]->cm), lineSrcX(&ends_[0]->cm));
    EXPECT_EQ(lineSrcX(&ends_[0]->cm), 120);
}

} // namespace

namespace {

class LinkageLanesTest : public PlacerTest {
protected:
    void SetUp() override
    {
        PlacerTest::SetUp();
        createLanePairLists();
    }
    void TearDown() override
    {
        deleteLanePairLists();
        PlacerTest::TearDown();
    }
};

TEST_F(LinkageLanesTest, ALinkagePairLeavesOneLineOnTheSecondPathFromMiddleToMiddle)
{
    tagHPROC* proc = host.proc("P1");
    shownMachine(proc);
    tagPATH* first = shownPath(proc, 0x10);
    tagPATH* second = shownPath(proc, 0x11);
    tagCONTROLLER* linkage = controller(subsystem(), 2);
    // Marks the controller whose two segments join the paths as a linkage controller.
    linkage->wFlags |= CONTROLLER_LINKAGE;
    tagCUINT* a = cuInt(segment(linkage, 0));
    tagCUINT* b = cuInt(segment(linkage, 1));
    hang(first, a);
    hang(second, b);
    kwbtest::PlacedModel::place(first, RECT{100, 50, 112, 60});
    kwbtest::PlacedModel::place(second, RECT{200, 50, 212, 60});
    // The pair has to be registered before the pass, which routes registered pairs and not the
    // paths themselves.
    addLinkagePair(first, second);
    routeLinkagePaths();
    EXPECT_EQ(gnLinkageLaneCount, 1);
    // The connection is drawn once, so the first path and both CU interfaces must end without a
    // line of their own.
    EXPECT_EQ(pointCount(first->line), 0);
    EXPECT_EQ(pointCount(a->cm.line), 0);
    EXPECT_EQ(pointCount(b->cm.line), 0);
    LinePath& line = second->line;
    ASSERT_EQ(pointCount(line), 4);
    // The ends are reckoned from each path's left edge plus half the CHPID pitch. The points begin
    // at the first path's x although the line is stored on the second.
    const int32_t half = layoutParams().gnChpidPitch / 2;
    for (int32_t i : {0, 1})
        EXPECT_EQ(line.aPoints[i].x, 100 + half);
    for (int32_t i : {2, 3})
        EXPECT_EQ(line.aPoints[i].x, 200 + half);
    EXPECT_EQ(laneKind(line, 1), LANES_LINKAGE);
    EXPECT_EQ(farEnd(line), &first->hdr);
    // Both paths get the extent of the whole crossing, not just the one that holds the line.
    EXPECT_EQ(extentLeft(first->place), extentLeft(second->place));
    EXPECT_EQ(extentRight(first->place), extentRight(second->place));
}

} // namespace
