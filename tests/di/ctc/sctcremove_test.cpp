/*
 * Drives the deletion of CTC connections through a fake host and compares the logged host calls,
 * the model and the error log with what is expected. The fixture makes connections in which one
 * side's control unit has further links and the other side's has none, so unlinking and deleting
 * both show up in a single run. A test deletes either one connection, through a copied record, or
 * all those of a path, which goes on pass by pass until nothing is left or no progress is made.
 * Both ways need the shared connection list to be free, which its use count tells.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/dierror.h"
#include "di/sctcremove.h"
#include "di_fixture.h"
#include "hi/hilink.h"
#include "hi/rhcalls.h"
#include "objs/oglobals.h"
#include "sctc_fixture.h"
#include "support/assert_hook.h"
#include "support/fake_host.h"

namespace {

// A point-to-point connection on the fake host: the CTC side's control
// unit is also attached to a third CHPID and to a switch port that no
// connection needs; the CNC side's control unit has one device.
class SctcRemove : public kwbtest::SctcFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first; the host calls it finds installed are kept, so that
        // TearDown can put them back. build() runs last, when the fake already answers.
        SctcFixture::SetUp();
        kwbtest::linkPortsInModel(fake);
        previous_ = rh_installHostCalls(&fake);
        diClearHIErrorLog();
        build(0x10);
    }
    // The connection between CHPIDs number and number + 1.
    void build(uint32_t number)
    {
        // With number 0x10 the pair is 10 and 11, the third CHPID 50, the switch port 30.05 and
        // the device 5010. Every number derives from the argument, so several connections can
        // stand side by side in one test.
        auto [a, b] = linkedPair(number, 4, 3);
        ctc = a;
        cnc = b;
        shared = ctcCu(ctc)->lpHCu;
        host.cuChpid(shared, host.chpid(proc(), number + 0x40, 0, 4));
        port = host.port(host.hswitch(0x20 + number), 0x05);
        HObjs_link(port, shared);
        alone = ctcCu(cnc)->lpHCu;
        device = host.dev((0x5000 + number) << 16, "SCTC");
        HObjs_link(alone, device);
        setSCTCChanged(1);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the fake is a member and must not stay installed
        // once the fixture is gone.
        rh_installHostCalls(previous_);
        SctcFixture::TearDown();
    }
    // The record of the connection, the caller's.
    tagSCTCCPINFO* record()
    {
        // A wrong number of records is noted but does not end the test, so callers check for null
        // themselves. The copy is freed with SCTCCPInfo_destroy.
        const std::vector<tagSCTCCPINFO*> records = connections();
        EXPECT_EQ(records.size(), 1u);
        return records.empty() ? nullptr : SCTCCPInfo_copy(records[0]);
    }

    kwbtest::FakeHost fake;
    tagHCHPID* ctc = nullptr;
    tagHCHPID* cnc = nullptr;
    tagHCU* shared = nullptr;
    tagHPORT* port = nullptr;
    tagHCU* alone = nullptr;
    tagHDEV* device = nullptr;

private:
    RHHostCalls* previous_ = nullptr;
};

TEST_F(SctcRemove, ASharedControlUnitLosesOnlyItsLinkAndTheLastLinkDeletesTheUnitAndItsDevices)
{
    tagSCTCCPINFO* connection = record();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(SCTCCPInfo_deleteConnection(connection, nullptr), 1);
    SCTCCPInfo_destroy(connection);
    // Comparing the whole log fixes the order as well as the set of calls.
    EXPECT_EQ(fake.log(),
              (std::vector<std::string>{"HCu_disconnectHChpidSet(0x4000,1)", "HCu_disconnectHPort(0x4000,30.05)",
                                        "hiDel(1,0x1)", "hiDel(1,0x1)"}))
        << "CTC side first: the link, then the port no connection needs; then the CNC side's unit and device";
    EXPECT_EQ(vla_size(shared->vlaHCuChpids), 1) << "the unit stays on its other CHPID";
    EXPECT_EQ(vla_size(shared->vlaHPorts), 0);
    EXPECT_TRUE(connections().empty());
}

TEST_F(SctcRemove, DeletingThePathsConnectionsStopsAtAHostErrorOrWhenNothingChanges)
{
    struct Case {
        const char* what;
        const char* call;
        int32_t occurrence;
        int32_t code;
        bool result;
        size_t errorsShown;
    };
    const Case cases[] = {
        {"all goes", "", 0, 0, true, 0},
        {"the host refuses the unit", "hiDel", 1, RH_RC_BAD_HOST_DATA, false, 1},
        // The fake answers success but changes nothing: the same connection
        // comes back pass after pass.
        {"no progress", "HCu_disconnectHChpidSet", 0, 0, false, 0},
    };
    uint32_t number = 0x10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case uses the connection that SetUp built. The next ones build their own at 12
        // and 14, two apart because each takes number and number + 1.
        if (number != 0x10)
            build(number);
        // The fake counts calls over all cases, so the occurrence is made relative: after two
        // hiDel calls, occurrence 1 scripts the third. Zero is handed on as it is.
        if (c.call[0] != '\0')
            fake.script(c.call, c.occurrence == 0 ? 0 : fake.calls(c.call) + c.occurrence, c.code);
        const bool stalls = std::string(c.call) == "HCu_disconnectHChpidSet";
        // For number 14 this is CHPID 55, next to 54 on the other side's unit.
        if (stalls) // the CNC side's unit has another CHPID too: only links go
            host.cuChpid(alone, host.chpid(proc(), number + 0x41, 0, 3));
        const int32_t disconnectsBefore = fake.calls("HCu_disconnectHChpidSet");
        diClearHIErrorLog();
        EXPECT_EQ(SCTC_deleteConnectionsOf(nullptr, ctc->lpPath), c.result);
        EXPECT_EQ(diDisplayHIErrorLog().size(), c.errorsShown);
        // Holds for success, refusal and stall alike: no way out may keep the connection list
        // held.
        EXPECT_EQ(getSCTCUseCount(), 0);
        if (stalls) {
            EXPECT_EQ(fake.calls("HCu_disconnectHChpidSet") - disconnectsBefore, 2 * SCTC_DELETE_STALL_PASSES)
                << "two links a pass, until the hundredth pass without progress";
        }
        number += 2;
    }
}

TEST_F(SctcRemove, AHandedOutListOnEntryIsAnInternalFailure)
{
    kwbtest::ThrowingFatalEnd throwing;
    tagSCTCCPINFO* connection = record();
    ASSERT_NE(connection, nullptr);
    OCL list = nullptr;
    // The deletion needs a use count of zero, and this list keeps it above that until the release
    // below.
    SCTC_getAllConnections(&list);
    EXPECT_INTERNAL_FAILURE(SCTCCPInfo_deleteConnection(connection, nullptr));
    SCTC_releaseAll(&list);
    SCTCCPInfo_destroy(connection);
    EXPECT_TRUE(fake.log().empty()) << "nothing sent";
}

} // namespace
