/*
 * Checks how directors are sized, how the plugs of their shown sockets are spread along the
 * elliptical rim, and how placed directors move down to the switch band. A director is built
 * through the fixture, sized, given a rectangle centred on y = 0 and then has its ports laid out,
 * in that order, because the later steps work from the results of the earlier ones. Expected
 * positions are whole units counted from the director's left edge or from a page boundary. The
 * band position is a global and outlasts a test.
 */
#include "graf/dirlayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "graf/bands.h"
#include "graf/dgmfield.h"
#include "graf/draw.h"
#include "graf/pagebreak.h"
#include "layout_fixture.h"

namespace {

// Width and height of a plug, and the gap between single plugs or groups. It stays 7 in a
// compressed diagram too, as the sizing table checks.
constexpr int32_t PITCH = 7;

class DirectorLayoutTest : public kwbtest::LayoutModel {
protected:
    void TearDown() override
    {
        // The shift test sets this to 200; without the reset a later test would start with a moved
        // band.
        gnSwitchBandY = 0;
        LayoutModel::TearDown();
    }
    // A director whose first `ports` sockets hold shown director ports and
    // the next `links` shown director links.
    tagDIR* directorWith(int32_t ports, int32_t links)
    {
        std::vector<int32_t> numbers;
        for (int32_t i = 0; i < ports + links; ++i)
            numbers.push_back(i);
        // Each call takes the next switch number, so one test can hold several directors. Links
        // follow the ports: with (8, 4), sockets 0 to 7 are ports and 8 to 11 links.
        tagDIR* dir = director(nextSwitch_++, {});
        for (int32_t i : numbers)
            HPort_bindToDir(host.port(dir->lpHSwitch, uint32_t(i)), dir);
        for (int32_t i = 0; i < ports + links; ++i) {
            if (i < ports)
                dirPort(dir, i);
            else
                dirLink(dir, i);
            socketOf(dir, i)->place.wMarks |= VIS_SOCKET_SHOWN;
        }
        return dir;
    }
    // Sized and given its x range as the director placement gives it.
    static void place(tagDIR* dir, int32_t left)
    {
        // Sizing comes first because the rectangle is built from the half extents. Centring it on
        // y = 0 gives the upper plugs negative y and makes mirroring a change of sign.
        snk_sizeDirector(dir);
        dir->place.rc = RECT{left, -dir->lHalfHeight, left + 2 * dir->lHalfWidth, dir->lHalfHeight};
        snk_layoutDirectorPorts(dir);
    }
    static RECT plug(const tagDIR* dir, int32_t socket) { return dgm_place(socketOf(dir, socket)->lpDirPL)->rc; }
    static bool centreGroup(const tagDIR* dir, int32_t socket)
    {
        // Set on the plugs of the group that holds the director's centre; a row of three plugs
        // leaves it clear.
        return (socketOf(dir, socket)->place.wMarks & DIRSOC_CENTRE_GROUP) != 0;
    }
    static int32_t pageBoundary() { return PageParams::getInstance().pageColumnToX(1, 0); }

private:
    uint32_t nextSwitch_ = 0x10;
};

TEST_F(DirectorLayoutTest, TheSizingTable)
{
    struct Case {
        int32_t ports;
        int32_t links;
        bool boxShown;
        bool compressed;
        int32_t halfWidth;
        int32_t halfHeight;
    };
    // Plugs stand in groups of four with an empty slot between groups, so 8 plugs take 8 + 1 = 9
    // slots and 32 take 32 + 7 = 39. Half of w is cut to a whole number: 71 gives 35. The smallest
    // width is 2.5 x 12 = 30, so 15, or 2.5 x 6 = 15, so 7, when compressed.
    const Case cases[] = {
        {1, 0, false, false, 15, 12},                                  // 7 units, raised to 2.5 interface pitches
        {1, 0, false, true, 7, 6},       {8, 0, false, false, 35, 30}, // 9 slots, w = 71
        {2, 8, false, false, 35, 30},                                  // the longer row counts
        {32, 0, false, false, 143, 121},                               // 39 slots in the second row, w = 287
        {0, 0, true, false, 15, 12},                                   // shown as a box without a plug
        {0, 0, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        layparams_assign(c.compressed);
        tagDIR* dir = directorWith(c.ports, c.links);
        if (c.boxShown)
            dir->place.wMarks |= VIS_BOX_SHOWN;
        // Takes no director, so those left from earlier cases are sized again under this case's
        // parameters; a result has to be read before the next case.
        snk_sizeDirectors();
        EXPECT_EQ(dir->lHalfWidth, c.halfWidth) << c.ports << " ports " << c.links << " links";
        EXPECT_EQ(dir->lHalfHeight, c.halfHeight) << c.ports << " ports " << c.links << " links";
        EXPECT_EQ(dir_layout(dir).plugPitch, c.halfWidth ? PITCH : 0);
    }
}

TEST_F(DirectorLayoutTest, SocketsNotShownDoNotCountAndLoseTheirPlugs)
{
    tagDIR* dir = directorWith(9, 0);
    tagDIRSOC* hidden = socketOf(dir, 8);
    hidden->place.wMarks &= uint16_t(~VIS_SOCKET_SHOWN);
    // Stale values, here and in lHotX, so that the zeros checked below show a reset and not just
    // the initial state.
    dgm_place(hidden->lpDirPL)->rc = RECT{1, 2, 3, 4};
    hidden->lHotX = 9;
    place(dir, 100);
    EXPECT_EQ(dir->lHalfWidth, 35) << "sized for 8";
    EXPECT_EQ(plug(dir, 8).right, 0);
    EXPECT_EQ(plug(dir, 8).top, 0);
    EXPECT_EQ(dirSoc_attachPoint(hidden).x, 0);
    EXPECT_EQ(dirSoc_attachPoint(hidden).y, 0);
}

TEST_F(DirectorLayoutTest, ThreePlugsSitOnePitchApartAroundTheCentre)
{
    tagDIR* dir = directorWith(3, 0);
    place(dir, 100);
    const int32_t c = 100 + dir->lHalfWidth;
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(plug(dir, i).right - plug(dir, i).left, PITCH);
        EXPECT_FALSE(centreGroup(dir, i));
    }
    EXPECT_EQ(plug(dir, 1).left - plug(dir, 0).right, PITCH);
    EXPECT_EQ(plug(dir, 2).left - plug(dir, 1).right, PITCH);
    // In whole units 7 / 2 is 3, so rounding may put the middle of the centre plug up to 3 off the
    // director's centre.
    EXPECT_LE(std::abs(plug(dir, 1).left + PITCH / 2 - c), PITCH / 2);
}

TEST_F(DirectorLayoutTest, FourOrMoreGoInGroupsOfFourWithAGroupAtTheMiddlePlug)
{
    struct Case {
        int32_t count;
        std::vector<int32_t> lefts; // relative to the director's left
    };
    // 8: w 70, centre 35; 10: w 102, centre 51, a group of one before the
    // group at index 5.
    const Case cases[] = {
        {8, {4, 11, 18, 25, 39, 46, 53, 60}},
        {10, {6, 20, 27, 34, 41, 55, 62, 69, 76, 90}},
    };
    for (const Case& c : cases) {
        tagDIR* dir = directorWith(c.count, 0);
        place(dir, 100);
        for (int32_t i = 0; i < c.count; ++i)
            EXPECT_EQ(plug(dir, i).left - 100, c.lefts[size_t(i)]) << c.count << " plugs, plug " << i;
    }
}

TEST_F(DirectorLayoutTest, PortsSitOnTheUpperArcAndLinksMirroredBelow)
{
    tagDIR* dir = directorWith(3, 3);
    place(dir, 100);
    const int32_t c = 100 + dir->lHalfWidth;
    for (int32_t i = 0; i < 3; ++i) {
        const RECT port = plug(dir, i);
        const RECT link = plug(dir, 3 + i);
        EXPECT_EQ(link.left, port.left);
        EXPECT_LT(port.top, 0);
        EXPECT_EQ(port.bottom - port.top, PITCH);
        EXPECT_EQ(link.bottom, -port.top);
        EXPECT_EQ(link.top, link.bottom - PITCH);
        // The attachment point lies on the rim itself at the plug's middle x. The ellipse is asked
        // with x relative to the centre, and its height is negated for the upper arc.
        const POINT at = dirSoc_attachPoint(socketOf(dir, i));
        EXPECT_EQ(at.x, port.left + PITCH / 2);
        EXPECT_EQ(at.y, -ellipse_yAtX(dir->lHalfWidth, dir->lHalfHeight, at.x - c));
        EXPECT_EQ(dirSoc_attachPoint(socketOf(dir, 3 + i)).y, -at.y);
    }
    // The outer plugs sit lower on the arc than the middle one.
    EXPECT_GT(plug(dir, 0).top, plug(dir, 1).top);
}

TEST_F(DirectorLayoutTest, AGroupAcrossAPageBoundaryMovesRightAndWidensTheDirector)
{
    showPageBreaks(true);
    const int32_t b = pageBoundary();
    tagDIR* dir = directorWith(8, 4);
    // Unmoved, the first group would have its lefts at -16, -9, -2 and 5 from the boundary. Steps
    // of one pitch take its first plug to -9, -2 and then 5, the first position past the boundary,
    // so all eight ports move by 21.
    place(dir, b - 20);
    // The first group, its first plug too, moves past the boundary in three
    // steps; the second follows it.
    const std::vector<int32_t> lefts{5, 12, 19, 26, 40, 47, 54, 61};
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(plug(dir, i).left - b, lefts[size_t(i)]) << "port " << i;
    // The left edge stays at b - 20 while the right grows by 21, so the width is 91 and its half
    // 45. The height follows the new width.
    EXPECT_EQ(dir->place.rc.right, b - 20 + 70 + 3 * PITCH);
    EXPECT_EQ(dir->lHalfWidth, 45);
    EXPECT_EQ(dir->lHalfHeight, 38);
    EXPECT_EQ(dir->place.rc.top, -38);
    EXPECT_EQ(dir->place.rc.bottom, 38);
    // The first group now holds the centre.
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(centreGroup(dir, i), i < 4) << "port " << i;
    // The four links copy the middle four ports, mirrored.
    for (int32_t i = 0; i < 4; ++i) {
        // Four links under eight ports start at port (8 - 4) / 2 = 2. Links 0 and 1 therefore copy
        // a set centre flag from ports 2 and 3, and links 2 and 3 a clear one from ports 4 and 5.
        const RECT link = plug(dir, 8 + i);
        const RECT port = plug(dir, 2 + i);
        EXPECT_EQ(link.left, port.left) << "link " << i;
        EXPECT_EQ(link.top, -port.bottom) << "link " << i;
        EXPECT_EQ(link.bottom, -port.top) << "link " << i;
        EXPECT_EQ(centreGroup(dir, 8 + i), centreGroup(dir, 2 + i)) << "link " << i;
        EXPECT_EQ(dirSoc_attachPoint(socketOf(dir, 8 + i)).y, -dirSoc_attachPoint(socketOf(dir, 2 + i)).y);
    }
}

TEST_F(DirectorLayoutTest, EquallyManyLinksAndPortsLayTheirPortsOutFirst)
{
    showPageBreaks(true);
    const int32_t b = pageBoundary();
    tagDIR* dir = directorWith(4, 4);
    // Unmoved, the first plug would lie at b - 10. One step leaves it at b - 3, still across the
    // boundary, and the second brings it to b + 4.
    place(dir, b - 12);
    // The ports moved in two steps and widened the director once (w 38);
    // the links copied them.
    const std::vector<int32_t> lefts{4, 11, 25, 32};
    EXPECT_EQ(dir->place.rc.right, b - 12 + 38 + 2 * PITCH);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(plug(dir, i).left - b, lefts[size_t(i)]) << "port " << i;
        EXPECT_EQ(plug(dir, 4 + i).left, plug(dir, i).left);
        EXPECT_EQ(plug(dir, 4 + i).top, -plug(dir, i).bottom);
    }
}

