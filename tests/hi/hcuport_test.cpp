// A control unit's switch-port connections through the online backend over
// the HOM server stand-in in-process: the request the host gets, and the
// model following only a request the host accepted.
#include <gtest/gtest.h>

#include <cstring>

#include "hi/hcu.h"
#include "hi/hcuport.h"
#include "hi/hiframe.h"
#include "hi/hihostcalls.h"
#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "hi/hport.h"
#include "hi/hswitch.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/swqinfo.h"
#include "objs/lebytes.h"
#include "objs/vla.h"
#include "standin_fixture.h"
#include "support/assert_hook.h"
#include "support/host_model.h"
#include "support/upko_builder.h"

namespace {

using kwbtest::UpkoBuilder;

// Puts control unit 0x100 in the host's file and in the model, where switch 0x1A and its port 0x05
// are added too. Tests then drive the HCu_ calls through the installed host calls and compare
// three things: the logged requests, the stored record and the model's links.
class CuPortHost : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        host().openForUpdate("USER1.UPKO01.WORK");
        UpkoBuilder(server().store(), "USER1.UPKO01.WORK").controlUnit(0x100);
        cu_ = HCu_saveNew(0x100);
        sw_ = HSwitch_saveNew(0x1A);
        port_ = HPort_saveNew(0x1A, 0x05);
        // The port must hang on its switch before a connect, because the request names the switch
        // in the path of the port.
        ASSERT_EQ(HObjs_link(sw_, port_), 0);
        // The table that was installed before is kept, so that TearDown can put it back for the
        // tests that follow.
        previous_ = rh_installHostCalls(&hi_hostCalls());
        hiuow_clear();
        // Cleared last, so that the counts in the tests start from zero, without requests made by
        // the setup.
        server().clearLog();
    }
    void TearDown() override
    {
        rh_installHostCalls(previous_);
        hiuow_clear();
        StandInTest::TearDown();
    }

    // The requests on control units, leaving out those of the host change.
    std::vector<HomLoggedRequest> cuRequests()
    {
        std::vector<HomLoggedRequest> out;
        for (const HomLoggedRequest& r : server().requests())
            if (r.object == HRB_PCU)
                out.push_back(r);
        return out;
    }
    // Returns a copy, so a record taken before a change can be compared with one taken after it.
    // It takes the first record of the family without a check; the control unit stored by SetUp
    // must be there.
    HomRecord storedCU() { return server().openUpko()->families["CUI "].begin()->second; }
    int32_t linkedPorts() const { return vla_size(cu_->vlaHPorts); }

    tagHCU* cu_ = nullptr;
    tagHSWITCH* sw_ = nullptr;
    tagHPORT* port_ = nullptr;

private:
    RHHostCalls* previous_ = nullptr;
};

TEST_F(CuPortHost, AConnectNamesTheControlUnitThePortAndItsSwitchAndThenLinks)
{
    ASSERT_EQ(HCu_connectHPort(cu_, port_), 0);
    ASSERT_EQ(cuRequests().size(), 1u);
    // A copy, not a reference: cuRequests() returns a temporary vector, and the hrb pointer below
    // must outlive it.
    const HomLoggedRequest r = cuRequests()[0];
    const uint8_t* hrb = r.hrb.data();
    EXPECT_EQ(r.function, HRB_CONNECT);
    EXPECT_EQ(r.object, HRB_PCU);
    EXPECT_EQ(r.application, "HRB_CONNECT(CU-PORT)");
    EXPECT_EQ(le_get32(hrb + HRB_OBJ_NR), 0x100u);
    EXPECT_EQ(le_get32(hrb + HRB_SOBJ_CODE), HRB_PORT);
    EXPECT_EQ(le_get32(hrb + HRB_SOBJ_NR), 0x05u);
    EXPECT_EQ(le_get32(hrb + HRB_SOBJ_PATH + HRB_PATH_CODE), HRB_SWITCH);
    EXPECT_EQ(le_get32(hrb + HRB_SOBJ_PATH + HRB_PATH_NR), 0x1Au);
    EXPECT_TRUE(r.records.empty());
    ASSERT_EQ(linkedPorts(), 1);
    // The list holds object pointers as integers, hence the cast before comparing.
    EXPECT_EQ(vla_get(cu_->vlaHPorts, 0), reinterpret_cast<intptr_t>(port_));

    ASSERT_EQ(HCu_disconnectHPort(cu_, port_), 0);
    // The log was not cleared after the connect, so the disconnect is the second request, at index
    // 1.
    ASSERT_EQ(cuRequests().size(), 2u);
    EXPECT_EQ(cuRequests()[1].function, HRB_DISCONNECT);
    EXPECT_EQ(cuRequests()[1].application, "HRB_DISCONNECT(CU-PORT)");
    EXPECT_EQ(linkedPorts(), 0);
}

