// The contract of the working-copy calls of host switches and ports: what
// the data interface relies on of any backend. Run against the fake host
// with its model effects; the loopback host joins when its switch
// requests are served.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hi/hhobj.h"
#include "hi/hiaccess.h"
#include "hi/hilink.h"
#include "hi/rhcalls.h"
#include "lh_fixture.h"
#include "support/host_effects.h"
#include "support/host_model.h"

namespace {

// The cast keeps the bit pattern, so the refusal compares equal to the int32_t results of the
// calls; with its top bit set it is a negative number there.
constexpr int32_t kRefused = static_cast<int32_t>(0x80000044u);

class SwitchCallsContract : public hitest::LHTest {
protected:
    void SetUp() override
    {
        // The base comes first because it installs the fake host; the model effects and the
        // objects of the tests are then laid over it.
        LHTest::SetUp();
        kwbtest::applyUpdatesInModel(host);
        sw = model.hswitch(0x1A);
        // Set before fillHost, since the host is filled from the model as it stands at that
        // moment. The update test later reads this "9032" back out of a working copy.
        std::strcpy(sw->ulSwitchUnit, "9032");
        for (uint32_t p : {0x04u, 0x05u})
            ports.push_back(model.port(sw, p));
        model.fillHost(host);
    }
    void TearDown() override
    {
        // A refused update keeps its working copy, as the last one of the group test does, so
        // copies can still be open here. They are dropped while the fake host and the caches still
        // exist, which the base then takes away.
        hiAbortUpdates();
        LHTest::TearDown();
    }
    // Makes a list that the fixture owns, so a test can build one inside a call and never free it.
    // Called with no objects it gives the empty list that the calls fill with their copies or
    // results.
    OCL listOf(std::initializer_list<const void*> objects)
    {
        OCL list = ocl_new(4);
        for (const void* o : objects)
            list = ocl_add(list, reinterpret_cast<intptr_t>(o));
        // Recorded after the last add, because ocl_add hands back the list to go on with and an
        // earlier handle might no longer be the right one.
        lists_.push_back(list);
        return list;
    }
    // Scripts the refusal for the call after those already counted. With no hiUpdate made so far,
    // call 1 is refused and call 2 works again, so a test can repeat the same call at once to see
    // it succeed.
    void failNext(const char* call) { host.script(call, host.calls(call) + 1, kRefused); }

