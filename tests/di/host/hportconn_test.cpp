// Host switch ports brought in line with their sockets: which objects a
// port is and should be connected to, and the host calls that close the
// difference, disconnections first.
#include "di/hportconn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "di/dierror.h"
#include "di/hportlnk.h"
#include "di_fixture.h"
#include "hi/chpidtype.h"
#include "hi/hilink.h"
#include "route_fixture.h"
#include "support/fake_host.h"
#include "support/test_window.h"
#include "type_list.h"

namespace {

// The address of the switch whose port is under test; it shows in the log as the 1A of "1A.05".
constexpr uint32_t kPortSwitch = 0x1A;
constexpr uint32_t kTamboType = 3;
constexpr int32_t kRefused = static_cast<int32_t>(0x80000036u);

// Joins the cabling of RouteModel, which decides what a port should be connected to, with a fake
// host that logs the calls. A test cables the port, links the host port to other objects, and
// compares the calls that HPort_setConnections sends to bring the two in line.
class HPortConn : public kwbtest::RouteModel {
protected:
    void SetUp() override
    {
        RouteModel::SetUp();
        window_ = kwbtest::makeTestWindow("Owner");
        // Makes the fake carry out connections and disconnections in the model too. Without it the
        // port would stay out of line after a run, and a second HPort_setConnections would send
        // the same calls again.
        kwbtest::linkPortsInModel(fake);
        scope_ = std::make_unique<kwbtest::FakeHostScope>(fake);
        diClearHIErrorLog();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, before the base class takes its model down.
        scope_.reset();
        DestroyWindow(window_);
        RouteModel::TearDown();
    }
    HWND window() const { return window_; }
    static tagHPORT* hportOf(const tagDIR* dir, int32_t port) { return socketOf(dir, port)->lpHPort; }
    // Links the objects in the model directly, without a host call, so the log holds only what the
    // function under test sends.
    static void link(tagHPORT* hport, std::initializer_list<void*> objects)
    {
        for (void* object : objects)
            ASSERT_EQ(HObjs_link(hport, object), 0);
    }
    // Turns a collected set into one text, sorted and separated by commas, so that a test does not
    // depend on the order of linking. An empty set gives an empty text.
    template <class Collect> static std::string texts(Collect collect, const tagHPORT* hport)
    {
        kwbtest::TypeList list;
        collect(hport, list.handle());
        return HPortLnk_getHObjSetText(*list.handle());
    }
    static std::string current(const tagHPORT* hport) { return texts(HPort_getCurrentHObjs, hport); }
    static std::string desired(const tagHPORT* hport) { return texts(HPort_getDesiredHObjs, hport); }