TEST_F(DirectorLayoutTest, ADirectorWithoutARimLaysNothingOut)
{
    tagDIR* dir = directorWith(2, 0);
    for (int32_t i = 0; i < 2; ++i)
        socketOf(dir, i)->place.wMarks = 0;
    // Sized while no socket is shown, so the half width becomes zero. The marks go back on
    // afterwards, and place() is avoided because it would size the director again and give it a
    // rim.
    snk_sizeDirector(dir);
    ASSERT_EQ(dir->lHalfWidth, 0);
    for (int32_t i = 0; i < 2; ++i)
        socketOf(dir, i)->place.wMarks |= VIS_SOCKET_SHOWN;
    dgm_place(socketOf(dir, 0)->lpDirPL)->rc = RECT{5, 5, 9, 9};
    dir->place.rc = RECT{100, 0, 100, 0};
    snk_layoutDirectorPorts(dir);
    EXPECT_EQ(plug(dir, 0).right, 0);
    EXPECT_EQ(plug(dir, 1).right, 0);
}

TEST_F(DirectorLayoutTest, TheShiftMovesPlacedDirectorsWithTheirPlugsToTheBand)
{
    tagDIR* placed = directorWith(3, 2);
    place(placed, 100);
    tagDIR* unplaced = directorWith(1, 0);
    snk_sizeDirector(unplaced);
    const RECT box = placed->place.rc;
    std::vector<RECT> before;
    std::vector<POINT> attach;
    for (int32_t i = 0; i < 5; ++i) {
        before.push_back(plug(placed, i));
        attach.push_back(dirSoc_attachPoint(socketOf(placed, i)));
    }
    gnSwitchBandY = 200;
    snk_shiftDirectors();

    EXPECT_EQ(placed->place.rc.top, box.top + 200);
    EXPECT_EQ(placed->place.rc.bottom, box.bottom + 200);
    EXPECT_EQ(placed->place.rc.left, box.left);
    for (int32_t i = 0; i < 5; ++i) {
        const tagDIRSOC* socket = socketOf(placed, i);
        EXPECT_EQ(plug(placed, i).top, before[size_t(i)].top + 200) << "plug " << i;
        EXPECT_EQ(plug(placed, i).bottom, plug(placed, i).top + PITCH) << "plug " << i;
        EXPECT_EQ(plug(placed, i).left, before[size_t(i)].left) << "plug " << i;
        EXPECT_EQ(dirSoc_attachPoint(socket).y, attach[size_t(i)].y + 200) << "plug " << i;
        EXPECT_EQ(dirSoc_attachPoint(socket).x, attach[size_t(i)].x) << "plug " << i;
        EXPECT_EQ(dirSoc_labelX(socket), attach[size_t(i)].x) << "plug " << i;
    }
    // The title position counts from the box's own corner: it holds neither the 100 of the left
    // edge nor the 200 of the band, so a shift leaves it valid.
    EXPECT_EQ(dir_layout(placed).titleX, placed->lHalfWidth);
    EXPECT_EQ(dir_layout(placed).titleY, placed->lHalfHeight);
    EXPECT_EQ(dir_layout(placed).portLabelHeight, 5);
    EXPECT_EQ(unplaced->place.rc.top, 0) << "a director not placed stays";
}

// A store made again holds none of the points the last layout gave, though
// its sockets take the same slots.
TEST_F(DirectorLayoutTest, AStoreMadeAgainHasNoSocketPoints)
{
    place(directorWith(3, 0), 100);
    LayoutModel::TearDown();
    LayoutModel::SetUp();
    const tagDIRSOC* socket = socketOf(directorWith(3, 0), 1);
    // The old middle plug had a point on the upper arc, with y below zero. The new director is
    // built but not laid out, so zero shows that the old point is gone.
    EXPECT_EQ(dirSoc_attachPoint(socket).y, 0);
}

TEST_F(DirectorLayoutTest, AShownSocketWithAPlugOfAnotherKindIsAnInternalFailure)
{
    tagDIR* dir = directorWith(1, 0);
    // Aims the plug pointer at the director's own record. Sizing has to notice the wrong kind
    // itself, before any layout runs.
    socketOf(dir, 0)->lpDirPL = reinterpret_cast<tagHEADER*>(dir);
    EXPECT_INTERNAL_FAILURE(snk_sizeDirector(dir));
}

} // namespace
