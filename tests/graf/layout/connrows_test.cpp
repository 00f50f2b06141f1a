/*
 * Checks how the connectors between a path and an interface get their owner, row and stagger
 * level, how rows become y positions, and how string interfaces are routed to lanes. The connector
 * tests hang a chain of records, call assignRowsAboveEnd() or assignRowsBelowSource() on one end
 * of it, and read the fields of the connectors and the row count of the zone. Rows have to be
 * assigned before computeZoneRows() can size a zone, and that has to run before placeConnectorY().
 * The string tests link the interfaces in both directions and then ask for a lane or a route.
 */
#include "graf/connrows.h"

#include <gtest/gtest.h>

#include "graf/lanes.h"
#include "lane_fixture.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::LaneTest;

// Values for patchport() that put a connector in zone 0 or zone 1; they are not the zone indexes
// that connrows_count() takes.
constexpr int32_t ZONE0 = 10;
constexpr int32_t ZONE1 = 25;

class ConnectorRowsTest : public LaneTest {
protected:
    // Three zone-1 patchports, top first, between a path and a CU interface.
    void chainOfThree(tagCONNECTOR* middle = nullptr)
    {
        top_ = patchport(ZONE1);
        mid_ = middle ? middle : patchport(ZONE1);
        low_ = patchport(ZONE1);
        end_ = cuInterface(100);
        hang(hdr(path(100, 110)), {top_, mid_, low_}, hdr(end_));
    }
    // Sums over all zones, so a row recorded in the wrong zone is noticed too.
    static int32_t totalRows()
    {
        int32_t n = 0;
        for (int32_t z = 0; z < CONNECTOR_ZONES; ++z)
            n += connrows_count(z);
        return n;
    }
    tagCONNECTOR* top_ = nullptr;
    tagCONNECTOR* mid_ = nullptr;
    tagCONNECTOR* low_ = nullptr;
    tagCUINT* end_ = nullptr;
};

TEST_F(ConnectorRowsTest, EndWithoutConnectorAboveRecordsNothing)
{
    tagCUINT* end = cuInterface(100);
    hang(hdr(path(100, 110)), {}, hdr(end));
    assignRowsAboveEnd(end, 2);
    EXPECT_EQ(totalRows(), 0);
}

TEST_F(ConnectorRowsTest, ShownPatchportsAboveAnEndGetRowsFromTheEndUp)
{
    chainOfThree();
    assignRowsAboveEnd(end_, 3);
    EXPECT_EQ(connectorRow(low_), 0);
    EXPECT_EQ(connectorRow(mid_), 1);
    EXPECT_EQ(connectorRow(top_), 2);
    EXPECT_GE(connrows_count(1), 3);
    for (tagCONNECTOR* c : {top_, mid_, low_}) {
        EXPECT_EQ(connectorOwner(c), hdr(end_));
        EXPECT_EQ(staggerLevel(c), 3);
    }
}

TEST_F(ConnectorRowsTest, ConnectorWithoutXSetsLevelZeroFromThereUp)
{
    for (bool patchportsShown : {true, false}) {
        SCOPED_TRACE(patchportsShown);
        resetConnectorRows();
        setViewFlag(VIEWFLAG_PATCHPORTS, patchportsShown ? 1 : 0);
        chainOfThree(patchport(ZONE1, 0, 0));
        assignRowsAboveEnd(end_, 2);
        // The level holds from the end up to the first connector without an x: low_ keeps 2, while
        // mid_ and top_ above it get 0.
        EXPECT_EQ(staggerLevel(low_), 2);
        EXPECT_EQ(staggerLevel(top_), 0);
        if (patchportsShown) {
            // A provisional x marks it as shown.
            EXPECT_NE(mid_->cm.place.rc.right, 0);
            EXPECT_EQ(connectorOwner(mid_), hdr(end_));
            EXPECT_EQ(staggerLevel(mid_), 0);
            EXPECT_EQ(connectorRow(mid_), 1);
            EXPECT_EQ(connectorRow(top_), 2);
        } else {
            EXPECT_EQ(mid_->cm.place.rc.right, 0);
            EXPECT_EQ(connectorOwner(mid_), nullptr);
            // A hidden patchport takes no row, so top_ moves from row 2 to row 1.
            EXPECT_EQ(connectorRow(top_), 1);
        }
    }
}