    kwbtest::FakeHost fake;

private:
    HWND window_ = nullptr;
    std::unique_ptr<kwbtest::FakeHostScope> scope_;
};

TEST_F(HPortConn, AFreePortDesiresOnlyItsChannelToChannelUnits)
{
    tagDIR* dir = director(kPortSwitch, {0x05});
    dirPort(dir, 0x05);
    tagHCU* ctc = host.cu(0x300, "SCTC");
    nextChpid = 0x4A;
    tagHCHPID* c = chpid(kTamboType);
    tagHPORT* hport = hportOf(dir, 0x05);
    // Three objects are linked and only the SCTC unit is desired, so the difference is the CHPID
    // and CU 0100. Both are disconnected, the CHPID first, and CU 0300 needs no call because it is
    // already in place.
    link(hport, {cu, ctc, c});
    EXPECT_EQ(current(hport), "CHPID P1.4A, CU 0100, CU 0300") << "sorted by text";
    EXPECT_EQ(desired(hport), "CU 0300");

    ASSERT_TRUE(HPort_setConnections(hport, window()));
    EXPECT_EQ(fake.log(),
              (std::vector<std::string>{"HPort_disconnectHChpid(1A.05,0x4A)", "HCu_disconnectHPort(0x100,1A.05)"}));
    EXPECT_EQ(current(hport), "CU 0300");
}

TEST_F(HPortConn, APortCabledToAPathDesiresItsChpidsAndConnectsThemAfterTheDisconnections)
{
    tagDIR* dir = director(kPortSwitch, {0x05});
    nextChpid = 0x4A;
    tagHCHPID* c = chpid(kTamboType, kPortSwitch);
    // The cable now leads from the CHPID to port 05, while the host still has the control unit
    // there. One object has to go and another has to come.
    entryOf(c, dir, 0x05);
    tagHPORT* hport = hportOf(dir, 0x05);
    link(hport, {cu});
    EXPECT_EQ(desired(hport), "CHPID P1.4A");
    ASSERT_TRUE(HPort_setConnections(hport, window()));
    EXPECT_EQ(fake.log(),
              (std::vector<std::string>{"HCu_disconnectHPort(0x100,1A.05)", "HPort_connectHChpid(1A.05,0x4A)"}));
    fake.clearLog();
    ASSERT_TRUE(HPort_setConnections(hport, window()));
    EXPECT_TRUE(fake.log().empty()) << "in line: nothing to send";
}

TEST_F(HPortConn, AChainedPortDesiresExactlyThePartnersHostPort)
{
    tagDIR* dir = director(kPortSwitch, {0x05});
    tagDIR* next = director(0x1B, {0x20});
    chain(dirPort(dir, 0x05), dirPort(next, 0x20));
    tagHPORT* hport = hportOf(dir, 0x05);
    link(hport, {cu});
    EXPECT_EQ(desired(hport), "Port 1B.20");
    EXPECT_EQ(desired(hportOf(next, 0x20)), "Port 1A.05");
    ASSERT_TRUE(HPort_setConnections(hport, window()));
    EXPECT_EQ(fake.log(),
              (std::vector<std::string>{"HCu_disconnectHPort(0x100,1A.05)", "HPort_connectHPort(1A.05,1B.20)"}));
    // The log holds a single connection, yet the partner points back too, so port 1B.20 needs no
    // call of its own.
    EXPECT_EQ(hportOf(next, 0x20)->lpHPortPartner, hport);
}

TEST_F(HPortConn, TheCupDesiresEveryControlUnitBelowItsLink)
{
    tagDIR* dir = director(kPortSwitch, {0x05, 0xFE}, "9032", 0xFE);
    linkToTarget(dir, 0xFE);
    // Puts a second control unit, 0101, below the same target, so that the port has more than one
    // to find.
    boundCu(segment(target, 0));
    EXPECT_EQ(desired(hportOf(dir, 0xFE)), "CU 0100, CU 0101");
    linkToTarget(dir, 0x05);
    EXPECT_EQ(desired(hportOf(dir, 0x05)), "") << "another link: no link address, no managed CHPID";
}

// A control unit below a link is desired through a link address on the
// port: one-byte through the port's own switch, or a Lurke CHPID's ss.pp
// entering through another switch, where ss must be this switch's address.
TEST_F(HPortConn, LinkAddressesNameThePortTheyEnter)
{
    // An address such as 0x4105 splits into ss 0x41 and pp 0x05. With switch address 0x41, 0x4205
    // does not fit; with no switch address there is nothing to compare and pp alone decides. The
    // kTamboType row through switch 0x2B fails although its pp is 05.
    struct Case {
        const char* name;
        uint32_t chpidType;
        uint32_t dynamicSwitch;
        uint32_t address;
        bool twoByte;
        uint32_t switchAddressPresent;
        uint32_t switchAddress;
        bool desired;
    } cases[] = {
        {"own switch, this port", kTamboType, kPortSwitch, 0x05, false, 'N', 0, true},
        {"own switch, another port", kTamboType, kPortSwitch, 0x06, false, 'N', 0, false},
        {"Lurke ss.pp, ss is this switch", CHPID_TYPE_LURKE, 0x2B, 0x4105, true, 'Y', 0x41, true},
        {"Lurke ss.pp, ss is another switch", CHPID_TYPE_LURKE, 0x2B, 0x4205, true, 'Y', 0x41, false},
        {"Lurke ss.pp, switch without address", CHPID_TYPE_LURKE, 0x2B, 0x4205, true, 'N', 0, true},
        {"Lurke, another port", CHPID_TYPE_LURKE, 0x2B, 0x4106, true, 'Y', 0x41, false},
        {"Tambo through another switch", kTamboType, 0x2B, 0x4105, true, 'N', 0, false},
    };
    tagDIR* dir = director(kPortSwitch, {0x05});
    linkToTarget(dir, 0x05);
    tagHPORT* hport = hportOf(dir, 0x05);
    nextChpid = 0x40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tagHCUCHPID* a = attach(chpid(c.chpidType, c.dynamicSwitch), cu, c.address, c.twoByte);
        hport->lpHSwitch->eSwitchAddrPresent = c.switchAddressPresent;
        hport->lpHSwitch->ulSwitchAddr = c.switchAddress;
        EXPECT_EQ(desired(hport), c.desired ? "CU 0100" : "");
        // The attachment hangs on both the control unit and the CHPID and has to leave both.
        // Otherwise a fitting address of one case would keep the unit desired in the cases after
        // it.
        HObjs_unlink(a->lpHCu, a);
        HObjs_unlink(a->lpHChpid, a);
    }
}

