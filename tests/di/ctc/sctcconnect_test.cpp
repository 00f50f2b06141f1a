/*
 * Puts pairs of CHPIDs into a model and checks what SCTC_canConnectChpids answers for them, once
 * with an owner window, where the text and style of a refusal box must match exactly, and once
 * with a null window. The fixtures build on each other: the first makes CHPIDs with a channel
 * path, the second hangs such paths on director ports, and the third loads a CHPID type table from
 * a fake host. Expected texts use the program's own naming functions for the objects they mention.
 */
#include <gtest/gtest.h>

#include <string>

#include "di/bind.h"
#include "di/distart.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "hi/chpidtype.h"
#include "sctc_fixture.h"
#include "support/fake_host.h"
#include "support/host_session.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

// Which CHPID pairs may form a CTC connection, and what a refused user is
// told; without a window nothing is shown.
class SctcCanConnect : public kwbtest::SctcFixture {
protected:
    tagHCHPID* loose(uint32_t number, uint32_t type)
    {
        tagHCHPID* chpid = host.chpid(proc(), number, 0, type);
        PhysModelTest::path(chpid);
        return chpid;
    }
    static std::string bar(tagHCHPID* chpid)
    {
        char text[256];
        objectBarText(chpid, text, sizeof text, 1);
        return text;
    }
};

TEST_F(SctcCanConnect, RulesAcceptLinkedAndLoosePairsAndNameTheRefusedChpids)
{
    auto [linkedA, linkedB] = linkedPair(0x10, 4, 3);
    tagHCHPID* ctc = loose(0x20, 4);
    tagHCHPID* cnc = loose(0x21, 3);
    tagHCHPID* other = loose(0x22, 4);
    // Two partner-type CHPIDs on one channel path: the path would connect
    // to itself.
    tagHCHPID* sharer = host.chpid(proc(), 0x23, 0, 3);
    // Types 3 and 4 are accepted as partners in the second case below, so it is the shared path
    // and not the type rule that refuses this pair.
    HChpid_bindToPath(sharer, other->lpPath);
    const std::string mismatch = std::string("A CHPID of type ") + chpidtype_ultoa(other->ulType) +
                                 " cannot connect to a CHPID of type " + chpidtype_ultoa(ctc->ulType) +
                                 " in a CTC connection.";
    // An empty box text means that no box is expected, and the style is then not used.
    struct Case {
        const char* what;
        tagHCHPID* x;
        tagHCHPID* y;
        int32_t result;
        std::string box;
        UINT style;
    };
    const Case cases[] = {
        {"a linked CTC pair", linkedA, linkedB, 1, "", 0},
        {"two loose CHPIDs of partner types", ctc, cnc, 1, "", 0},
        {"one loose path twice", other, sharer, 0, "CHPID " + bar(other) + " may not connect directly to itself.",
         MB_OK | MB_ICONSTOP},
        {"types that are no partners, X's first", other, ctc, 0, mismatch, MB_OK | MB_ICONERROR},
    };
    HWND window = kwbtest::makeTestWindow("Owner");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // This scripted user ends with the inner scope, before the silent one is created. A
            // pending count of zero shows that the queued box really appeared.
            kwbtest::ScriptedUser user;
            if (!c.box.empty())
                user.answerBox(IDOK, {c.box, di_caption(), c.style});
            EXPECT_EQ(SCTC_canConnectChpids(c.x, c.y, window), c.result);
            EXPECT_EQ(user.pending(), 0u);
        }
        kwbtest::ScriptedUser silent;
        EXPECT_EQ(SCTC_canConnectChpids(c.x, c.y, nullptr), c.result) << "the same answer without a window";
    }
    DestroyWindow(window);
}

// CHPIDs cabled to director ports: the refusals between switched CHPIDs
// and between a loose and a cabled one.
class SctcCanConnectCabled : public SctcCanConnect {
protected:
    tagHCHPID* cabled(uint32_t number, uint32_t type, tagDIR* dir, int32_t port, uint32_t dynamicSwitch = 0)
    {
        tagHCHPID* chpid = host.chpid(proc(), number, 0, type, 1, 0, false, dynamicSwitch);
        // The path has to be made before hang can attach it to the port, because hang is given
        // chpid->lpPath.
        PhysModelTest::path(chpid);
        PhysModelTest::hang(chpid->lpPath, dirPort(dir, port));
        return chpid;
    }
    tagDIR* dir(uint32_t number, const char* type = "9032") { return PhysModelTest::director(number, {1, 2, 3}, type); }
    // The answer with a window, the box the user sees checked, and without
    // one.
    void expect(tagHCHPID* x, tagHCHPID* y, int32_t withWindow, const std::string& box, UINT style,
                int32_t withoutWindow)
    {
        // The two expected results are separate because they can differ: a missing switch address
        // gives 0 with a window and 1 without one.
        HWND window = kwbtest::makeTestWindow("Owner");
        {
            kwbtest::ScriptedUser user;
            if (!box.empty())
                user.answerBox(IDOK, {box, di_caption(), style});
            EXPECT_EQ(SCTC_canConnectChpids(x, y, window), withWindow);
            EXPECT_EQ(user.pending(), 0u);
        }
        DestroyWindow(window);
        kwbtest::ScriptedUser silent;
        EXPECT_EQ(SCTC_canConnectChpids(x, y, nullptr), withoutWindow) << "without a window";
    }
};

constexpr UINT kStop = MB_OK | MB_ICONSTOP;
constexpr UINT kError = MB_OK | MB_ICONERROR;

