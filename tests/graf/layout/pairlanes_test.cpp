/*
 * Checks how lines between chained interfaces are packed into horizontal lanes and how a daisy
 * chain is turned into such pairs. The packing tests register source and target in the list of a
 * lane family, make that family current, let assignPairLanes pack it and read the lane or the line
 * back from the records. The chain tests hang ends below a path and look at which family list
 * routeDaisyChain fills. The pair lists are shared between calls, so a test that counts pairs
 * needs them fresh.
 */
#include "graf/pairlanes.h"

#include <gtest/gtest.h>

#include <vector>

#include "di/connector.h"
#include "graf/lanes.h"
#include "lane_fixture.h"

namespace {

using kwbtest::LaneTest;

class PairLanesTest : public LaneTest {
protected:
    // A CU-chain pair from hot x a to hot x b (serial ends: the box middle).
    tagCUINT* pair(int32_t a, int32_t b)
    {
        tagCUINT* source = cuInterface(a - 5, a + 5);
        tagCUINT* target = cuInterface(b - 5, b + 5);
        addCuChainPair(source, target);
        return source;
    }
    static int32_t pack()
    {
        // assignPairLanes takes no argument and packs the current family, so the family has to be
        // chosen first. The result is the number of lanes used.
        lanePairs_setCurrent(LanePairFamily::CuChain);
        return assignPairLanes();
    }
    static int32_t lane(tagCUINT* source) { return laneIndex(&source->cm); }
};

TEST_F(PairLanesTest, DisjointPairsShareALane)
{
    tagCUINT* a = pair(10, 20);
    tagCUINT* b = pair(30, 40);
    EXPECT_EQ(pack(), 1);
    EXPECT_EQ(lane(a), 0);
    EXPECT_EQ(lane(b), 0);
}

TEST_F(PairLanesTest, EnclosingPairRunsOutside)
{
    tagCUINT* outer = pair(10, 40);
    tagCUINT* inner = pair(20, 30);
    EXPECT_EQ(pack(), 2);
    EXPECT_EQ(lane(inner), 0);
    EXPECT_EQ(lane(outer), 1);
}

// Both lines have an end at x 20, and a shared end already counts as overlap, so the pairs may not
// share a lane.
TEST_F(PairLanesTest, TouchingPairsOverlap)
{
    tagCUINT* a = pair(10, 20);
    tagCUINT* b = pair(20, 30);
    EXPECT_EQ(pack(), 2);
    EXPECT_EQ(lane(a), 0);
    EXPECT_EQ(lane(b), 1);
}

TEST_F(PairLanesTest, UnusedLanesAreSqueezedOut)
{
    // The outer pair encloses two: depth 2, while both inner pairs fit on lane 0.
    tagCUINT* outer = pair(10, 60);
    tagCUINT* left = pair(20, 30);
    tagCUINT* right = pair(40, 50);
    // If the outer pair stayed on the lane of its depth, 2, lane 1 would be empty. The numbers
    // close up, so two lanes, 0 and 1, remain.
    EXPECT_EQ(pack(), 2);
    EXPECT_EQ(lane(left), 0);
    EXPECT_EQ(lane(right), 0);
    EXPECT_EQ(lane(outer), 1);
}

TEST_F(PairLanesTest, PairLineIsWrittenIntoTheSource)
{
    // The source lies right of the target, so the line runs from 20 back to 10 and its points are
    // not in ascending x.
    tagCUINT* source = pair(20, 10);
    EXPECT_EQ(pack(), 1);
    const LINEBLOCK& line = source->cm.line;
    ASSERT_EQ(line.lPointCount, 4);
    EXPECT_EQ(line.aPoints[0].x, 20);
    EXPECT_EQ(line.aPoints[2].x, 10);
    EXPECT_EQ(line.alSegments[1], LANES_CU_CHAIN);
    EXPECT_EQ(lineSrcX(&source->cm), 20);
    EXPECT_EQ(lineDstX(&source->cm), 10);
    // The mask keeps the three target marks only, so this also fails if a second one is set beside
    // the right one.
    EXPECT_EQ(source->cm.place.wMarks & (PAIR_TO_CUINT | PAIR_TO_XPORT | PAIR_TO_CONNECTOR), PAIR_TO_CUINT);
    EXPECT_EQ(extentLeft(source->cm.place), 10);
    EXPECT_EQ(extentRight(source->cm.place), 25);
}

TEST_F(PairLanesTest, DirectorPortPairWritesItsLineOnTheTarget)
{
    tagDIRPORT* source = directorPort(100);
    tagDIRPORT* target = directorPort(160);
    source->lpSuper = &target->cm.hdr;
    // The source starts with a line of its own, so that the point count of 0 below proves that it
    // was cleared.
    kwbtest::PlacedModel::setLine(source->cm.line, {{100, 0}, {100, 10}});
    addDirectorPortPair(source, target);
    lanePairs_setCurrent(LanePairFamily::DirectorPort);
    EXPECT_EQ(assignPairLanes(), 1);
    EXPECT_EQ(source->cm.line.lPointCount, 0);
    const LINEBLOCK& line = target->cm.line;
    ASSERT_EQ(line.lPointCount, 4);
    // Stored on the target, the line starts at the target's 160 and ends at the source's 100, the
    // reverse of the chain pair above.
    EXPECT_EQ(line.aPoints[0].x, 160);
    EXPECT_EQ(line.aPoints[3].x, 100);
    EXPECT_EQ(line.alSegments[1], LANES_DIRECTOR_PORT);
    EXPECT_EQ(line.lpLineEnd, hdr(source));
    EXPECT_EQ(extentLeft(target->cm.place), 98);
    EXPECT_EQ(extentRight(target->cm.place), 162);
}

TEST_F(PairLanesTest, LaneKindOfEachSourceAndTarget)
{
    enum Kind { CU, XPORT, CONN };
    struct Case {
        Kind source;
        int32_t sourcePos;
        Kind target;
        int32_t targetPos;
        int32_t laneKind;
    };
    // Lane positions 2, 20, 38, 56 and 76 give lane types 0, 2, 3, 6 and 7.
    const Case cases[] = {
        {CU, 0, CU, 0, 7},       {CU, 0, XPORT, 0, 6},    {CU, 0, CONN, 38, 3},    {XPORT, 0, CU, 0, 6},
        {XPORT, 0, XPORT, 0, 6}, {XPORT, 0, CONN, 76, 6}, {XPORT, 0, CONN, 20, 2}, {CONN, 56, CU, 0, 6},
        {CONN, 76, XPORT, 0, 6}, {CONN, 20, XPORT, 0, 2}, {CONN, 76, CONN, 38, 3}, {CONN, 2, CONN, 76, 0},
    };
    // Indexed by the target's Kind, so the order has to match the enum.
    const uint16_t flags[] = {PAIR_TO_CUINT, PAIR_TO_XPORT, PAIR_TO_CONNECTOR};
    int32_t x = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " " << c.sourcePos << " " << c.target << " " << c.targetPos);
        auto make = [&](Kind kind, int32_t pos) -> tagHEADER* {
            // A step of 30 keeps the boxes, 8 or 10 wide for connectors and CU interfaces, from
            // touching.
            x += 30;
            switch (kind) {
            case CU:
                return hdr(cuInterface(x, x + 10));
            case XPORT:
                return hdr(crossbarPort(x));
            default: {
                tagCONNECTOR* connector = patchport(pos, x, x + 8);
                return hdr(connector);
            }
            }
        };
        tagHEADER* source = make(c.source, c.sourcePos);
        tagHEADER* target = make(c.target, c.targetPos);
        writePairLine(source, target, 0);
        auto* cm = reinterpret_cast<tagCMINT*>(source);
        EXPECT_EQ(cm->line.alSegments[1], c.laneKind);
        EXPECT_EQ(cm->place.wMarks & (PAIR_TO_CUINT | PAIR_TO_XPORT | PAIR_TO_CONNECTOR), flags[c.target]);
        // The pair line occupies cm.line, so a connector keeps its own two-point line separately
        // in ownLine.
        if (c.source == CONN) {
            EXPECT_EQ(reinterpret_cast<tagCONNECTOR*>(source)->ownLine.lPointCount, 2);
        }
    }
}