TEST_F(HPortConn, AManagedAttachmentMakesTheControlUnitDesired)
{
    tagDIR* dir = director(kPortSwitch, {0x05});
    linkToTarget(dir, 0x05);
    EXPECT_EQ(desired(hportOf(dir, 0x05)), "");
    tagHCUPROC* attachment = host.cuProc(cu, proc, 0);
    EXPECT_EQ(desired(hportOf(dir, 0x05)), "") << "an attachment without managed CHPIDs";
    // No link address names the port in this test, so the count of managed CHPIDs alone makes the
    // control unit desired.
    attachment->ulMngdChpidCount = 2;
    EXPECT_EQ(desired(hportOf(dir, 0x05)), "CU 0100");
}

TEST_F(HPortConn, TheSecondInstanceOfASpannedChpidIsOnlyUnlinkedInTheModel)
{
    tagDIR* dir = director(kPortSwitch, {0x05});
    dirPort(dir, 0x05);
    // Both instances stand for CHPID 0x30, so the host call for the first covers the second as
    // well. Only the second's pointer in the model is left to clear.
    auto [first, second] = spannedChpid();
    tagHPORT* hport = hportOf(dir, 0x05);
    link(hport, {first, second});
    ASSERT_TRUE(HPort_doDisconnects(hport, window()));
    EXPECT_EQ(fake.log(), (std::vector<std::string>{"HPort_disconnectHChpid(1A.05,0x30)"}));
    EXPECT_EQ(first->lpHPort, nullptr);
    EXPECT_EQ(second->lpHPort, nullptr) << "unlinked without a host call";
}

TEST_F(HPortConn, AChpidOutsideTheViewIsNeverDisconnected)
{
    tagDIR* dir = director(kPortSwitch, {0x05});
    dirPort(dir, 0x05);
    // Of a machine's two processors only the one of its current view shows.
    tagHPROC* shown = host.proc("P8");
    tagHPROC* other = host.proc("P9");
    machine(MACHINE_STYLE_CORVELL, {shown, other});
    setCurrentView(shown);
    tagHCHPID* hidden = host.chpid(other, 0x4A, 0, kTamboType);
    tagHPORT* hport = hportOf(dir, 0x05);
    link(hport, {hidden});
    // The CHPID is linked to the port but does not count as a current object. If it did, this
    // port, which desires nothing, would send a disconnection for it.
    EXPECT_EQ(current(hport), "");
    ASSERT_TRUE(HPort_setConnections(hport, window()));
    EXPECT_TRUE(fake.log().empty());
    EXPECT_EQ(hidden->lpHPort, hport);
}