    kwbtest::HostModel model;
    tagHSWITCH* sw = nullptr;
    std::vector<tagHPORT*> ports;

private:
    struct Lists {
        // Runs when the fixture object is destroyed, which googletest does after TearDown, so the
        // lists outlive the last use that TearDown could make of them.
        ~Lists()
        {
            for (OCL l : lists)
                ocl_del(l);
        }
        std::vector<OCL> lists;
    };
    std::vector<OCL>& lists_ = holder_.lists;
    Lists holder_;
};

TEST_F(SwitchCallsContract, ANewSwitchComesBackWithThePortsTheHostGivesItAndARefusalMakesNothing)
{
    LHPOI port{};
    port.ulSwitchNum = 0x2B;
    port.ulPortNum = 0x10;
    // The port goes straight to the host, for a switch the model does not have. The port found on
    // the finished switch below can therefore have come from the host alone.
    host.ports.push_back(port);
    failNext("HSwitch_accessAsNew");
    HHObj* copy = nullptr;
    EXPECT_EQ(HSwitch_accessAsNew(0x2B, &copy), kRefused);
    EXPECT_EQ(copy, nullptr);

    ASSERT_EQ(HSwitch_accessAsNew(0x2B, &copy), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->lpHObj, nullptr) << "a copy of an object still to be made";
    // The copy is the place to fill in the new switch: what stands in it when hiUpdate runs is
    // what the host gets and what the made object shows.
    std::strcpy(static_cast<LHSWI*>(copy->lpLHObj)->szUnit, "9033");
    OCL results = listOf({});
    ASSERT_EQ(hiUpdate(listOf({copy}), &results), 0);
    ASSERT_EQ(ocl_size(results), 1) << "the switch alone, without units of its own";
    auto* made = reinterpret_cast<tagHSWITCH*>(ocl_at(results, 0));
    ASSERT_EQ(made->hdr.type, TYPE_HSWITCH);
    EXPECT_EQ(made->ulSwitchNum, 0x2Bu);
    EXPECT_STREQ(made->ulSwitchUnit, "9033");
    ASSERT_EQ(vla_size(made->vlaHPorts), 1);
    EXPECT_EQ(reinterpret_cast<tagHPORT*>(vla_get(made->vlaHPorts, 0))->ulPortNum, 0x10u);
    EXPECT_EQ(HHObj_first(), nullptr) << "the sending frees the copy";
}

TEST_F(SwitchCallsContract, AnUpdatedCopyComesBackAsTheSameObjectAndARefusalLeavesIt)
{
    OCL copies = listOf({});
    ASSERT_EQ(hiAccessForUpdate(listOf({ports[0]}), &copies), 0);
    auto* copy = reinterpret_cast<HHObj*>(ocl_at(copies, 0));
    ASSERT_EQ(copy->lpHObj, reinterpret_cast<tagHOBJ*>(ports[0]));
    ASSERT_EQ(copy->ulLHSize, sizeof(LHPOI));
    // The change is made in the copy's record. The port's own name stays empty until the host has
    // accepted the update, which the check after the refusal relies on.
    std::strcpy(static_cast<LHPOI*>(copy->lpLHObj)->szName, "TAPE");
    failNext("hiUpdate");
    OCL refused = listOf({});
    EXPECT_EQ(hiUpdate(listOf({copy}), &refused), kRefused);
    EXPECT_STREQ(ports[0]->szName, "");

    OCL updated = listOf({});
    // The very copy that was refused is sent again, so a refusal must neither free it nor lose the
    // name written into it.
    ASSERT_EQ(hiUpdate(listOf({copy}), &updated), 0);
    // Compares addresses: the result is the port the copy was taken from, not a new object with
    // equal contents. Pointers held elsewhere to that port stay good.
    EXPECT_EQ(hitest::membersOf(updated), std::vector<intptr_t>{hitest::v(ports[0])});
    EXPECT_STREQ(ports[0]->szName, "TAPE");
    EXPECT_EQ(HHObj_first(), nullptr);

    OCL again = listOf({});
    ASSERT_EQ(hiAccessForUpdate(listOf({sw}), &again), 0);
    copy = reinterpret_cast<HHObj*>(ocl_at(again, 0));
    EXPECT_STREQ(static_cast<LHSWI*>(copy->lpLHObj)->szUnit, "9032") << "the switch as the host holds it";
    OCL back = listOf({});
    // This copy is sent back without a change, and still the switch is handed back as a result.
    ASSERT_EQ(hiUpdate(listOf({copy}), &back), 0);
    EXPECT_EQ(hitest::membersOf(back), std::vector<intptr_t>{hitest::v(sw)});
}

TEST_F(SwitchCallsContract, AGroupUpdateHandsBackOneObjectPerPortInOrder)
{
    OCL copies = listOf({});
    ASSERT_EQ(hiAccessForUpdateGroup(listOf({ports[0], ports[1]}), &copies), 0);
    // Entry 3 of alField8 is what arrives in the port's eInstalled, as the check on ports[1] below
    // shows.
    for (int32_t i = 0; i < 2; ++i)
        static_cast<LHPOI*>(reinterpret_cast<HHObj*>(ocl_at(copies, i))->lpLHObj)->alField8[3] = 'Y';
    OCL results = listOf({});
    // Just the first copy is passed, yet both ports come back in the order of the access: the
    // first copy of a group stands for the whole group.
    ASSERT_EQ(hiUpdate(listOf({reinterpret_cast<void*>(ocl_at(copies, 0))}), &results), 0);
    EXPECT_EQ(hitest::membersOf(results), (std::vector<intptr_t>{hitest::v(ports[0]), hitest::v(ports[1])}));
    EXPECT_EQ(ports[1]->eInstalled, static_cast<uint32_t>('Y'));
    EXPECT_EQ(ports[1]->wStatus & HOBJS_ACCESSED_FOR_UPDATE, 0) << "ready for the next access";

    OCL again = listOf({});
    ASSERT_EQ(hiAccessForUpdateGroup(listOf({ports[1]}), &again), 0);
    EXPECT_EQ(static_cast<LHPOI*>(reinterpret_cast<HHObj*>(ocl_at(again, 0))->lpLHObj)->alField8[3], 'Y')
        << "a later copy starts from what was sent";
    failNext("hiUpdate");
    OCL none = listOf({});
    // A refused group update adds nothing to the results, so a caller can tell from the empty list
    // that no port was changed.
    EXPECT_EQ(hiUpdate(listOf({reinterpret_cast<void*>(ocl_at(again, 0))}), &none), kRefused);
    EXPECT_EQ(ocl_size(none), 0);
}

TEST_F(SwitchCallsContract, PortConnectionsMovePairwiseAndSwap)
{
    tagHCU* cu = model.cu(0x100);
    tagHPROC* proc = model.proc("P1");
    tagHCHPID* chpid = model.chpid(proc, 0x40, 0);
    // One port gets a control unit and the other a CHPID, so after the swap each kind of
    // connection shows on its own which way it went.
    ASSERT_EQ(HObjs_link(ports[0], cu), 0);
    ASSERT_EQ(HObjs_link(ports[1], chpid), 0);
    std::strcpy(ports[0]->szName, "DASD");
    failNext("HPortSet_moveConnections");
    // The list is read in pairs of source and target: ports[0] to ports[1], then ports[1] to
    // ports[0]. The control unit and the name "DASD" must end on ports[1] and the CHPID on
    // ports[0], so the second pair may not carry back what the first has just moved.
    OCL swap = listOf({ports[0], ports[1], ports[1], ports[0]});
    EXPECT_EQ(HPortSet_moveConnections(swap, 1), kRefused);
    EXPECT_EQ(vla_size(ports[0]->vlaHCus), 1);

    ASSERT_EQ(HPortSet_moveConnections(swap, 1), 0);
    EXPECT_EQ(vla_size(ports[0]->vlaHCus), 0);
    ASSERT_EQ(vla_size(ports[1]->vlaHCus), 1);
    ASSERT_EQ(vla_size(ports[0]->vlaHChpids), 1);
    EXPECT_EQ(chpid->lpHPort, ports[0]);
    EXPECT_STREQ(ports[1]->szName, "DASD");
    EXPECT_STREQ(ports[0]->szName, "");
}

TEST_F(SwitchCallsContract, ReloadsAnswerTheHostCode)
{
    tagHSWITCHCONFIG* config = model.switchConfig(sw, "BASE");
    using Reload = std::function<int32_t()>;
    // The text of each pair must be the exact name of the call beside it, because failNext looks
    // up and scripts the call by that name.
    const std::vector<std::pair<const char*, Reload>> reloads = {
        {"HSwitch_refreshPorts", [&] { return HSwitch_refreshPorts(sw); }},
        {"HSwitch_refreshSwitchConfigs", [&] { return HSwitch_refreshSwitchConfigs(sw); }},
        {"HSwitchConfig_refreshPortConfigs", [&] { return HSwitchConfig_refreshPortConfigs(config); }},
    };
    for (const auto& [name, reload] : reloads) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(rh_failed(reload()));
        // Scripted after the successful reload, so that the count of calls already includes it and
        // the refusal meets the next one.
        failNext(name);
        EXPECT_EQ(reload(), kRefused);
    }
}

// Without a host nothing is sent and nothing is made.
TEST(SwitchCallsStandalone, EveryCallAnswersStandalone)
{
    // Installing returns the calls that were there before, so this also proves that no earlier
    // test left a host installed.
    ASSERT_EQ(rh_installHostCalls(nullptr), nullptr);
    HHObj* copy = nullptr;
    EXPECT_EQ(HSwitch_accessAsNew(0x1A, &copy), RH_RC_STANDALONE);
    EXPECT_EQ(copy, nullptr);
    // The null arguments here and below show that the standalone answer comes before any argument
    // is used.
    EXPECT_EQ(hiUpdate(nullptr, nullptr), RH_RC_STANDALONE);
    EXPECT_EQ(HSwitch_refreshPorts(nullptr), RH_RC_STANDALONE);
    EXPECT_EQ(HSwitch_refreshSwitchConfigs(nullptr), RH_RC_STANDALONE);
    EXPECT_EQ(HSwitchConfig_refreshPortConfigs(nullptr), RH_RC_STANDALONE);
    EXPECT_EQ(HPortSet_moveConnections(nullptr, 0), RH_RC_STANDALONE);
}

} // namespace