class DaisyChainTest : public LaneTest {
protected:
    enum Kind { CU, XPORT, DIRPORT };
    tagHEADER* end(Kind kind, int32_t x)
    {
        switch (kind) {
        case CU:
            return hdr(cuInterface(x - 5, x + 5));
        case XPORT:
            return hdr(crossbarPort(x - 10));
        default:
            return hdr(directorPort(x));
        }
    }
    // A path whose chain heads are the ends given.
    std::vector<tagHEADER*> chain(std::initializer_list<tagHEADER*> ends)
    {
        tagPATH* p = path(0, 10);
        for (tagHEADER* e : ends)
            hang(hdr(p), {}, e);
        // The ends are copied from the path's own list, so the tests route what hang actually
        // stored there.
        return std::vector<tagHEADER*>(p->lpSubs, p->lpSubs + p->lConnCount);
    }
};

TEST_F(DaisyChainTest, EachPairOfShownEndsGoesToItsFamily)
{
    struct Case {
        Kind earlier;
        Kind later;
        LanePairFamily family;
        bool registered;
    };
    // A director port at either end decides the family, then a crossbar port, and only two CU
    // interfaces make a CU chain. Two director ports register nothing, so the family in that row
    // is not looked at.
    const Case cases[] = {
        {CU, CU, LanePairFamily::CuChain, true},
        {CU, XPORT, LanePairFamily::CrossbarPort, true},
        {CU, DIRPORT, LanePairFamily::DirectorPort, true},
        {XPORT, CU, LanePairFamily::CrossbarPort, true},
        {XPORT, XPORT, LanePairFamily::CrossbarPort, true},
        {XPORT, DIRPORT, LanePairFamily::DirectorPort, true},
        {DIRPORT, CU, LanePairFamily::DirectorPort, true},
        {DIRPORT, XPORT, LanePairFamily::DirectorPort, true},
        {DIRPORT, DIRPORT, LanePairFamily::DirectorPort, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.earlier << " then " << c.later);
        // New lists for each case, otherwise pairs of earlier cases would add to the total.
        createLanePairLists();
        tagHEADER* e = end(c.earlier, 100);
        tagHEADER* l = end(c.later, 200);
        // A stale value, so that the 0 expected below shows that routing resets it.
        chainEndX(reinterpret_cast<tagCMINT*>(e)) = 55;
        const std::vector<tagHEADER*> list = chain({e, l});
        EXPECT_EQ(routeDaisyChain(list.data(), static_cast<int32_t>(list.size())), e);
        int32_t total = 0;
        // Summing over the four families also catches a pair registered in the wrong one or twice.
        for (LanePairFamily f : {LanePairFamily::CuChain, LanePairFamily::CrossbarPort, LanePairFamily::DirectorPort,
                                 LanePairFamily::Linkage})
            total += lanePairs_count(f);
        ASSERT_EQ(total, c.registered ? 1 : 0);
        if (c.registered) {
            // The later end becomes the source and the earlier one the target, so the line is
            // drawn back along the chain.
            EXPECT_EQ(ocl_at(lanePairs_sources(c.family), 0), reinterpret_cast<intptr_t>(l));
            EXPECT_EQ(ocl_at(lanePairs_targets(c.family), 0), reinterpret_cast<intptr_t>(e));
        }
        EXPECT_EQ(chainEndX(reinterpret_cast<tagCMINT*>(e)), 0);
        EXPECT_EQ(chainEndX(reinterpret_cast<tagCMINT*>(l)), cmInt_hotX(l));
    }
}