TEST_F(HPortConn, TheFirstHostErrorStopsAndIsShownOnce)
{
    tagDIR* dir = director(kPortSwitch, {0x05});
    nextChpid = 0x4A;
    tagHCHPID* c = chpid(kTamboType, kPortSwitch);
    entryOf(c, dir, 0x05);
    tagHPORT* hport = hportOf(dir, 0x05);
    tagHCU* other = host.cu(0x200);
    // Neither control unit is desired, so two disconnections and one connection are due, and the
    // refusal hits the first of them.
    link(hport, {cu, other});
    fake.script("HCu_disconnectHPort", 1, kRefused);
    EXPECT_FALSE(HPort_setConnections(hport, window()));
    EXPECT_EQ(fake.log(), (std::vector<std::string>{"HCu_disconnectHPort(0x100,1A.05)", "hiGetMessages(0x80000036)"}))
        << "shown, then neither the second disconnection nor any connection";
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, static_cast<uint32_t>(kRefused));
    EXPECT_EQ(diDisplayHIErrorLog()[0].window, window());

    diClearHIErrorLog();
    fake.clearLog();
    // The refused call changed nothing, so both units are still linked and this run begins with
    // both disconnections again. They now succeed, and the refusal comes at the connection.
    fake.script("HPort_connectHChpid", 1, kRefused);
    EXPECT_FALSE(HPort_setConnections(hport, window()));
    EXPECT_EQ(fake.log(),
              (std::vector<std::string>{"HCu_disconnectHPort(0x100,1A.05)", "HCu_disconnectHPort(0x200,1A.05)",
                                        "HPort_connectHChpid(1A.05,0x4A)", "hiGetMessages(0x80000036)"}));
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
}

TEST_F(HPortConn, ACableEndUpdatesTheHostPortsItReaches)
{
    tagDIR* dir = director(kPortSwitch, {0x05, 0x06});
    nextChpid = 0x4A;
    tagHCHPID* c = chpid(kTamboType, kPortSwitch);
    tagDIRPORT* entry = entryOf(c, dir, 0x05);
    // The link address 0x06 makes port 06 the place for the control unit, while port 05 is cabled
    // to the CHPID. The unit is linked to port 05 at first, so both ports are out of line.
    attach(c, cu, 0x06);
    linkToTarget(dir, 0x06);
    link(hportOf(dir, 0x05), {cu});

    // The entry port's cable reaches only host port 1A.05, so port 06 is left as it is for now.
    EXPECT_TRUE(cmInt_updateHPortConnections(reinterpret_cast<tagCMINT*>(entry), window()));
    EXPECT_EQ(fake.log(),
              (std::vector<std::string>{"HCu_disconnectHPort(0x100,1A.05)", "HPort_connectHChpid(1A.05,0x4A)"}));
    fake.clearLog();
    // Puts the control unit back on the wrong port, so that the update from the target's end has
    // something to clear there.
    link(hportOf(dir, 0x05), {cu});
    EXPECT_TRUE(cmInt_updateHPortConnections(reinterpret_cast<tagCMINT*>(targetInt(0)), window()));
    // Disconnections come first only within one port. Here port 06 is brought in line before port
    // 05, so the unit is connected to its new port before it leaves the old one. The CHPID on port
    // 05 is already in place and causes no call.
    EXPECT_EQ(fake.log(),
              (std::vector<std::string>{"HCu_connectHPort(0x100,1A.06)", "HCu_disconnectHPort(0x100,1A.05)"}))
        << "the segment's link first, then the ports of its control units";
    // A director is not a cable end, whatever the cast says, and is answered with a fatal error,
    // not with FALSE.
    EXPECT_THROW(cmInt_updateHPortConnections(reinterpret_cast<tagCMINT*>(dir), window()), kwbtest::FatalEnd);
}

} // namespace