TEST_F(ConnectorRowsTest, WalkStopsAtAZoneZeroConnector)
{
    top_ = patchport(ZONE0);
    mid_ = patchport(ZONE0);
    low_ = patchport(ZONE1);
    end_ = cuInterface(100);
    hang(hdr(path(100, 110)), {top_, mid_, low_}, hdr(end_));
    // The owner, level 3 and row 7 are planted as marks: if the walk went on into zone 0, it would
    // overwrite them.
    tagPATH* earlier = path(0, 10);
    for (tagCONNECTOR* c : {top_, mid_}) {
        setConnectorOwner(c, earlier);
        staggerLevel(c) = 3;
        connectorRow(c) = 7;
    }
    assignRowsAboveEnd(end_, 1);
    EXPECT_EQ(connectorOwner(low_), hdr(end_));
    EXPECT_EQ(connrows_count(1), 1);
    EXPECT_EQ(connrows_count(0), 0);
    for (tagCONNECTOR* c : {top_, mid_}) {
        EXPECT_EQ(connectorOwner(c), hdr(earlier));
        EXPECT_EQ(staggerLevel(c), 3);
        EXPECT_EQ(connectorRow(c), 7);
    }
}

TEST_F(ConnectorRowsTest, ChainThatRunsInACycleIsAnInternalFailure)
{
    tagCONNECTOR* a = patchport(ZONE1);
    tagCONNECTOR* b = patchport(ZONE1);
    tagCUINT* end = cuInterface(100);
    // The ring end, a, b, a has no upper end, so a walk along lpUpper without a bound would not
    // finish.
    end->lpSuper = &a->cm.hdr;
    a->lpUpper = &b->cm.hdr;
    b->lpUpper = &a->cm.hdr;
    EXPECT_INTERNAL_FAILURE(assignRowsAboveEnd(end, 0));
}

TEST_F(ConnectorRowsTest, ConnectorsBelowAPathGetAProvisionalXThatIsNeverZero)
{
    setViewFlag(VIEWFLAG_PATCHPORTS, 1);
    // A path box whose old formula left + (left - right) / 2 gives 0.
    tagPATH* p = path(10, 30);
    tagCONNECTOR* upper = patchport(ZONE0);
    tagCONNECTOR* lower = patchport(ZONE0, 0, 0);
    hang(hdr(p), {upper, lower}, hdr(cuInterface(100)));
    assignRowsBelowSource(p, 2);
    // The middle of the path box, 10 + (30 - 10) / 2 = 20. The old formula gives 10 + (10 - 30) /
    // 2 = 0, which would read as no x.
    EXPECT_EQ(lower->cm.place.rc.right, 20);
    // Below a source the rows count downwards from the path, the reverse of assignRowsAboveEnd().
    EXPECT_EQ(connectorRow(upper), 0);
    EXPECT_EQ(connectorRow(lower), 1);
    EXPECT_EQ(staggerLevel(upper), 2);
    EXPECT_EQ(staggerLevel(lower), 0);
    EXPECT_EQ(connectorOwner(lower), hdr(p));
    EXPECT_EQ(connrows_count(0), 2);
}

TEST_F(ConnectorRowsTest, ZoneRowTablesAndConnectorY)
{
    // This height is the distance between two rows in the numbers below, so they hold only for 44.
    ASSERT_EQ(layoutParams().gnCableLabelBlockHeight, 44);
    // Two rows in zone 1 (bottom-up) and two in zone 0 (top-down).
    tagCONNECTOR* a = patchport(ZONE1);
    tagCONNECTOR* b = patchport(ZONE1);
    hang(hdr(path(300, 310)), {a, b}, hdr(cuInterface(300)));
    assignRowsAboveEnd(reinterpret_cast<tagCUINT*>(b->lpLower), 0);
    tagPATH* p = path(100, 110);
    tagCONNECTOR* c = patchport(ZONE0);
    tagCONNECTOR* d = patchport(ZONE0);
    hang(hdr(p), {c, d}, hdr(cuInterface(100)));
    assignRowsBelowSource(p, 2);

    // Two rows of 44 and 4 units more: 100 + 88 + 4 = 192. Row 0 of zone 1 lies 4 above that
    // bottom, at 188, and row 1 at 188 - 44 = 144.
    EXPECT_EQ(computeZoneRows(1, 100.0f), 192.0f);
    EXPECT_EQ(connrows_rowY(1, 0), 188);
    EXPECT_EQ(connrows_rowY(1, 1), 144);
    // The same height, but counted from the top: row 0 at 100 + 4 = 104, row 1 at 148.
    EXPECT_EQ(computeZoneRows(0, 100.0f), 192.0f);
    EXPECT_EQ(connrows_rowY(0, 0), 104);
    EXPECT_EQ(connrows_rowY(0, 1), 148);
    // A zone without rows takes no height, so the y passed in comes back.
    EXPECT_EQ(computeZoneRows(3, 50.0f), 50.0f);

    // Each stagger level is worth 10 units: c has row y 104 and level 2, so its top is 104 + 20 =
    // 124.
    placeConnectorY(c);
    EXPECT_EQ(c->cm.place.rc.top, 124);
    EXPECT_EQ(c->cm.place.rc.bottom, 130);
    // Zone 1 stands on its row from below: the lowest connector, row 0.
    staggerLevel(b) = 1;
    placeConnectorY(b);
    EXPECT_EQ(b->cm.place.rc.bottom, 188 - 10);
    EXPECT_EQ(b->cm.place.rc.top, 188 - 16);
    placeConnectorY(a);
    EXPECT_EQ(a->cm.place.rc.bottom, 144);
}

