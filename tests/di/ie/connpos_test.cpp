/*
 * Builds small cable chains in memory and checks where a connector in them may sit and which place
 * it gets. The fixture's builders hang a patchport between a source and a lower end, optionally
 * with a converter next to it, and store the lanes in lLogicalPos. One group of tests asks
 * getPossiblePositions for a single position, with -1 for none; the other asks
 * getPossiblePositionCtrlIds for the whole allowed set, and getSuperAndSub for the ends and
 * neighbouring lanes. Each model is built inside the running test, so it lives in that test's
 * fixture.
 */
#include "di/connpos.h"

#include <gtest/gtest.h>

#include <functional>

#include "connect_fixture.h"
#include "support/assert_hook.h"

namespace connpostest {

// The builders are public because the case table's lambdas sit in a free function and reach them
// through a ConnectorPositions reference, where protected members would not compile.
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
        // With a null upper the patchport keeps its lower end but hangs from nothing, which is how
        // the tests model a connector not in use.
        if (upper != nullptr)
            addHead(upper, pp);
        return pp;
    }
    // A serial interface of a controller that is no linkage controller.
    static tagCUINT* plainCu() { return cuIntOf(twoSegments(false), 0); }
    // The converter comes back with nothing above it. The caller passes it as the lower argument
    // of patchportAt, so the chain is built from the bottom up: end, converter, patchport, source.
    static tagCONNECTOR* converterAt(int32_t lane, void* lower)
    {
        tagCONNECTOR* c = connectorBetween(CONNECTOR_PARALLEL_TO_SERIAL, nullptr, lower);
        c->lLogicalPos = lane;
        return c;
    }
};

// One chain and the single position expected for it. build is a function and not a finished
// connector, because the table outlives each test while the model needs a fixture that is already
// set up.
struct Case {
    const char* model;
    std::function<tagCONNECTOR*(ConnectorPositions&)> build;
    int32_t position;
};

// The table is a local static, so it is built on the first call, whether the suite's instantiation
// asks for its size or a test asks for a row. Both then see the same rows in the same order.
const std::vector<Case>& positionCases()
{
    static const std::vector<Case> cases = {
        {"not installed",
         [](ConnectorPositions& t) {
             // Without the flag this is the lane 17 chain that gives CONNPOS_NEAR_PROCESSOR
             // further down, so the -1 comes from CONNECTOR_NOT_INSTALLED alone.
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
             // The patchport is in lane 91 here and in the next case, and only the converter
             // differs. In lane 55 below, it restricts the answer to CONNPOS_BELOW_SWITCH,
             // although lane 91 by itself leads to CONNPOS_NEAR_DEVICE.
             tagDIRLINK* link = t.dirLink(t.director(0x1A, {0x10}), 0x10);
             return t.patchportAt(91, link, t.converterAt(55, t.cuInt()));
         },
         CONNPOS_BELOW_SWITCH},
        {"director link to interface, no converter below (lane 114)",
         [](ConnectorPositions& t) {
             // With no converter the lower lane counts as 114, which leaves both below-switch and
             // near-device open, and the patchport's own lane 91 settles it.
             tagDIRLINK* link = t.dirLink(t.director(0x1A, {0x10}), 0x10);
             return t.patchportAt(91, link, t.cuInt());
         },
         CONNPOS_NEAR_DEVICE},
        {"path to crossbar port with lane 114 below: no position",
         [](ConnectorPositions& t) { return t.patchportAt(17, t.path(), port_saveNew()); }, -1},
    };
    return cases;
}

// The parameter is an index into positionCases(), so a failing test's name carries only a number;
// the trace with the model text tells which chain it was.
class PositionCases : public ConnectorPositions, public ::testing::WithParamInterface<size_t> {};

TEST_P(PositionCases, TakeTheirPosition)
{
    const Case& c = positionCases()[GetParam()];
    SCOPED_TRACE(c.model);
    EXPECT_EQ(getPossiblePositions(c.build(*this)), c.position);
}

// The range ends at the table's size, so a new row becomes a test without a change here.
INSTANTIATE_TEST_SUITE_P(Chains, PositionCases, ::testing::Range<size_t>(0, positionCases().size()));

TEST_F(ConnectorPositions, TheSetWithoutConverterHoldsAllFourAndTheDefaultLowerLaneIs114)
{
    tagCUINT* cu = plainCu();
    tagCONNECTOR* pp = patchportAt(17, path(), cu);
    // The literal ids pin the numbers behind the CONNPOS_ constants: the same chain is expected to
    // give the four constants, in this order, in the table of sets below.
    EXPECT_EQ(getPossiblePositionCtrlIds(pp), (std::vector<int32_t>{3042, 3043, 3044, 3045}));
    tagHEADER* sub = nullptr;
    tagHEADER* super = nullptr;
    uint16_t subType = 0;
    uint16_t superType = 0;
    // Both lanes start at -1, a value neither result may have, so the 0 expected above proves that
    // the call wrote it.
    int32_t up = -1;
    int32_t down = -1;
    getSuperAndSub(pp, &sub, &subType, &super, &superType, &up, &down);
    EXPECT_EQ(sub, hdr(cu));
    EXPECT_EQ(subType, TYPE_CUINT);
    EXPECT_EQ(superType, TYPE_PATH);
    EXPECT_EQ(up, 0);
    EXPECT_EQ(down, 114);
}

