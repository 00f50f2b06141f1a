// The boxes of directors, cabinets and crossbar switches.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "box_fixture.h"
#include "graf/boxes.h"
#include "graf/dir.h"
#include "graf/dirlayout.h"
#include "graf/graf.h"
#include "graf/pan.h"
#include "graf/sw.h"

namespace {

using Span = std::pair<int32_t, int32_t>;
// The left edge for placements clear of any page boundary; expected boxes are written as offsets
// from it.
constexpr int32_t X = 100;

class DirectorBoxes : public kwbtest::BoxTest {
protected:
    // A sized director with shown director ports in the first sockets and
    // one more socket whose plug is not shown.
    tagDIR* directorWith(int32_t ports)
    {
        std::initializer_list<int32_t> none = {};
        tagDIR* dir = director(0x30, none);
        // One pass more than `ports`: directorWith(2) plugs sockets 0, 1 and 2 but marks only 0
        // and 1 as shown, so socket 2 is the counterexample for placing and offsetting.
        for (int32_t i = 0; i <= ports; ++i) {
            HPort_bindToDir(host.port(dir->lpHSwitch, uint32_t(i)), dir);
            dirPort(dir, i);
            if (i < ports)
                socketOf(dir, i)->place.wMarks |= VIS_SOCKET_SHOWN;
        }
        // Sizing follows the plugging and the marks, and must come before a test reads lHalfWidth
        // or lHalfHeight.
        snk_sizeDirector(dir);
        return dir;
    }
    static tagHEADER* plugOf(const tagDIR* dir, int32_t socket) { return socketOf(dir, socket)->lpDirPL; }
};

TEST_F(DirectorBoxes, ADirectorIsCentredOnYZeroWithItsPlugsLaidOut)
{
    tagDIR* dir = directorWith(2);
    const int32_t w = 2 * dir->lHalfWidth;
    ASSERT_GT(w, 0);
    // The return value is the right edge of the box, from which a caller can go on placing.
    EXPECT_EQ(graf_dir_place(dir, X), X + w);
    EXPECT_EQ(box(dir), (RECT{X, -dir->lHalfHeight, X + w, dir->lHalfHeight}));
    EXPECT_TRUE(dgm_isPlaced(*dgm_place(plugOf(dir, 0))));
    EXPECT_TRUE(dgm_isPlaced(*dgm_place(plugOf(dir, 1))));
    EXPECT_FALSE(dgm_isPlaced(*dgm_place(plugOf(dir, 2))));
}

TEST_F(DirectorBoxes, ADirectorAcrossAPageBoundaryMovesPastIt)
{
    showPageBreaks(true);
    const int32_t b = pageBoundary();
    tagDIR* dir = directorWith(2);
    const int32_t w = 2 * dir->lHalfWidth;
    // Starting 10 units before the boundary, the box would straddle it, so its left edge goes to b
    // + 1 and the returned edge moves along.
    EXPECT_EQ(graf_dir_place(dir, b - 10), b + 1 + w);
    EXPECT_EQ(span(dir), (Span{b + 1, b + 1 + w}));
}

TEST_F(DirectorBoxes, AnOffsetMovesTheBoxAndThePlacedPlugs)
{
    tagDIR* dir = directorWith(2);
    // The offset works on coordinates that placing has set, so the director is placed first and
    // the values to compare are taken before the shift.
    graf_dir_place(dir, X);
    const RECT before = box(dir);
    const Span plug = span(plugOf(dir, 1));
    const int32_t hotX = socketOf(dir, 1)->lHotX;
    graf_dir_offset(dir, 40);
    EXPECT_EQ(box(dir), (RECT{before.left + 40, before.top, before.right + 40, before.bottom}));
    EXPECT_EQ(span(plugOf(dir, 1)), (Span{plug.first + 40, plug.second + 40}));
    // The socket's hot spot is an absolute x too: left behind, it would no longer match the moved
    // plug.
    EXPECT_EQ(socketOf(dir, 1)->lHotX, hotX + 40);
    EXPECT_FALSE(dgm_isPlaced(*dgm_place(plugOf(dir, 2)))) << "a plug not shown stays unplaced";
}

class CabinetBoxes : public kwbtest::BoxTest {
protected:
    static tagCABINET* cabinetAt(int32_t position)
    {
        tagCABINET* cabinet = cabinet_saveNew();
        cabinet->lGraphPos = position;
        return cabinet;
    }
};

TEST_F(CabinetBoxes, CabinetsStandInTheRowOfTheirSuggestedPosition)
{
    // One call starts the cursors of all three rows at 50; each placement then advances only the
    // cursor of its own row.
    graf_pan_resetCabinetCursors(50);
    tagCABINET* first = cabinetAt(1);
    tagCABINET* second = cabinetAt(1);
    tagCABINET* nearDevices = cabinetAt(2);
    graf_pan_placeCabinet(first);
    graf_pan_placeCabinet(second);
    graf_pan_placeCabinet(nearDevices);
    // The panel width and a lane, then a column gap.
    EXPECT_EQ(span(first), (Span{50, 96}));
    EXPECT_EQ(lineX(first->place), 73);
    EXPECT_EQ(span(second), (Span{120, 166}));
    EXPECT_EQ(span(nearDevices), (Span{50, 96}));
    // Each cabinet takes 46 for the panel, 6 for the lane and 18 for the gap, 70 in all. Two in
    // row 1 bring its cursor from 50 to 190, one in row 2 to 120, and row 0 stays at 50.
    EXPECT_EQ(graf_pan_cabinetCursor(0), 50);
    EXPECT_EQ(graf_pan_cabinetCursor(1), 190);
    EXPECT_EQ(graf_pan_cabinetCursor(2), 120);

    compressed(true);
    // The cursors still hold the normal build's positions, so they start over before the first
    // cabinet is placed again. Compressed, it is 26 wide and takes 38 with lane and gap, hence 88.
    graf_pan_resetCabinetCursors(50);
    graf_pan_placeCabinet(first);
    EXPECT_EQ(span(first), (Span{50, 76}));
    EXPECT_EQ(graf_pan_cabinetCursor(1), 88);
}

TEST_F(CabinetBoxes, ACabinetWithItsLaneAcrossAPageBoundaryMovesWithItsCursor)
{
    showPageBreaks(true);
    const int32_t b = pageBoundary();
    // The box alone would end at b - 4 and fit; the lane beside it is what crosses the boundary.
    graf_pan_resetCabinetCursors(b - 50);
    tagCABINET* cabinet = cabinetAt(0);
    graf_pan_placeCabinet(cabinet);
    // 46 wide and a lane of 6 from b - 50 reach b + 2.
    EXPECT_EQ(span(cabinet), (Span{b + 1, b + 47}));
    EXPECT_EQ(lineX(cabinet->place), b + 24);
    // The cursor continues from the moved box, not from where it stood: b + 1 and the usual 70.
    EXPECT_EQ(graf_pan_cabinetCursor(0), b + 71);
}

TEST_F(CabinetBoxes, ASuggestedPositionOutsideTheRowsIsAnInternalFailure)
{
    // The values just outside the valid rows 0 to 2. A refused cabinet must be left unplaced.
    for (int32_t position : {-1, 3}) {
        tagCABINET* cabinet = cabinetAt(position);
        EXPECT_INTERNAL_FAILURE(graf_pan_placeCabinet(cabinet));
        EXPECT_FALSE(dgm_isPlaced(cabinet->place));
    }
}

class CrossbarBoxes : public kwbtest::BoxTest {
protected:
    void SetUp() override
    {
        BoxTest::SetUp();
        // The paper width is global and outlives a test, so it is kept here and put back in
        // TearDown.
        paperWidth_ = getGPaperWidth();
    }
    void TearDown() override
    {
        setGPaperWidth(paperWidth_);
        BoxTest::TearDown();
    }
    // The first `used` links of the switch carry a cable end each.
    static void useLinks(tagSWITCH* crossbar, int32_t used)
    {
        if (used == 0)
            return;
        // The cables end on the ports of a second switch that is never placed; it has exactly one
        // port for each used link.
        tagSWITCH* below = switch_saveNew(used, 1);
        for (int32_t i = 0; i < used; ++i)
            hang(crossbar->lpLinks[i], below->lpPorts[i]);
    }
    static std::vector<Span> portSpans(const tagSWITCH* crossbar)
    {
        std::vector<Span> spans;
        for (int32_t i = 0; i < crossbar->lPortCount; ++i)
            spans.push_back(span(crossbar->lpPorts[i]));
        return spans;
    }

private:
    int32_t paperWidth_ = 0;
};

TEST_F(CrossbarBoxes, PortColumnsNarrowToThePaperWidthButNotBelowOne)
{
    struct Case {
        int32_t ports;
        int32_t paperWidth;
        int32_t column;
    };
    // The expected columns fit the paper width divided by ports + 1, at most 12 and at least 1:
    // 396 / 33 is 12, 395 / 33 rounds down to 11, 200 / 33 to 6, and 20 / 33 would be 0 but stays
    // at 1.
    const Case cases[] = {{3, 1000, 12}, {32, 396, 12}, {32, 395, 11}, {32, 200, 6}, {32, 20, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paperWidth);
        setGPaperWidth(c.paperWidth);
        tagSWITCH* crossbar = switch_saveNew(c.ports, 1);
        graf_sw_place(crossbar, X);
        for (int32_t i = 0; i < c.ports; ++i) {
            const DIAGPLACE& place = crossbar->lpPorts[i]->cm.place;
            // Neighbouring ports share an edge, so a column's right is the next one's left.
            EXPECT_EQ(span(crossbar->lpPorts[i]), (Span{X + i * c.column, X + (i + 1) * c.column})) << i;
            EXPECT_EQ(place.lLeftX, X + i * c.column);
            EXPECT_EQ(place.lRightX, X + (i + 1) * c.column);
            EXPECT_EQ(graf_isLastInRow(crossbar->lpPorts[i]), i == c.ports - 1);
        }
    }
}

TEST_F(CrossbarBoxes, PortsThenAColumnOfLinks)
{
    tagSWITCH* crossbar = switch_saveNew(2, 3);
    // No link in use: a trailing room of two lane offsets less a lane pitch.
    EXPECT_EQ(graf_sw_place(crossbar, X), X + 36 + 8);
    EXPECT_EQ(portSpans(crossbar), (std::vector<Span>{{X, X + 12}, {X + 12, X + 24}}));
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(box(crossbar->lpLinks[i]), (RECT{X + 24, 5 * i, X + 36, 5 * i + 5})) << i;
        EXPECT_EQ(graf_isLastInRow(crossbar->lpLinks[i]), i == 2);
    }
    // Two ports of 12 and the link column of 12 make 36; three links of 5 and another 5 below them
    // make 20.
    EXPECT_EQ(box(crossbar), (RECT{X, 0, X + 36, 20}));
    // The line x is the middle of the ports, X to X + 24, not of the whole box.
    EXPECT_EQ(lineX(crossbar->place), X + 12);
}

