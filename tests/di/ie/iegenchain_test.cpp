/*
 * Builds small connection models and checks the chains found in them from the bottom end up. A
 * model's builder makes its objects and returns the chains it expects; the parameterised test then
 * collects the starts, walks up from each one and compares ends, upper objects and top by address.
 * The list of starts is read from the finished model, so building comes first. The tests at the
 * end cover director links, where in-house mode changes the outcome.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "connect_fixture.h"
#include "di/iegen.h"
#include "di/path.h"
#include "di/subsystp.h"
#include "objs/ocl.h"
#include "support/assert_hook.h"

namespace iegenchaintest {

// What a chain model must give: its start, the hops walked up from it
// (each as the end and the object above it) and its top.
struct Chain {
    const void* start;
    std::vector<std::pair<const void*, const void*>> hops;
    const void* top;
};

// The model builders are plain lambdas, not members, and reach the fixture through a reference.
// That is why the inherited builders are made public here, while the collecting and walking
// helpers stay protected for the tests.
class ConnectionChains : public kwbtest::ConnectFixture {
protected:
    static std::vector<const void*> starts()
    {
        OCL list = ocl_new(16);
        iegen_collectChainStarts(&list);
        std::vector<const void*> out;
        for (int32_t i = 0; i < ocl_size(list); ++i)
            out.push_back(reinterpret_cast<const void*>(ocl_at(list, i)));
        ocl_del(list);
        return out;
    }
    // The walk the CONNECT table makes.
    static Chain walk(const void* start)
    {
        // The top is asked for by a call of its own and not taken from the last hop, so a
        // disagreement between the two shows up in the comparison.
        Chain chain{start, {}, iegen_chainTop(start)};
        // Every step needs the original start as well as the current end. With two patchports the
        // ends are cu, lower and upper; the path appears as the upper object of the last hop, and
        // the walk stops before it becomes an end.
        for (const void* end = start; end != nullptr; end = iegen_chainNext(end, start))
            chain.hops.emplace_back(end, iegen_upperEnd(end, start));
        return chain;
    }

public:
    // The builders the model table uses.
    using ChainOn::addHead;
    using ChainOn::connectorBetween;
    using ChainOn::cuInt;
    using ChainOn::path;
    using ConnectFixture::chpidPath;
};

struct Case {
    const char* model;
    std::function<std::vector<Chain>(ConnectionChains&)> build;
};

const std::vector<Case>& chainModels()
{
    // A local static is built on first use. This matters because the instantiation below asks for
    // the table's size while static objects are still being set up.
    static const std::vector<Case> cases = {
        {"serial path through two patchports to a CU interface",
         [](ConnectionChains& t) {
             tagPATH* p = t.chpidPath(0x40, 17);
             tagCUINT* cu = t.cuInt();
             tagCONNECTOR* lower = t.connectorBetween(CONNECTOR_PATCHPORT, nullptr, cu);
             tagCONNECTOR* upper = t.connectorBetween(CONNECTOR_PATCHPORT, nullptr, lower);
             t.addHead(p, upper);
             return std::vector<Chain>{{cu, {{cu, lower}, {lower, upper}, {upper, p}}, p}};
         }},
        {"parallel path daisy-chained to three CU interfaces",
         [](ConnectionChains& t) {
             tagPATH* p = t.chpidPath(0x41, 17);
             p->lInterfaceType = INTTYPE_PARALLEL;
             tagCUINT* first = t.cuInt(INTTYPE_PARALLEL);
             tagCUINT* second = t.cuInt(INTTYPE_PARALLEL);
             tagCUINT* third = t.cuInt(INTTYPE_PARALLEL);
             for (tagCUINT* cu : {first, second, third})
                 t.addHead(p, cu);
             // The interface added last is the bottom of the daisy chain: the walk goes third,
             // second, first and then the path.
             return std::vector<Chain>{{third, {{third, second}, {second, first}, {first, p}}, p}};
         }},
        {"two linkage paths, both with host CHPIDs",
         [](ConnectionChains& t) {
             subsystp_createDefault(); // the linkage controller's type
             tagPATH* a = t.chpidPath(0x50, kwbtest::CHPID_CFS);
             tagPATH* b = t.chpidPath(0x51, kwbtest::CHPID_CFS);
             EXPECT_TRUE(path_connectCFPath(a, b));
             // Which of the two paths owns the cable is left to the connecting call, so the
             // expectation asks for the owner instead of assuming it is a.
             tagPATH* owner = path_getLinkageCableOwningPath(a);
             tagPATH* other = owner == a ? b : a;
             // The one hop runs from the other path up to the owner.
             return std::vector<Chain>{{other, {{other, owner}}, owner}};
         }},
        {"path without host CHPID",
         [](ConnectionChains& t) {
             tagPATH* p = t.path();
             t.addHead(p, t.cuInt());
             return std::vector<Chain>{};
         }},
        {"patchport with nothing above and a cable below",
         [](ConnectionChains& t) {
             tagCUINT* cu = t.cuInt();
             tagCONNECTOR* lower = t.connectorBetween(CONNECTOR_PATCHPORT, nullptr, cu);
             tagCONNECTOR* upper = t.connectorBetween(CONNECTOR_PATCHPORT, nullptr, lower);
             // No path is needed for a chain: the highest patchport serves as the top, and no hop
             // with a null upper object is expected.
             return std::vector<Chain>{{cu, {{cu, lower}, {lower, upper}}, upper}};
         }},
        {"patchport with nothing above or below",
         [](ConnectionChains&) {
             connector_saveNew(CONNECTOR_PATCHPORT);
             return std::vector<Chain>{};
         }},
    };
    return cases;
}

class ChainModels : public ConnectionChains, public ::testing::WithParamInterface<size_t> {};

TEST_P(ChainModels, GiveTheirStartsHopsAndTop)
{
    const Case& c = chainModels()[GetParam()];
    SCOPED_TRACE(c.model);
    const std::vector<Chain> expected = c.build(*this);
    const std::vector<const void*> found = starts();
    // A wrong number of starts has to stop the test here, because the loop indexes expected by the
    // position in found.
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i) {
        const Chain chain = walk(found[i]);
        EXPECT_EQ(chain.start, expected[i].start);
        EXPECT_EQ(chain.hops, expected[i].hops);
        EXPECT_EQ(chain.top, expected[i].top);
        // Found from below as well, and nothing above it taken for a start.
        EXPECT_TRUE(iegen_startsChainFromAbove(found[i]));
        for (const auto& hop : chain.hops)
            EXPECT_TRUE(hop.second == nullptr || !iegen_startsChainFromAbove(hop.second));
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ChainModels, ::testing::Range<size_t>(0, chainModels().size()));

TEST_F(ConnectionChains, AnUncabledDirectorLinkHasNoChainOutsideInHouseMode)
{
    tagDIR* dir = PhysModelTest::director(0x1A, {0x10});
    tagDIRLINK* link = dirLink(dir, 0x10);
    EXPECT_EQ(iegen_chainBottom(link), nullptr);
    EXPECT_TRUE(starts().empty());
}

TEST_F(ConnectionChains, AnUncabledDirectorLinkIsAnInternalFailureInHouse)
{
    dirLink(PhysModelTest::director(0x1A, {0x10}), 0x10);
    // The mode is switched on after the model is built and lasts to the end of the test. The same
    // uncabled link that was passed over above now fails.
    kwbtest::InHouseStandaloneScope inHouse;
    EXPECT_INTERNAL_FAILURE(starts());
}

TEST_F(ConnectionChains, TheInternalDirectorLinkHasNoChainAndAnotherStartsAtItsFirstEnd)
{
    tagDIR* dir = PhysModelTest::director(0x1A, {0x10, 0xFE}, "9032", 0xFE);
    // The internal link gets a head and an interface too, so its absence from the starts is due to
    // its being internal and not to a missing cable.
    addHead(dirLink(dir, 0xFE), cuInt());
    tagDIRLINK* outer = dirLink(dir, 0x10);
    tagCUINT* first = cuInt();
    addHead(outer, first);
    addHead(outer, cuInt());
    kwbtest::InHouseStandaloneScope inHouse;
    EXPECT_EQ(starts(), (std::vector<const void*>{first}));
    EXPECT_EQ(iegen_chainTop(first), hdr(outer));
}

} // namespace iegenchaintest