class StringLinkTest : public LaneTest {
protected:
    // The empty list has to exist before hosInt() appends to it.
    tagDEVINT* devInt(int32_t left, int32_t right)
    {
        auto* d = record<tagDEVINT>(TYPE_DEVINT, RECT{left, 350, right, 360});
        d->vlaHosInts = vla_saveNew(2);
        return d;
    }
    // With a null `d` the interface gets no partner on a cable. Otherwise the order of the calls
    // is the order in the list, which decides what counts as the previous string.
    tagHOSINT* hosInt(tagDEVINT* d, int32_t left, int32_t right)
    {
        auto* h = record<tagHOSINT>(TYPE_HOSINT, RECT{left, 380, right, 390});
        h->cm.lInterfaceType = INTTYPE_SERIAL;
        if (d != nullptr) {
            h->lpDevInt = d;
            vla_append(d->vlaHosInts, reinterpret_cast<intptr_t>(h));
        }
        return h;
    }
};

TEST_F(StringLinkTest, SixtyFifthOverlappingLinkGetsLaneZeroAndLeavesTheCount)
{
    tagDEVINT* d = devInt(0, 100);
    tagHOSINT* h = hosInt(d, 10, 30);
    // The range 10 to 50 is the same in each call, so every link overlaps the earlier ones and
    // needs a lane of its own, 0 to 63. The next call finds none free and falls back to lane 0.
    lineSrcX(&h->cm) = 10;
    lineDstX(&h->cm) = 50;
    for (int32_t i = 0; i < STRING_LANES; ++i)
        ASSERT_EQ(allocateStringLane(h, &d->hdr), i);
    EXPECT_EQ(allocateStringLane(h, &d->hdr), 0);
    EXPECT_EQ(connrows_deviceLaneCount(), 64);
    EXPECT_EQ(connrows_stringLinkLaneCount(), 0);
}

TEST_F(StringLinkTest, TargetOnTheDeviceInterfaceEdgeGoesToItsMiddle)
{
    tagDEVINT* d = devInt(100, 140);
    tagHOSINT* h = hosInt(d, 90, 110);
    routeStringInterface(h);
    // The line starts at the middle of h, (90 + 110) / 2 = 100. That is exactly the left edge of d
    // and does not count as inside, so the line goes on to the middle of d, (100 + 140) / 2 = 120.
    EXPECT_EQ(lineSrcX(&h->cm), 100);
    EXPECT_EQ(lineDstX(&h->cm), 120);
    EXPECT_EQ(laneIndex(&h->cm), 0);
    EXPECT_EQ(chainEndX(&h->cm), 100);
    EXPECT_EQ(extentLeft(h->cm.place), 90);
    EXPECT_EQ(extentRight(h->cm.place), 120);
    EXPECT_EQ(h->cm.wDrawFlags & HOSINT_LINKED_TO_PREVIOUS, 0);

    // Strictly inside: a straight drop.
    tagHOSINT* inside = hosInt(devInt(100, 140), 105, 125);
    routeStringInterface(inside);
    EXPECT_EQ(lineDstX(&inside->cm), 115);
}

TEST_F(StringLinkTest, LinkToThePreviousStringOnTheCable)
{
    tagDEVINT* d = devInt(100, 140);
    tagHOSINT* first = hosInt(d, 100, 120);
    tagHOSINT* second = hosInt(d, 200, 220);
    routeStringInterface(second);
    EXPECT_NE(second->cm.wDrawFlags & HOSINT_LINKED_TO_PREVIOUS, 0);
    // The middle of `second` is 210, outside the device interface, so its line goes to the middle
    // of `first`, (100 + 120) / 2 = 110.
    EXPECT_EQ(lineDstX(&second->cm), 110);
    EXPECT_EQ(connrows_stringLinkLaneCount(), 1);
    // The first one's next is placed, so its chain end is 0.
    routeStringInterface(first);
    EXPECT_EQ(chainEndX(&first->cm), 0);
    // A right edge of 0 makes `second` count as not placed, so `first` ends the chain at its own
    // middle.
    second->cm.place.rc.right = 0;
    routeStringInterface(first);
    EXPECT_NE(first->cm.wDrawFlags & HOSINT_NEXT_NOT_PLACED, 0);
    EXPECT_EQ(chainEndX(&first->cm), 110);
}

TEST_F(StringLinkTest, NoCablePartnerSetsOnlyTheFlag)
{
    tagHOSINT* h = hosInt(nullptr, 10, 30);
    routeStringInterface(h);
    EXPECT_EQ(h->cm.wDrawFlags, HOSINT_NO_PARTNER);
    EXPECT_EQ(lineSrcX(&h->cm), 0);
    EXPECT_EQ(laneIndex(&h->cm), 0);
}

} // namespace