TEST_F(DaisyChainTest, NothingShownReturnsNoneAndChangesNothing)
{
    tagCUINT* hidden = cuInterface(95, 105, false);
    chainEndX(&hidden->cm) = 55;
    const std::vector<tagHEADER*> list = chain({hdr(hidden)});
    EXPECT_EQ(routeDaisyChain(list.data(), 1), nullptr);
    // The preset 55 survives: an end that is not shown is skipped before its chain x is touched.
    EXPECT_EQ(chainEndX(&hidden->cm), 55);
    EXPECT_EQ(lanePairs_count(LanePairFamily::CuChain), 0);
}

TEST_F(DaisyChainTest, FirstIncludedEndIsLiftedToTheHighestConnectorAboveIt)
{
    tagPATH* p = path(0, 10);
    tagCUINT* excluded = cuInterface(95, 105, false);
    hang(hdr(p), {}, hdr(excluded));
    controller_ = nullptr;
    tagCUINT* included = cuInterface(195, 205);
    tagCONNECTOR* top = patchport(10);
    tagCONNECTOR* below = patchport(25);
    hang(hdr(p), {top, below}, hdr(included));
    EXPECT_EQ(firstVisCuIPort(p->lpSubs, p->lConnCount), hdr(top));
    // A count of 1 limits the search to the excluded end, so nothing is found although the second
    // end would qualify.
    EXPECT_EQ(firstVisCuIPort(p->lpSubs, 1), nullptr);
}

} // namespace
