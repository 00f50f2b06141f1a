#include "di/connpos.h"

#include <gtest/gtest.h>

#include <functional>

#include "connect_fixture.h"
#include "support/assert_hook.h"

namespace connpostest {

class ConnectorPositions : public kwbtest::ConnectFixture {
public:
    // The builders the case table uses.
    using ChainOn::cuInt;
    using ChainOn::cuIntOf;
    using ChainOn::path;
    using ChainOn::twoSegments;
    using PhysModelTest::director;
    using PhysModelTest::dirLink;

    // A patchport at the lane hung below upper (a cable source) with lower
    // below it.
    static tagCONNECTOR* patchportAt(int32_t lane, void* upper, void* lower)
    {
        tagCONNECTOR* pp = connectorBetween(CONNECTOR_PATCHPORT, nullptr, lower);
        pp->lLogicalPos = lane;
        if (upper != nullptr)
            addHead(upper, pp);
        return pp;
    }
    // A serial interface of a controller that is no linkage controller.
    static tagCUINT* plainCu() { return cuIntOf(twoSegments(false), 0); }
    static tagCONNECTOR* converterAt(int32_t lane, void* lower)
    {
        tagCONNECTOR* c = connectorBetween(CONNECTOR_PARALLEL_TO_SERIAL, nullptr, lower);
        c->lLogicalPos = lane;
        return c;
    }
};

struct Case {
    const char* model;
    std::function<tagCONNECTOR*(ConnectorPositions&)> build;
    int32_t position;
};

const std::vector<Case>& positionCases()
{
    static const std::vector<Case> cases = {
        {"not installed",
         [](ConnectorPositions& t) {
             tagCONNECTOR* pp = t.patchportAt(17, t.path(), t.plainCu());
             pp->wFlags |= CONNECTOR_NOT_INSTALLED;
             return pp;
         },
         -1},
        {"nothing above", [](ConnectorPositions& t) { return t.patchportAt(17, nullptr, t.cuInt()); }, -1},
        {"path to a linkage controller's interface, lane 53",
         [](ConnectorPositions& t) { return t.patchportAt(53, t.path(), t.cuIntOf(t.twoSegments(true), 0)); },
         CONNPOS_NEAR_PROCESSOR},
        {"path to interface, lane 17", [](ConnectorPositions& t) { return t.patchportAt(17, t.path(), t.plainCu()); },
         CONNPOS_NEAR_PROCESSOR},
        {"path to interface, lane 37", [](ConnectorPositions& t) { return t.patchportAt(37, t.path(), t.plainCu()); },
         CONNPOS_ABOVE_SWITCH},
        {"path to interface, lane 53", [](ConnectorPositions& t) { return t.patchportAt(53, t.path(), t.plainCu()); },
         CONNPOS_BELOW_SWITCH},
        {"path to interface, lane 71", [](ConnectorPositions& t) { return t.patchportAt(71, t.path(), t.plainCu()); },
         CONNPOS_NEAR_DEVICE},
        {"path to interface, lane 111", [](ConnectorPositions& t) { return t.patchportAt(111, t.path(), t.plainCu()); },
         CONNPOS_NEAR_DEVICE},
        {"path to interface, a lane of no choice gives the smallest",
         [](ConnectorPositions& t) { return t.patchportAt(20, t.path(), t.plainCu()); }, CONNPOS_NEAR_PROCESSOR},
        {"director link to interface, lower converter in lane 55",
         [](ConnectorPositions& t) {
             tagDIRLINK* link = t.dirLink(t.director(0x1A, {0x10}), 0x10);
             return t.patchportAt(91, link, t.converterAt(55, t.cuInt()));
         },
         CONNPOS_BELOW_SWITCH},
        {"director link to interface, no converter below (lane 114)",
         [](ConnectorPositions& t) {
             tagDIRLINK* link = t.dirLink(t.director(0x1A, {0x10}), 0x10);
             return t.patchportAt(91, link, t.cuInt());
         },
         CONNPOS_NEAR_DEVICE},
        {"path to crossbar port with lane 114 below: no position",
         [](ConnectorPositions& t) { return t.patchportAt(17, t.path(), port_saveNew()); }, -1},
    };
    return cases;
}

class PositionCases : public ConnectorPositions, public ::testing::WithParamInterface<size_t> {};

TEST_P(PositionCases, TakeTheirPosition)
{
    const Case& c = positionCases()[GetParam()];
    SCOPED_TRACE(c.model);
    EXPECT_EQ(getPossiblePositions(c.build(*this)), c.position);
}

INSTANTIATE_TEST_SUITE_P(Chains, PositionCases, ::testing::Range<size_t>(0, positionCases().size()));

TEST_F(ConnectorPositions, TheSetWithoutConverterHoldsAllFourAndTheDefaultLowerLaneIs114)
{
    tagCUINT* cu = plainCu();
    tagCONNECTOR* pp = patchportAt(17, path(), cu);
    EXPECT_EQ(getPossiblePositionCtrlIds(pp), (std::vector<int32_t>{3042, 3043, 3044, 3045}));
    tagHEADER* sub = nullptr;
    tagHEADER* super = nullptr;
    uint16_t subType = 0;
    uint16_t superType = 0;
    int32_t up = -1;
    int32_t down = -1;
    getSuperAndSub(pp, &sub, &subType, &super, &superType, &up, &down);
    EXPECT_EQ(sub, hdr(cu));
    EXPECT_EQ(subType, TYPE_CUINT);
    EXPECT_EQ(superType, TYPE_PATH);
    EXPECT_EQ(up, 0);
    EXPECT_EQ(down, 114);
}

TEST_F(ConnectorPositions, AnUnexpectedLaneIsAnInternalFailureOnlyInHouse)
{
    tagCONNECTOR* pp = patchportAt(17, path(), port_saveNew());
    kwbtest::InHouseStandaloneScope inHouse;
    EXPECT_INTERNAL_FAILURE(getPossiblePositions(pp));
}

} // namespace connpostest
