// Ports on the host through the online backend: the range update, the
// refresh, port and CHPID connections, and the moves, each request as the
// host gets it and the model following only what the host accepted.
#include <gtest/gtest.h>

#include <string>

#include "hi/hhobj.h"
#include "hi/hiframe.h"
#include "hi/hswitchhost.h"
#include "hi/lhobj.h"
#include "objs/comp.h"
#include "objs/lebytes.h"
#include "objs/set.h"
#include "objs/status.h"
#include "objs/vla.h"
#include "support/assert_hook.h"
#include "switch_standin.h"

namespace {

using hitest::lowCode;
using hitest::REFUSED;

// The ports under test come from the base fixture. This class adds a chained range built over
// them, and a teardown that ends the updates the range has opened.
class PortsHost : public hitest::SwitchStandInTest {
protected:
    // Three chained blocks for the ports, each with its record and name;
    // a block is chained right behind the first, so the later ports are
    // added first.
    HHObj* rangeOfPorts()
    {
        HHObj* first = HHObj_create(TYPE_HPORT, sizeof(LHPOI));
        // The index is unsigned, so the test compares before it decrements: with three ports the
        // body runs for 2, 1 and 0, and the wrapped value after that never reaches it. Block 0 is
        // the head made above; the others go in right behind it, 2 first and then 1, which leaves
        // the chain as 0, 1, 2.
        for (size_t i = ports.size(); i-- > 0;) {
            HHObj* block = i == 0 ? first : HHObj_addChained(first, TYPE_HPORT, sizeof(LHPOI));
            auto* r = static_cast<LHPOI*>(block->lpLHObj);
            r->ulSwitchNum = static_cast<int32_t>(SWITCH);
            r->ulPortNum = static_cast<int32_t>(ports[i]->ulPortNum);
            // This is the byte the test expects back as the port's eInstalled, which shows that
            // the returned record was loaded into the model.
            r->alField8[3] = 'Y';
            std::snprintf(r->szName, sizeof r->szName, "NAME%zu", i);
            block->lpHObj = reinterpret_cast<tagHOBJ*>(ports[i]);
            // Set by hand here; the range update test expects the bit to be cleared again once the
            // host has accepted the update.
            ports[i]->wStatus |= HOBJS_ACCESSED_FOR_UPDATE;
        }
        return first;
    }
    void TearDown() override
    {
        // rangeOfPorts marks the ports itself, so a test that stops at a failed assertion can end
        // with the marks still set. The updates are aborted before the base class takes down its
        // part of the fixture.
        hiAbortUpdates();
        SwitchStandInTest::TearDown();
    }
};

TEST_F(PortsHost, ARangeUpdateSendsTheChainInOneRequestAndLoadsEachPortOnce)
{
    HHObj* range = rangeOfPorts();
    // One of the three ports is in the set beforehand. The size of 3 at the end is therefore 1 +
    // 2: the port already there is not entered again.
    OCL set = list({ports[1]});
    ASSERT_EQ(HPort_updateRange(range, &set), 0);

    const auto sent = requestsOn(HRB_PORT);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].function, HRB_UPDATE);
    ASSERT_EQ(sent[0].records.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const HomRecord& r = sent[0].records[i];
        EXPECT_EQ(std::string(r.begin(), r.begin() + 4), "POI ");
        EXPECT_EQ(le_get32(r.data() + 8), ports[i]->ulPortNum) << "chain order";
        EXPECT_EQ(le_get32(r.data() + 12), SWITCH);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data() + 16), 5), "NAME" + std::to_string(i));
        EXPECT_STREQ(ports[i]->szName, ("NAME" + std::to_string(i)).c_str());
        EXPECT_EQ(ports[i]->eInstalled, static_cast<uint32_t>('Y'));
        EXPECT_EQ(ports[i]->wStatus & HOBJS_ACCESSED_FOR_UPDATE, 0);
        EXPECT_NE(lh_findCachedLHObj(ports[i], &lhPOICache), nullptr) << "the returned record is cached";
    }
    EXPECT_EQ(ocl_size(set), 3) << "each port in the set once";

    server().clearLog();
    // A range of 0 is accepted as success, and no request at all goes to the host, although the
    // blocks are still chained.
    ASSERT_EQ(HHObj_setRange(range, 0), 0);
    EXPECT_EQ(HPort_updateRange(range, &set), 0);
    EXPECT_TRUE(server().requests().empty());
}