// The ends of the connector's chain and the lanes of the converters next to
// it above (0 without one) and below (114 without one) decide the set, row
// by row of the rules.
TEST_F(ConnectorPositions, EachPairOfEndsAllowsItsPositions)
{
    using Set = std::vector<int32_t>;
    // The sets are compared as vectors, so order counts as well as content: from near the
    // processor down to near the device.
    const Set all = {CONNPOS_NEAR_PROCESSOR, CONNPOS_ABOVE_SWITCH, CONNPOS_BELOW_SWITCH, CONNPOS_NEAR_DEVICE};
    // The patchport at the lane below a converter at `above` hung from the
    // source, `lower` below it.
    const auto belowConverter = [](void* source, int32_t above, int32_t lane, void* lower) {
        // The patchport is made without an upper end because the converter takes that place. The
        // finished chain reads source, converter, patchport, lower end.
        tagCONNECTOR* pp = patchportAt(lane, nullptr, lower);
        tagCONNECTOR* converter = connectorBetween(CONNECTOR_SERIAL_TO_PARALLEL, nullptr, pp);
        converter->lLogicalPos = above;
        addHead(source, converter);
        return pp;
    };
    // A row keeps its builder unrun until the loop reaches it. The lambdas capture by reference,
    // which holds because they are called only within this test body.
    struct Row {
        const char* what;
        std::function<tagCONNECTOR*()> build;
        Set allowed;
    };
    // Compare rows with the same ends to see what a converter does. Path over interface allows all
    // four positions without one, only near-processor with one below at 19, and only near-device
    // with one above at 95. Over a crossbar port it is the reverse: no converter gives an empty
    // set, while one below at 73 opens all four.
    const Row rows[] = {
        {"path over a linkage controller's interface",
         [&] { return patchportAt(53, path(), cuIntOf(twoSegments(true), 0)); },
         {CONNPOS_NEAR_PROCESSOR}},
        {"path over an interface, converter below at 19",
         [&] { return patchportAt(17, path(), converterAt(19, plainCu())); },
         {CONNPOS_NEAR_PROCESSOR}},
        {"path over an interface, converter above at 95",
         [&] { return belowConverter(path(), 95, 111, plainCu()); },
         {CONNPOS_NEAR_DEVICE}},
        {"path over an interface, no converter", [&] { return patchportAt(17, path(), plainCu()); }, all},
        {"path over a crossbar port, converter below at 19",
         [&] { return patchportAt(17, path(), converterAt(19, port_saveNew())); },
         {CONNPOS_NEAR_PROCESSOR}},
        {"path over a crossbar port, converter below at 73",
         [&] { return patchportAt(17, path(), converterAt(73, port_saveNew())); }, all},
        {"path over a crossbar port, no converter", [&] { return patchportAt(17, path(), port_saveNew()); }, {}},
        {"path over a director port, converter above at 21",
         [&] { return belowConverter(path(), 21, 37, dirPort(director(0x1A, {0x10}), 0x10)); },
         {CONNPOS_ABOVE_SWITCH}},
        {"path over a director port, no converter",
         [&] { return patchportAt(17, path(), dirPort(director(0x1A, {0x10}), 0x10)); },
         {CONNPOS_NEAR_PROCESSOR, CONNPOS_ABOVE_SWITCH}},
        {"path over a patchport", [&] { return patchportAt(17, path(), connectorBetween(1, nullptr, nullptr)); }, all},
        {"director link over an interface, converter below at 55",
         [&] { return patchportAt(91, dirLink(director(0x1A, {0x10}), 0x10), converterAt(55, plainCu())); },
         {CONNPOS_BELOW_SWITCH}},
        {"director link over an interface, no converter",
         [&] { return patchportAt(91, dirLink(director(0x1A, {0x10}), 0x10), plainCu()); },
         {CONNPOS_BELOW_SWITCH, CONNPOS_NEAR_DEVICE}},
        {"director link over a crossbar port, converter below at 55",
         [&] { return patchportAt(53, dirLink(director(0x1A, {0x10}), 0x10), converterAt(55, port_saveNew())); },
         {CONNPOS_BELOW_SWITCH}},
        {"director link over a crossbar port, converter below at 73",
         [&] { return patchportAt(53, dirLink(director(0x1A, {0x10}), 0x10), converterAt(73, port_saveNew())); },
         {CONNPOS_BELOW_SWITCH, CONNPOS_NEAR_DEVICE}},
        {"director link over a crossbar port, no converter",
         [&] { return patchportAt(53, dirLink(director(0x1A, {0x10}), 0x10), port_saveNew()); },
         {}},
        {"crossbar link over an interface, converter above at 95",
         [&] { return belowConverter(link_saveNew(), 95, 111, plainCu()); },
         {CONNPOS_NEAR_DEVICE}},
        {"crossbar link over an interface, no converter",
         [&] { return patchportAt(111, link_saveNew(), plainCu()); },
         {}},
        {"not in use", [&] { return patchportAt(17, nullptr, plainCu()); }, {}},
    };
    // All rows run in one fixture, so models of earlier rows still exist when a later one is
    // checked; each result must depend only on the row's own chain.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(getPossiblePositionCtrlIds(row.build()), row.allowed);
    }
}

TEST_F(ConnectorPositions, AnUnexpectedLaneIsAnInternalFailureOnlyInHouse)
{
    // The same chain gives a plain -1 in the case table, where no in-house scope is active.
    tagCONNECTOR* pp = patchportAt(17, path(), port_saveNew());
    // Declared after the chain is built, so that only the call under test runs in house; the scope
    // ends with the test.
    kwbtest::InHouseStandaloneScope inHouse;
    EXPECT_INTERNAL_FAILURE(getPossiblePositions(pp));
}

} // namespace connpostest