TEST_F(CrossbarBoxes, ASinglePortAndASingleLinkAreTwiceTheSize)
{
    tagSWITCH* crossbar = switch_saveNew(1, 1);
    graf_sw_place(crossbar, X);
    // The doubled port fills the 24 units that two ports would take, so the box is still 36 wide.
    // The link doubles in height only, giving 10 + 5 = 15.
    EXPECT_EQ(span(crossbar->lpPorts[0]), (Span{X, X + 24}));
    EXPECT_EQ(box(crossbar->lpLinks[0]), (RECT{X + 24, 0, X + 36, 10}));
    EXPECT_EQ(box(crossbar), (RECT{X, 0, X + 36, 15}));
}

TEST_F(CrossbarBoxes, TheTrailingRoomHoldsALanePerUsedLink)
{
    for (int32_t used : {0, 1, 3}) {
        SCOPED_TRACE(used);
        tagSWITCH* crossbar = switch_saveNew(2, 4);
        useLinks(crossbar, used);
        // With 0, 1 and 3 used links the room is 8, 12 and 20. The four links the switch has do
        // not matter, only those with a cable.
        EXPECT_EQ(graf_sw_place(crossbar, X), X + 36 + (used - 1) * 4 + 12);
    }
}

TEST_F(CrossbarBoxes, ASwitchAcrossAPageBoundaryMovesPastIt)
{
    showPageBreaks(true);
    const int32_t b = pageBoundary();
    tagSWITCH* crossbar = switch_saveNew(2, 1);
    // From b - 30 the 36 units would reach b + 6. The switch moves to b + 1, and the trailing room
    // of 8 for no used link follows its box.
    EXPECT_EQ(graf_sw_place(crossbar, b - 30), b + 1 + 36 + 8);
    EXPECT_EQ(span(crossbar), (Span{b + 1, b + 37}));
    EXPECT_EQ(lineX(crossbar->place), b + 13);
    // Ports, their line extents and the link must shift with the switch, or cables would be drawn
    // to the old place.
    EXPECT_EQ(portSpans(crossbar), (std::vector<Span>{{b + 1, b + 13}, {b + 13, b + 25}}));
    EXPECT_EQ(crossbar->lpPorts[1]->cm.place.lRightX, b + 25);
    EXPECT_EQ(span(crossbar->lpLinks[0]), (Span{b + 25, b + 37}));
}

} // namespace