TEST_F(CuPortHost, ARefusedChangeLeavesModelAndStoreAsTheyWere)
{
    // Disconnecting a port that is not connected, then connecting one twice.
    const HomRecord before = storedCU();
    const int32_t notConnected = HCu_disconnectHPort(cu_, port_);
    EXPECT_TRUE(rh_failed(notConnected));
    // The low byte of the failing code carries the host's return code, here 8.
    EXPECT_EQ(static_cast<uint32_t>(notConnected) & 0xFFu, 8u);
    EXPECT_EQ(storedCU(), before);

    ASSERT_EQ(HCu_connectHPort(cu_, port_), 0);
    const HomRecord connected = storedCU();
    // Shows that an accepted connect does change the stored record; without this, the equality
    // after the refused one would prove nothing.
    EXPECT_NE(connected, before);
    EXPECT_TRUE(rh_failed(HCu_connectHPort(cu_, port_)));
    EXPECT_EQ(storedCU(), connected);
    EXPECT_EQ(linkedPorts(), 1);
    // The link is kept on both ends, so a duplicate would also show in the port's own list.
    EXPECT_EQ(vla_size(port_->vlaHCus), 1);
}

TEST_F(CuPortHost, ASuccessWithImpliedChangesStillLinksAndSaysSo)
{
    // The opened change reports implied changes: not a failure.
    hiuow_setFailure("hiUOWBeginHOMUpdate", HI_RC_IMPLIED_CHANGES);
    EXPECT_FALSE(rh_failed(HCu_connectHPort(cu_, port_)));
    EXPECT_EQ(linkedPorts(), 1);
    // A real failure of the same step: its code comes back unchanged, the link stays, and the
    // request count stays at the one connect because the disconnect is never sent.
    hiuow_setFailure("hiUOWBeginHOMUpdate", 0x80001234u);
    EXPECT_EQ(HCu_disconnectHPort(cu_, port_), static_cast<int32_t>(0x80001234u));
    EXPECT_EQ(linkedPorts(), 1);
    EXPECT_EQ(cuRequests().size(), 1u);
}

TEST_F(CuPortHost, ObjectsOfAnotherTypeAreInternalFailures)
{
    EXPECT_INTERNAL_FAILURE(HCu_connectHPort(reinterpret_cast<tagHCU*>(port_), port_));
    EXPECT_INTERNAL_FAILURE(HCu_disconnectHPort(cu_, reinterpret_cast<tagHPORT*>(cu_)));
    // The connect also checks the type of the port's switch, since the switch's number goes into
    // the request.
    port_->lpHSwitch = reinterpret_cast<tagHSWITCH*>(cu_);
    EXPECT_INTERNAL_FAILURE(HCu_connectHPort(cu_, port_));
    // Put back before TearDown, so that the model is not taken apart with a control unit in the
    // switch's place.
    port_->lpHSwitch = sw_;
    EXPECT_TRUE(cuRequests().empty());
}

class InternalSwitchCU : public hitest::HiTest {};

TEST_F(InternalSwitchCU, AControlUnitOnItsSwitchTypesInternalPortIsTheSwitchsOwn)
{
    tagHCU* cu = HCu_saveNew(0x100);
    tagHSWITCH* sw = HSwitch_saveNew(0x1A);
    std::strcpy(sw->ulSwitchUnit, "ABCD");
    tagHPORT* outer = HPort_saveNew(0x1A, 0x05);
    // 0xFE is the port number that the switch type loaded below gives as internal; 0x05 is an
    // ordinary port.
    tagHPORT* inner = HPort_saveNew(0x1A, 0xFE);
    for (tagHPORT* p : {outer, inner})
        ASSERT_EQ(HObjs_link(sw, p), 0);
    EXPECT_FALSE(HCu_isInternalSwitchCU(cu)) << "no port";
    ASSERT_EQ(HObjs_link(cu, outer), 0);
    ASSERT_EQ(HObjs_link(cu, inner), 0);
    EXPECT_FALSE(HCu_isInternalSwitchCU(cu)) << "no type information";
    // The entry is matched by the unit name "ABCD" set on the switch. Until it is loaded, the link
    // to port 0xFE alone does not make the control unit internal.
    ASSERT_EQ(kwbtest::loadSwitchTypes({{"ABCD", "", 0xFE}}), 0);
    EXPECT_TRUE(HCu_isInternalSwitchCU(cu));
    ASSERT_EQ(HObjs_unlink(cu, inner), 0);
    EXPECT_FALSE(HCu_isInternalSwitchCU(cu));
    // The loaded types would outlast this test, so an empty table replaces them.
    kwbtest::loadSwitchTypes({});
}

} // namespace