// The wording depends on the argument order. With the loose CHPID as x, the cabled y is reported
// as already connected; with the cabled one as x, the loose y is reported as lacking a switch
// port.
TEST_F(SctcCanConnectCabled, ALooseChpidMeetingACabledOneNamesTheCabledOneFirst)
{
    tagDIR* d = dir(0x10);
    tagHCHPID* wired = cabled(0x20, 3, d, 1, 0x10);
    tagHCHPID* free = loose(0x21, 4);
    expect(free, wired, 0,
           "CHPID " + bar(wired) + " is already physically connected; it may not be directly connected to CHPID " +
               bar(free) + ".",
           kStop, 0);
    expect(wired, free, 0, "CHPID " + bar(free) + " is not connected to a switch port.", kStop, 0);
}

TEST_F(SctcCanConnectCabled, SwitchedChpidsNeedOneDynamicSwitchAndARouteThroughIt)
{
    tagDIR* first = dir(0x10);
    tagDIR* second = dir(0x11);
    tagHCHPID* ctc = cabled(0x20, 4, first, 1, 0x10);
    tagHCHPID* partner = cabled(0x21, 3, first, 2, 0x10);
    tagHCHPID* otherSwitch = cabled(0x22, 3, first, 3, 0x11);
    tagHCHPID* unswitched = cabled(0x23, 3, second, 1);
    // Both sides name dynamic switch 10, so the same-switch check passes. The cable ends at
    // director 11, which is not chained to director 10, so the refusal has to come from the route
    // check.
    tagHCHPID* elsewhere = cabled(0x24, 3, second, 2, 0x10);
    {
        SCOPED_TRACE("one director that is both CHPIDs' dynamic switch");
        expect(ctc, partner, 1, "", 0, 1);
    }
    const std::string sameSwitch = "Both CHPIDs must have the same dynamic switch.";
    for (tagHCHPID* y : {otherSwitch, unswitched}) {
        SCOPED_TRACE(bar(y));
        expect(ctc, y, 0, sameSwitch, kError, 0);
    }
    {
        SCOPED_TRACE("the partner's port is not reached through switch 10");
        expect(ctc, elsewhere, 0, "There is no usable route that passes through dynamic switch 10", kStop, 0);
    }
}

// Lurke CHPIDs take part in CTC connections where the host's CHPID type
// table says so: the table is loaded from a fake host for the test.
class SctcCanConnectLurke : public SctcCanConnectCabled {
protected:
    void SetUp() override
    {
        SctcCanConnectCabled::SetUp();
        // The scope is local, so the fake host serves just this SetUp, and its reply has to be
        // queued before chpidTypeSet_createFromHOST runs. The tests then work from the loaded
        // table.
        kwbtest::FakeHostScope scope(fake_);
        session_.start(2, 7, 0xFFFFFFFF);
        fake_.homReplies.push_back(
            {{kwbtest::FakeHost::ctqRecord("FC", CHPID_TYPE_LURKE, CHPT_SCTC, {}, {CHPID_TYPE_LURKE})}, 0});
        ASSERT_EQ(chpidTypeSet_createFromHOST(), 0);
        kwbtest::HostSession::end();
        ASSERT_TRUE(chpidTypeSet_isFromHost());
    }
    void TearDown() override
    {
        // Replaces the table loaded in SetUp so that later tests do not see it. GoogleTest calls
        // TearDown even after a failed assertion in SetUp, so a failed load is covered too.
        chpidTypeSet_createBuiltIn();
        SctcCanConnectCabled::TearDown();
    }
    static std::string dirText(const tagDIR* d)
    {
        char text[256];
        nameObjectBarText(d, text, sizeof text);
        return text;
    }

private:
    kwbtest::FakeHost fake_;
    kwbtest::HostSession session_;
};

TEST_F(SctcCanConnectLurke, OneFabricAndAddressedFarSwitchesAreNeededButOnlyAUserIsAskedForAddresses)
{
    tagDIR* a = dir(0x30, "6512");
    tagDIR* b = dir(0x31, "6512");
    tagDIR* apart = dir(0x32, "6512");
    // Port 3 joins a and b into one fabric and leaves port 1 for the CHPIDs; apart gets no chain,
    // so x cannot reach far.
    chain(dirPort(a, 3), dirPort(b, 3));
    tagHCHPID* x = cabled(0x40, CHPID_TYPE_LURKE, a, 1);
    tagHCHPID* y = cabled(0x41, CHPID_TYPE_LURKE, b, 1);
    tagHCHPID* far = cabled(0x42, CHPID_TYPE_LURKE, apart, 1);
    {
        SCOPED_TRACE("another fabric");
        expect(x, far, 0, bar(x) + " is not connected to the same set of switches as " + bar(far) + ".", kError, 0);
    }
    const std::string needsAddress = " must be given a switch address before this connection can be completed.";
    {
        SCOPED_TRACE("the far switch of x's links has no address");
        // x enters at a, so its far switch is b, which is named first. Without a window the answer
        // is 1, while the fabric refusal above stays 0 either way.
        expect(x, y, 0, dirText(b) + needsAddress, kError, 1);
    }
    // Setting the presence flag is enough to move the check on to a, the far switch seen from y.
    // The later steps rely on this flag staying set.
    b->lpHSwitch->eSwitchAddrPresent = 'Y';
    {
        SCOPED_TRACE("then y's far switch");
        expect(x, y, 0, dirText(a) + needsAddress, kError, 1);
    }
    a->lpHSwitch->eSwitchAddrPresent = 'Y';
    {
        SCOPED_TRACE("both addressed");
        expect(x, y, 1, "", 0, 1);
    }
}

} // namespace
