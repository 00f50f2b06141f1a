/*
 * Checks how lines between upper and lower cable ends are spread over lanes, and how the result is
 * written into the records. The assigner tests add connections, call assignLanes and only then ask
 * for lanes, counts and jogs; the writer tests store given lanes directly, with the lane number as
 * the y of the points in the lane. The connector tests hang patchports between the ends and check
 * which piece of the line carries the crossing, and where connectors are centred.
 */
#include "graf/lanes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "graf/connline.h"
#include "graf/connx.h"
#include "lane_fixture.h"
#include "support/assert_hook.h"
#include "support/record_capture.h"

namespace {

using kwbtest::LaneTest;

class LaneAssignerTest : public LaneTest {
protected:
    // A channel path whose box middle is fromX over a CU interface whose hot
    // x is toX.
    std::pair<tagPATH*, tagCUINT*> line(int32_t fromX, int32_t toX)
    {
        // The boxes are built around the wanted x: line(100, 50) gives a path from 96 to 104 and
        // an interface from 40 to 60.
        tagPATH* p = path(fromX - 4, fromX + 4);
        tagCUINT* end = cuInterface(toX - 10);
        hang(hdr(p), {}, hdr(end));
        // With no connector on the way, the interface is passed for both end arguments.
        assigner_->addConnection(hdr(p), hdr(end), hdr(end));
        return {p, end};
    }
    int32_t laneOf(const tagPATH* p) const
    {
        // Searched by source, so a test does not depend on the order in which the assigner holds
        // its lines. The fallback -100 matches no lane a test expects.
        for (int32_t i = 0; i < assigner_->count(); ++i)
            if (assigner_->source(i) == &p->hdr)
                return assigner_->lane(i);
        return -100;
    }
    int32_t indexOf(const tagPATH* p) const
    {
        for (int32_t i = 0; i < assigner_->count(); ++i)
            if (assigner_->source(i) == &p->hdr)
                return i;
        return -1;
    }
    // An assigner keeps the lines it was given, so tests with several cases replace it before each
    // one.
    std::unique_ptr<MyLaneAssigner> assigner_ = newLaneAssigner();
};

TEST_F(LaneAssignerTest, EmptyAndSingleLines)
{
    assigner_->assignLanes();
    EXPECT_EQ(assigner_->laneCount(), 0);
    // Rightward, leftward and straight down: even a line without any sideways run takes lane 0 and
    // counts as one lane.
    for (std::pair<int32_t, int32_t> span : {std::pair{100, 200}, {200, 100}, {150, 150}}) {
        assigner_ = newLaneAssigner();
        tagPATH* p = line(span.first, span.second).first;
        assigner_->assignLanes();
        EXPECT_EQ(laneOf(p), 0);
        EXPECT_EQ(assigner_->laneCount(), 1);
    }
}

TEST_F(LaneAssignerTest, LeftwardOnTheLeftAndRightwardOnTheRightShareALane)
{
    // The spans 50 to 100 and 200 to 300 do not meet, so one lane holds both.
    tagPATH* left = line(100, 50).first;
    tagPATH* right = line(200, 300).first;
    assigner_->assignLanes();
    EXPECT_EQ(laneOf(left), 0);
    EXPECT_EQ(laneOf(right), 0);
    EXPECT_EQ(assigner_->laneCount(), 1);
}

TEST_F(LaneAssignerTest, RightwardLinesTakeLanesFromTheLargestStart)
{
    // The spans overlap from 150 to 300. With lane 0 on top, the line starting at 150 turns off
    // before it reaches lane 1, where the line from 100 passes beneath it. The other way round,
    // the two would cross at 150.
    tagPATH* first = line(100, 300).first;
    tagPATH* second = line(150, 400).first;
    assigner_->assignLanes();
    EXPECT_EQ(laneOf(second), 0);
    EXPECT_EQ(laneOf(first), 1);
}

TEST_F(LaneAssignerTest, LineStartingBesideAnotherDropIsJogged)
{
    // The distances in the cases below hold only for these two pitches.
    ASSERT_EQ(layoutParams().gnInterfacePitch, 12);
    ASSERT_EQ(layoutParams().gnChpidPitch, 10);
    struct Case {
        int32_t start;
        int32_t drop;
        bool jogged;
        int32_t joinX;
    };
    // The leftward line drops at `drop` on lane 0; the rightward one starts
    // beside it on lane 1.
    for (const Case& c : {Case{100, 97, true, 94}, Case{101, 97, false, 0}, Case{6, 3, false, 0}}) {
        // Start 100 is 3 from the drop at 97 and is jogged, joining its lane 3 on the other side,
        // at 94. Start 101 is 4 away and far enough. Start 6 is again 3 from its drop, but the
        // join would fall on x 0, and no jog is made.
        SCOPED_TRACE(c.start);
        assigner_ = newLaneAssigner();
        tagPATH* leftward = line(300, c.drop).first;
        tagPATH* rightward = line(c.start, 400).first;
        assigner_->assignLanes();
        ASSERT_EQ(laneOf(leftward), 0);
        ASSERT_EQ(laneOf(rightward), 1);
        const int32_t i = indexOf(rightward);
        EXPECT_EQ(assigner_->jogged(i), c.jogged);
        EXPECT_EQ(assigner_->joinX(i), c.joinX);
        if (c.jogged) {
            // The jogged line goes down at 100 to the leftward line's lane 0, follows it to 94,
            // and only there goes down to its own lane 1 to run right.
            EXPECT_EQ(assigner_->sharedLane(i), 0);
        }
        EXPECT_FALSE(assigner_->jogged(indexOf(leftward)));
    }
}

TEST_F(LaneAssignerTest, InnerPairsLieBelowTheOthers)
{
    // A rightward line and a leftward one that run towards each other share
    // a lane below the outer pair's.
    tagPATH* a = line(100, 50).first;
    // The four spans, 50 to 100, 200 to 240, 260 to 300 and 400 to 500, are all apart. So the
    // inner pair gets lane 1 because of the way its lines run, not because of an overlap.
    tagPATH* b = line(400, 500).first;
    tagPATH* c = line(200, 240).first;
    tagPATH* d = line(300, 260).first;
    assigner_->assignLanes();
    EXPECT_EQ(laneOf(a), 0);
    EXPECT_EQ(laneOf(b), 0);
    EXPECT_EQ(laneOf(c), 1);
    EXPECT_EQ(laneOf(d), 1);
    EXPECT_EQ(assigner_->laneCount(), 2);
}

TEST_F(LaneAssignerTest, WritersStoreTheLinesAndTheirFlags)
{
    // The global is a running maximum that the writers only raise, so it is cleared first.
    gnWidestPathLine = 0;
    tagPATH* p = path(96, 104);
    tagDIRPORT* port = directorPort(200);
    // The four points go down at 100 to lane 3, along it to 200 and down to the port; points 1 and
    // 2 have the lane number as their y.
    writePathLine(p, hdr(port), 100, 200, 3);
    EXPECT_EQ(p->line.lPointCount, 4);
    EXPECT_EQ(p->line.aPoints[1].x, 100);
    EXPECT_EQ(p->line.aPoints[1].y, 3);
    EXPECT_EQ(p->line.aPoints[2].x, 200);
    EXPECT_EQ(laneKind(p->line, 1), LANES_PATH);
    EXPECT_EQ(laneKind(p->line, 2), LANES_PATH);
    EXPECT_EQ(farEnd(p->line), hdr(port));
    EXPECT_EQ(p->place.wMarks & (PATH_LINE_TO_DIRPORT | PATH_LINE_TO_XPORT), PATH_LINE_TO_DIRPORT);
    // This is the right edge of the path's box; the line's own end at 200 does not enter into it.
    EXPECT_EQ(gnWidestPathLine, 104);

    tagPORT* xport = crossbarPort(40);
    // From 100 the line uses shared lane 1 as far as 60, then its own lane 2 to the port's middle
    // at 50. That adds two points to the usual four.
    writeJoggedPathLine(p, hdr(xport), 100, 50, 2, 1, 60);
    EXPECT_EQ(p->line.lPointCount, 6);
    const int32_t kinds[] = {laneKind(p->line, 1), laneKind(p->line, 2), laneKind(p->line, 3), laneKind(p->line, 4)};
    // Points 1 and 2 lie in the shared lane, points 3 and 4 in the line's own, and the two
    // stretches are marked with different kinds.
    EXPECT_EQ(std::vector<int32_t>(kinds, kinds + 4), (std::vector<int32_t>{1, 1, 0, 0}));
    EXPECT_EQ(p->line.aPoints[2].x, 60);
    EXPECT_EQ(p->line.aPoints[2].y, 1);
    EXPECT_EQ(p->line.aPoints[3].y, 2);
    // Writing the line again replaces the end flag: the bit for the director port, set by the
    // first call, has to be gone.
    EXPECT_EQ(p->place.wMarks & (PATH_LINE_TO_DIRPORT | PATH_LINE_TO_XPORT), PATH_LINE_TO_XPORT);
    EXPECT_EQ(extentLeft(p->place), 50);
    EXPECT_EQ(gnWidestPathLine, 104);
}

TEST_F(LaneAssignerTest, DirectorLinkLinesAndTheirEnds)
{
    if (dir_ == nullptr)
        dir_ = model_.director(RECT{0, 100, 400, 140});
    // The link is made on the director that directorPort uses further down, so link and port
    // belong to the same one.
    tagDIRSOC* socket = model_.directorLink(dir_, 100);
    auto* link = reinterpret_cast<tagDIRLINK*>(socket->lpDirPL);
    writeDirectorLinkLine(link, hdr(cuInterface(190)), 100, 200, 1);
    EXPECT_EQ(link->line.lPointCount, 4);
    EXPECT_EQ(laneKind(link->line, 1), LANES_DIRECTOR_LINK);
    // A CU interface sets neither end flag, while the crossbar port written next sets its own.
    EXPECT_EQ(link->place.wMarks & DIRLINK_LINE_FLAGS, 0);
    writeDirectorLinkLine(link, hdr(crossbarPort(190)), 100, 200, 1);
    EXPECT_EQ(link->place.wMarks & DIRLINK_LINE_FLAGS, DIRLINK_LINE_TO_XPORT);
    // A director link never lands on a director port.
    EXPECT_INTERNAL_FAILURE(writeDirectorLinkLine(link, hdr(directorPort(300)), 100, 300, 1));
}

TEST_F(LaneAssignerTest, DiagonalModeGivesMiddleLanesZeroAndOne)
{
    toggleDiagonal();
    ASSERT_TRUE(layoutParams().gbDiagonalLines);
    auto [p, end] = line(100, 300);
    line(150, 400);
    // The lane passed on is no longer a level of its own: a line slants from level 0 at its start
    // to level 1 at its end, and the 2 counts these levels. An assigner without lines still gives
    // 0.
    EXPECT_EQ(lanes_assignAndWrite(*assigner_), 2);
    EXPECT_EQ(p->line.aPoints[1].y, 0);
    EXPECT_EQ(p->line.aPoints[2].y, 1);
    EXPECT_EQ(farEnd(p->line), hdr(end));
    assigner_ = newLaneAssigner();
    EXPECT_EQ(lanes_assignAndWrite(*assigner_), 0);
}

TEST_F(LaneAssignerTest, AddPathFindsTheFirstShownEnd)
{
    tagPATH* p = path(96, 104);
    p->place.wMarks |= 0x10;
    tagCUINT* hidden = cuInterface(300, 320, false);
    hang(hdr(p), {}, hdr(hidden));
    // Forces a second controller. On the shared one, the included mark set for the second
    // interface would make the hidden one visible as well.
    controller_ = nullptr;
    tagCUINT* shown = cuInterface(200, 220);
    // Adds a second branch to the same path, behind the hidden one that addPath has to pass over.
    hang(hdr(p), {}, hdr(shown));
    assigner_->addPath(p);
    ASSERT_EQ(assigner_->count(), 1);
    EXPECT_EQ(assigner_->visibleEnd(0), hdr(shown));
    EXPECT_EQ(assigner_->toX(0), 210);
    EXPECT_EQ(assigner_->fromX(0), 100);
}

// Patchports shown, so that none is skipped as hidden.
class ConnectorLineTest : public LaneTest {
protected:
    void SetUp() override
    {
        LaneTest::SetUp();
        // Must follow the base set-up, which clears the view flags.
        setViewFlag(VIEWFLAG_PATCHPORTS, 1);
    }
};

TEST_F(ConnectorLineTest, ZoneZeroPatchportAboveACuInterfaceCarriesTheCrossing)
{
    tagPATH* p = path(96, 104);
    tagCONNECTOR* pp = patchport(10);
    tagCUINT* end = cuInterface(190);
    hang(hdr(p), {pp}, hdr(end));
    // The result 0 marks the connector whose own line carries the crossing; the next test has -1
    // for a patchport with another one of zone 0 below it.
    EXPECT_EQ(placeConnectorOnLine(pp, LANES_PATH), 0);
    writePathLine(p, hdr(pp), 100, 200, 2);
    // The path's line is cut off at the patchport and stays straight at 100. The sideways run in
    // lane 2, from 100 to 200, moves into the patchport's own line.
    EXPECT_EQ(p->line.lPointCount, 2);
    EXPECT_EQ(p->line.aPoints[0].x, 100);
    EXPECT_EQ(p->line.aPoints[1].x, 100);
    const LINEBLOCK& lower = pp->ownLine;
    ASSERT_EQ(lower.lPointCount, 4);
    EXPECT_EQ(lower.aPoints[1].x, 100);
    EXPECT_EQ(lower.aPoints[1].y, 2);
    EXPECT_EQ(lower.aPoints[2].x, 200);
    EXPECT_EQ(lower.alSegments[1], LANES_PATH);
    EXPECT_EQ(lower.lpLineEnd, hdr(end));
    EXPECT_EQ(extentLeft(pp->cm.place), 40);
    // The extent grows with the crossing, from the box's left edge at 40 to the line's end at 200.
    EXPECT_EQ(extentRight(pp->cm.place), 200);
}

TEST_F(ConnectorLineTest, TwoZoneZeroPatchports)
{
    tagPATH* p = path(96, 104);
    tagCONNECTOR* upper = patchport(10);
    tagCONNECTOR* lower = patchport(10);
    // The cable falls into three pieces: path to upper and upper to lower stay straight at 100,
    // and only the last one crosses to 200.
    hang(hdr(p), {upper, lower}, hdr(cuInterface(190)));
    EXPECT_EQ(placeConnectorOnLine(upper, LANES_PATH), -1);
    EXPECT_EQ(placeConnectorOnLine(lower, LANES_PATH), 0);
    writePathLine(p, hdr(upper), 100, 200, 1);
    EXPECT_EQ(p->line.lPointCount, 2);
    EXPECT_EQ(upper->ownLine.lPointCount, 2);
    EXPECT_EQ(upper->ownLine.aPoints[1].x, 100);
    EXPECT_EQ(upper->ownLine.lpLineEnd, hdr(lower));
    EXPECT_EQ(lower->ownLine.lPointCount, 4);
    EXPECT_EQ(lower->ownLine.aPoints[2].x, 200);
}

TEST_F(ConnectorLineTest, CrossbarLinkLanesKeepTheUpperLine)
{
    tagCONNECTOR* a = patchport(10);
    tagCONNECTOR* b = patchport(25);
    hang(nullptr, {a, b}, hdr(cuInterface(190)));
    // The points of a finished crossbar link line, which already reaches x 200 in its lane. The
    // crossing stays above the connectors here, so both of them only continue straight down at
    // 200.
    POINT upper[5] = {{10, 0}, {20, 0}, {20, 3}, {200, 3}, {200, 0}};
    EXPECT_EQ(routeThroughConnector(a, upper, 20, 200, 3, LANES_CROSSBAR_LINK), 4);
    EXPECT_EQ(upper[3].x, 200);
    for (tagCONNECTOR* c : {a, b}) {
        ASSERT_EQ(c->ownLine.lPointCount, 2);
        EXPECT_EQ(c->ownLine.aPoints[0].x, 200);
        EXPECT_EQ(c->ownLine.aPoints[1].x, 200);
    }
}

TEST_F(ConnectorLineTest, DiagonalCrossingInAConnector)
{
    toggleDiagonal();
    tagCONNECTOR* pp = patchport(10);
    hang(nullptr, {pp}, hdr(cuInterface(190)));
    POINT upper[4] = {};
    // Lane 5 is passed in but not used: in diagonal mode the connector's crossing runs from level
    // 0 to level 1.
    EXPECT_EQ(routeThroughConnector(pp, upper, 100, 200, 5, LANES_PATH), 2);
    EXPECT_EQ(pp->ownLine.aPoints[1].y, 0);
    EXPECT_EQ(pp->ownLine.aPoints[2].y, 1);
}

TEST_F(ConnectorLineTest, ConnectorsAreCentredOnTheirOwnersHotX)
{
    tagCUINT* owner = cuInterface(100, 140);
    // The box from 1 to 2 is only a placeholder that counts as placed. The adjustment centres the
    // connector on the owner's middle, 120, with a width of 8, or of 4 under the other parameter
    // set.
    tagCONNECTOR* pp = patchport(10, 1, 2);
    setConnectorOwner(pp, owner);
    adjustConnectorXCoords();
    EXPECT_EQ(pp->cm.place.rc.left, 116);
    EXPECT_EQ(pp->cm.place.rc.right, 124);
    layparams_assign(true);
    adjustConnectorXCoords();
    EXPECT_EQ(pp->cm.place.rc.left, 118);
    EXPECT_EQ(pp->cm.place.rc.right, 122);
    layparams_assign(false);

    // A right edge of 0 means the connector has no x, and the adjustment leaves it so instead of
    // centring it.
    tagCONNECTOR* unplaced = patchport(10, 0, 0);
    setConnectorOwner(unplaced, owner);
    adjustConnectorXCoords();
    EXPECT_EQ(unplaced->cm.place.rc.right, 0);
}

TEST_F(ConnectorLineTest, HiddenConnectorWhileShowOrHideIsSet)
{
    tagCUINT* owner = cuInterface(100, 140);
    tagCONNECTOR* pp = patchport(10, 1, 2);
    setConnectorOwner(pp, owner);
    pp->lConnHidden = 1;
    setShowHide(1);
    adjustConnectorXCoords();
    // A hidden connector loses its x by having its right edge set to 0, while its left edge stays.
    // This takes both the connector's flag and the global state.
    EXPECT_EQ(pp->cm.place.rc.right, 0);
    EXPECT_EQ(pp->cm.place.rc.left, 1);
    setShowHide(0);
    // The box has to be restored by hand, because with a right edge of 0 the connector would count
    // as unplaced and be skipped. The second pass then centres it even though its flag is still
    // set.
    pp->cm.place.rc = RECT{1, 0, 2, 6};
    adjustConnectorXCoords();
    EXPECT_EQ(pp->cm.place.rc.left, 116);
    EXPECT_EQ(pp->lConnHidden, 1);
}

TEST_F(ConnectorLineTest, ArrowLineHasThreeStrokes)
{
    // The size of the arrow head expected below, 3 to each side, holds for this pitch.
    ASSERT_EQ(layoutParams().gnInterfacePitch, 12);
    kwbtest::MemoryDc memory{600, 400};
    draw_preparePens(memory.dc());
    // The capture has to exist before the drawing call, and the pens before that.
    kwbtest::RecordCapture capture;
    // The shaft runs at x 100 from y 10 to 50, and the two strokes of the head meet its lower end
    // from (97, 47) and (103, 47).
    drawArrowLine(memory.dc(), 10, 50, 100, draw_pen(DRAWPEN_CABLE));
    std::vector<std::vector<int32_t>> strokes;
    // Captured coordinates are scaled up by the drawing shift; dividing by this factor brings them
    // back to the units passed in.
    const int32_t s = 1 << draw_shift();
    for (const PlatDrawRecord& r : capture.finish())
        if (r.op == PLAT_DRAW_LINE)
            strokes.push_back({r.rect.left / s, r.rect.top / s, r.rect.right / s, r.rect.bottom / s});
    draw_deletePens();
    EXPECT_EQ(strokes, (std::vector<std::vector<int32_t>>{{100, 10, 100, 50}, {97, 47, 100, 50}, {100, 50, 103, 47}}));
}

} // namespace