TEST_F(PortsHost, ARefreshShowsTheSwitchMakesNewPortsUnlinkedAndKeepsThoseGone)
{
    host().put(poi(SWITCH, 0x07, "NEW"));
    server().openUpko()->families["POI "].erase(server().openUpko()->families["POI "].begin());
    std::string shown;
    // The status text is gone again when the refresh returns, so it can only be seen while the
    // request is being answered. The handler copies it and then answers with the port records the
    // store holds at that moment.
    server().route({HRB_GET, HRB_PORT, {}, 4u, HRB_SWITCH, [&](HomServer& s, const HomRequest&) {
                        shown = msgstack_top() != nullptr ? msgstack_top() : "";
                        HomReply reply;
                        for (const auto& [key, r] : s.openUpko()->families["POI "])
                            reply.records.push_back(r);
                        return reply;
                    }});
    ASSERT_EQ(HSwitch_refreshPorts(sw), 0);
    EXPECT_EQ(shown, "Refreshing port attributes for switch 1A");
    EXPECT_EQ(msgstack_top(), nullptr);
    OCL all = list({});
    // Three ports were in the model and the host reports one new one: 3 + 1 = 4, with nothing
    // taken away.
    ASSERT_EQ(HPort_allSet(&all), 4) << "port 04, gone from the host, stays";
    auto* made = reinterpret_cast<tagHPORT*>(ocl_at(all, 3));
    EXPECT_EQ(made->ulPortNum, 0x07u);
    EXPECT_STREQ(made->szName, "NEW");
    EXPECT_EQ(made->lpHSwitch, nullptr) << "not linked by the refresh";
    // The switch's own array still has its three ports, in step with the null back pointer of the
    // new one.
    EXPECT_EQ(vla_size(sw->vlaHPorts), 3);
}

TEST_F(PortsHost, AChpidIsConnectedAfterTheHostAcceptedAndUnlinkedLocallyWithoutARequest)
{
    // The refusal comes first, so that both ends of the link can be checked as still unset before
    // the same call is accepted.
    answer(HRB_CONNECT, HRB_CHPID, {}, REFUSED);
    EXPECT_EQ(lowCode(HPort_connectHChpid(ports[0], chpid)), REFUSED);
    EXPECT_EQ(chpid->lpHPort, nullptr);
    EXPECT_EQ(vla_size(ports[0]->vlaHChpids), 0);

    answer(HRB_CONNECT, HRB_CHPID, {});
    ASSERT_EQ(HPort_connectHChpid(ports[0], chpid), 0);
    const auto sent = requestsOn(HRB_CHPID);
    // The log was not cleared in between: entry 0 is the refused request and entry 1 the accepted
    // one.
    ASSERT_EQ(sent.size(), 2u);
    const uint8_t* hrb = sent[1].hrb.data();
    EXPECT_EQ(sent[1].application, "HRB_CONNECT(CHPID-PORT)");
    EXPECT_EQ(le_get32(hrb + HRB_OBJ_NR), 0x20u);
    EXPECT_EQ(le_get32(hrb + HRB_OBJ_PATH + HRB_PATH_CODE), HRB_PROC);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(hrb + HRB_OBJ_PATH + HRB_PATH_NAME), 2), "P1");
    EXPECT_EQ(le_get32(hrb + HRB_SOBJ_CODE), HRB_PORT);
    EXPECT_EQ(le_get32(hrb + HRB_SOBJ_NR), 0x04u);
    EXPECT_EQ(le_get32(hrb + HRB_SOBJ_PATH + HRB_PATH_NR), SWITCH);
    EXPECT_EQ(chpid->lpHPort, ports[0]);

    server().clearLog();
    ASSERT_EQ(HPort_unlinkHChpid(ports[0], chpid), 0);
    EXPECT_EQ(chpid->lpHPort, nullptr);
    EXPECT_TRUE(server().requests().empty());

    // The connect request names the CHPID's processor in its path, so a CHPID without one is an
    // internal failure.
    chpid->lpChpidProc = nullptr;
    EXPECT_INTERNAL_FAILURE(HPort_connectHChpid(ports[0], chpid));
    EXPECT_INTERNAL_FAILURE(HPort_disconnectHChpid(ports[0], reinterpret_cast<tagHCHPID*>(cu)));
}

TEST(PortMoveNames, MovedNamesFollowTheirPairs)
{
    struct Case {
        const char* what;
        std::vector<std::pair<uint32_t, const char*>> ports; // (port, name) in pairs
        std::vector<const char*> names;                      // afterwards
    };
    // Records 2i and 2i+1 are the source and target of one move. In the last case 4 moves to 5 and
    // 5 to 6: port 5 gets "A", port 6 gets "B", and port 4, which nothing moves to, ends up empty.
    // Port 5 occurs in two records and must show "A" in both.
    const std::vector<Case> cases = {
        {"A to B", {{4, "A"}, {5, "B"}}, {"", "A"}},
        {"A to B and B to A", {{4, "A"}, {5, "B"}, {5, "B"}, {4, "A"}}, {"B", "A", "A", "B"}},
        {"A to B, B to C", {{4, "A"}, {5, "B"}, {5, "B"}, {6, "C"}}, {"", "A", "A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LHPOI> records(c.ports.size());
        for (size_t i = 0; i < records.size(); ++i) {
            records[i].ulSwitchNum = 0x1A;
            records[i].ulPortNum = static_cast<int32_t>(c.ports[i].first);
            std::snprintf(records[i].szName, sizeof records[i].szName, "%s", c.ports[i].second);
        }
        HPortSet_moveNames(records.data(), static_cast<uint32_t>(records.size()));
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_STREQ(records[i].szName, c.names[i]) << i;
    }
}

} // namespace
