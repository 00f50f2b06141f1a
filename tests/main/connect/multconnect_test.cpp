// The multiple connect's execution on the small model: the refusals before
// any change, three CU interfaces connected in one unit under one undo
// entry, the cable kinds and permanence, a pair already connected, the
// steps after the connections that back every pair out and keep the dialog
// (a cancelled cable dialog or cable position, a permanent cable, a
// refused control-unit step, a restart that fails), and the dynamic
// switches of the Tambo CHPIDs that switch ports reach (DYNAMICSWITCHCHANGE).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/path.h"
#include "di/view.h"
#include "hi/hiuow.h"
#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "main/connect/cabledlg.h"
#include "main/connect/connectcmds.h"
#include "multtarg_fixture.h"
#include "objs/comp.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/cable_hang.h"
#include "support/connection_fixture.h"
#include "unit_log.h"

namespace maintest {
namespace {

using kwbtest::ConnectionFixture;
using kwbtest::Dialog;

constexpr char kDynamicSwitches[] = "DYNAMICSWITCHCHANGE";

class MultipleConnectTest : public MultipleTargetTest {
protected:
    explicit MultipleConnectTest(DialogConfig config = DialogConfig::online) : MultipleTargetTest(config) {}
    // The three free sockets C1's three interfaces go to.
    std::vector<ConnectionInterface> targets() const
    {
        return {socket(model.dir1A, 0x06), socket(model.dir1A, 0x07), socket(model.dir2B, 0x05)};
    }
    void pairAll(Dialog& d)
    {
        const std::vector<ConnectionInterface> t = targets();
        for (int s = 0; s < 3; ++s)
            pair(d, s, t[static_cast<size_t>(s)]);
    }
    // Tambo CHPIDs of P2 on paths of their own, from number 0x60 on, with
    // the dynamic switch (0: none).
    std::vector<tagHCHPID*> tamboChpids(int count, uint32_t dynamicSwitch = 0)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        std::vector<tagHCHPID*> chpids;
        for (int i = 0; i < count; ++i) {
            chpids.push_back(
                model.host.chpid(model.p2, 0x60 + static_cast<uint32_t>(i), 0, 3, 1, 0, false, dynamicSwitch));
            ConnectionFixture::bindToNewPath(chpids.back());
            kwbtest::UpkoBuilder(host().server().store(), kUpko).chpid("P2", 0, 0x60 + static_cast<uint32_t>(i));
        }
        uow_end("");
        dropUnits();
        return chpids;
    }
    // Free host ports of 1A from 06 on, installed.
    std::vector<tagHEADER*> freePorts(int count)
    {
        std::vector<tagHEADER*> ports;
        for (int i = 0; i < count; ++i) {
            const int32_t port = 0x06 + i;
            ConnectionFixture::dirPort(model.dir1A, port);
            ConnectionFixture::hostPort(model.dir1A, port)->eInstalled = 'Y';
            ports.push_back(&ConnectionFixture::hostPort(model.dir1A, port)->hdr);
        }
        return ports;
    }
    UnitLog units;
};

TEST_F(MultipleConnectTest, ThreeCuInterfacesAreConnectedInOneUnitUnderOneUndoEntry)
{
    units.mark();
    user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
        pairAll(d);
        d.click(SELECTINTF_IDC_CHOOSE);
    });
    EXPECT_EQ(runCuInterfaces(), (std::pair<int32_t, uint8_t>{1, 0}));
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(cuInterface(s).getLogicalConnection(), targets()[static_cast<size_t>(s)]) << s;
    EXPECT_EQ(units.units(),
              (std::vector<std::string>{"start", "end 'connect " + cuInterface(2).getShortName() + "'"}));
    EXPECT_EQ(undoText(), "Undo connect " + cuInterface(2).getShortName() + "\tAlt+Backspace");
    EXPECT_EQ(cuInterface(0).getConnectionCable(), nullptr) << "an anonymous cable";
    uow_backoutMenuUOW();
    for (int s = 0; s < 3; ++s)
        EXPECT_FALSE(cuInterface(s).isConnected()) << s;
}

TEST_F(MultipleConnectTest, TheCableKindAndPermanenceGoToEveryNewConnection)
{
    struct Case {
        const char* what;
        int check;
    };
    for (const Case& c :
         {Case{"an anonymous trunk", SELTARGETS_IDC_ANONYMOUS_TRUNK}, Case{"permanent", SELTARGETS_IDC_PERMANENT}}) {
        SCOPED_TRACE(c.what);
        user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
            pairAll(d);
            d.click(c.check);
            d.click(SELECTINTF_IDC_CHOOSE);
        });
        EXPECT_EQ(runCuInterfaces().first, 1);
        for (int s = 0; s < 3; ++s) {
            const ConnectionInterface source = cuInterface(s);
            ASSERT_EQ(source.getLogicalConnection(), targets()[static_cast<size_t>(s)]);
            if (c.check == SELTARGETS_IDC_ANONYMOUS_TRUNK) {
                const tagCABLE* cable = source.getConnectionCable();
                ASSERT_NE(cable, nullptr);
                EXPECT_EQ(cable->sCableType, CABLE_MM_TRUNK);
                EXPECT_STREQ(cable->szName, "");
            } else {
                EXPECT_TRUE(source.isPermanentlyConnected());
            }
        }
        uow_backoutMenuUOW();
    }
}

TEST_F(MultipleConnectTest, RefusalsComeBeforeAnyChangeAndKeepTheDialogOpen)
{
    // C1's first interface and a path of P1 without CHPID, both parallel:
    // eligible, but neither a trunk nor permanence applies.
    uow_startNull(__FILE_NAME__, __LINE__);
    tagPATH* parallel = path_addToMachine(0x22, INTTYPE_PARALLEL, HChpid_machine(model.spanned[0]));
    uow_end("");
    dropUnits();
    auto* first = reinterpret_cast<tagCUINT*>(cuSources[0]);
    first->cm.lInterfaceType = INTTYPE_PARALLEL;
    const ConnectionInterface target(parallel);
    struct Case {
        const char* what;
        int check;
        const char* text;
    };
    units.mark();
    const Case cases[] = {
        {"a trunk", SELTARGETS_IDC_ANONYMOUS_TRUNK, "Anonymous trunks may only be used with serial connections."},
        {"permanence", SELTARGETS_IDC_PERMANENT, "Only serial connections may be marked as permanent."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectStoreUnchanged([&] {
            user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
                pair(d, 0, target);
                d.click(c.check);
                d.click(SELECTINTF_IDC_CHOOSE);
                EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.check);
                EXPECT_EQ(sourceRow(d, 0), cuText(0) + "  -  " + target.getShortName());
                d.cancel();
            });
            user.answerBox(IDOK, {c.text, std::nullopt, MB_OK | MB_ICONWARNING});
            runCuInterfaces();
        });
    }
    // A pending target that can no longer be connected is explained, and
    // nothing is connected.
    expectStoreUnchanged([&] {
        user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
            pair(d, 0, target);
            parallel->lInterfaceType = INTTYPE_IOC;
            d.click(SELECTINTF_IDC_CHOOSE);
            EXPECT_TRUE(IsWindow(d.hwnd()));
            parallel->lInterfaceType = INTTYPE_PARALLEL;
            d.cancel();
        });
        user.answerBox(IDOK, box("KWB does not support connections between parallel interfaces and IOC interfaces."));
        runCuInterfaces();
    });
    EXPECT_EQ(units.units(), std::vector<std::string>{}) << "no unit started";
}

TEST_F(MultipleConnectTest, CancelInTheThirdCableDialogBacksEveryPairOutAndKeepsThePairs)
{
    expectStoreUnchanged([&] {
        user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
            pairAll(d);
            d.click(SELTARGETS_IDC_LABELED_CABLE);
            d.click(SELECTINTF_IDC_CHOOSE);
            EXPECT_TRUE(IsWindow(d.hwnd()));
            EXPECT_EQ(sourceRow(d, 2), cuText(2) + "  -  " + targets()[2].getShortName()) << "pairs kept";
            d.cancel();
        });
        user.answerDialog(CABLEEDIT_DIALOG, [](Dialog& d) { d.ok(); });
        user.answerDialog(CABLEEDIT_DIALOG, [](Dialog& d) { d.ok(); });
        user.answerDialog(CABLEEDIT_DIALOG, [](Dialog& d) { d.cancel(); });
        EXPECT_EQ(runCuInterfaces(), (std::pair<int32_t, uint8_t>{0, 1}));
    });
    EXPECT_TRUE(undo_menuIsEmpty()) << "no undo entry";
}

TEST_F(MultipleConnectTest, SwitchPortsToTamboChpidsAskTheirDynamicSwitch)
{
    const std::vector<tagHCHPID*> chpids = tamboChpids(2);
    units.mark();
    user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
        for (int s = 0; s < 2; ++s)
            pair(d, s, ConnectionInterface(chpids[static_cast<size_t>(s)]->lpPath));
        d.click(SELECTINTF_IDC_CHOOSE);
    });
    user.answerDialog(kDynamicSwitches, [&](Dialog& d) {
        EXPECT_EQ(d.caption(), "CHPID's Dynamic Switch Modification");
        EXPECT_EQ(d.text(1023), "Set the target switch SWCH_1A as dynamic switch for all CHPIDs:");
        EXPECT_EQ(d.text(3110), "--");
        EXPECT_EQ(d.text(3130), "");
        EXPECT_FALSE(d.enabled(3132)) << "two records";
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), 0);
        EXPECT_EQ(d.text(3130), "1A");
        EXPECT_EQ(d.text(3131), "1A");
        d.click(3105);
        EXPECT_EQ(d.text(3130), "") << "no dynamic switch before";
        d.setText(3130, "ZZ");
        d.ok();
        EXPECT_TRUE(IsWindow(d.hwnd())) << "refused";
        d.setText(3130, "1A");
        d.ok();
    });
    user.answerBox(IDOK, {"Uninterpretable, invalid, or illegal channel path ID.", std::nullopt, MB_OK | MB_ICONERROR});
    EXPECT_EQ(run(freePorts(2), CONNECT_MULTIPLE_SWITCH_PORTS).first, 1);
    EXPECT_EQ(chpids[0]->eDynamicSwIdPresent, static_cast<uint32_t>('Y'));
    EXPECT_EQ(chpids[0]->ulDynamicSwId, 0x1Au);
    EXPECT_EQ(chpids[1]->eDynamicSwIdPresent, static_cast<uint32_t>('N')) << "left without";
    EXPECT_EQ(units.units().size(), 2u) << "one unit";
    uow_backoutMenuUOW();
    EXPECT_EQ(chpids[0]->eDynamicSwIdPresent, static_cast<uint32_t>('N'));
}

TEST_F(MultipleConnectTest, TwentyChpidsArePagedSixteenAtATimeAndCancelBacksTheConnectOut)
{
    const std::vector<tagHCHPID*> chpids = tamboChpids(20);
    const std::vector<tagHEADER*> ports = freePorts(20);
    expectStoreUnchanged([&] {
        user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
            for (int s = 0; s < 20; ++s)
                pair(d, s, ConnectionInterface(chpids[static_cast<size_t>(s)]->lpPath));
            d.click(SELECTINTF_IDC_CHOOSE);
            EXPECT_TRUE(IsWindow(d.hwnd()));
            EXPECT_NE(sourceRow(d, 19).find("  -  "), std::string::npos) << "pairs kept";
            d.cancel();
        });
        user.answerDialog(kDynamicSwitches, [&](Dialog& d) {
            EXPECT_FALSE(d.text(3190).empty());
            EXPECT_TRUE(d.enabled(3145)) << "row 15";
            EXPECT_FALSE(d.enabled(3103));
            EXPECT_TRUE(d.enabled(3104));
            d.click(3104);
            EXPECT_FALSE(d.text(3193).empty()) << "record 19 in row 3";
            EXPECT_EQ(d.text(3194), "");
            for (int r = 4; r < 16; ++r)
                EXPECT_FALSE(d.enabled(3130 + r)) << r;
            EXPECT_FALSE(d.enabled(3104));
            d.click(3103);
            EXPECT_TRUE(d.enabled(3145));
            d.cancel();
        });
        EXPECT_EQ(run(ports, CONNECT_MULTIPLE_SWITCH_PORTS), (std::pair<int32_t, uint8_t>{0, 1}));
    });
}

// Takes any target, so that a higher instance of a spanned CHPID can be
// paired as a caller could.
class AnyTargetDialog : public SelectMultRegularTargetDialog {
public:
    bool isEligible(const ConnectionInterface&, int32_t, HWND) override { return true; }
};

TEST_F(MultipleConnectTest, ASpannedTargetIsConnectedThroughItsLowestChannelSubsystem)
{
    AnyTargetDialog any;
    user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
        pair(d, 0, spannedPath(2));
        d.click(SELECTINTF_IDC_CHOOSE);
    });
    EXPECT_EQ(runDialog(any, cuSources, CONNECT_MULTIPLE_CU_INTERFACES).first, 1);
    EXPECT_EQ(cuInterface(0).getLogicalConnection(), spannedPath(0)) << "CSS 0's instance, not CSS 3's";
    EXPECT_FALSE(spannedPath(2).isConnected());
    // The key the instance is found by: type 18, the processor, the CHPID
    // number and the channel subsystem, the numbers big-endian.
    RHKey key;
    RHKey_chpid(key, "P1", ConnectionFixture::kSpannedChpid, 0);
    EXPECT_EQ(RHKey_type(key), static_cast<uint32_t>(TYPE_HCHPID));
    const uint8_t fields[20] = {'P', '1', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(key.ab + 4, fields, sizeof fields), 0);
    EXPECT_EQ(HFind(key), reinterpret_cast<tagHOBJ*>(model.spanned[0]));
    uow_backoutMenuUOW();
}

TEST_F(MultipleConnectTest, AHostRefusalBacksEveryPairOutAndKeepsTheDialog)
{
    // Each source's switch-port update connects C1's control units to the
    // new socket's host port; the first and a later one refused.
    for (int skip : {0, 1}) {
        SCOPED_TRACE("refused after " + std::to_string(skip));
        host().server().clearLog();
        failNext(HRB_CONNECT, skip);
        expectStoreUnchanged([&] {
            user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
                pairAll(d);
                answerHostMessage();
                d.click(SELECTINTF_IDC_CHOOSE);
                EXPECT_TRUE(IsWindow(d.hwnd()));
                for (int s = 0; s < 3; ++s)
                    EXPECT_EQ(sourceRow(d, s), cuText(s) + "  -  " + targets()[static_cast<size_t>(s)].getShortName());
                d.cancel();
            });
            EXPECT_EQ(runCuInterfaces(), (std::pair<int32_t, uint8_t>{0, 1}));
        });
        EXPECT_TRUE(undo_menuIsEmpty());
        ASSERT_FALSE(host().server().requests().empty());
        EXPECT_EQ(host().server().requests().back().function, static_cast<uint32_t>(HRB_BACKOUT))
            << "the host's change backed out";
        const std::vector<uint32_t> functions = requestedFunctions();
        EXPECT_EQ(std::count(functions.begin(), functions.end(), HRB_CONNECT), skip + 1) << "no retry";
    }
}

TEST_F(MultipleConnectTest, AFailedChpidUpdateShowsTheDialogAgainWithTheFirstChpidSetBack)
{
    const std::vector<tagHCHPID*> chpids = tamboChpids(2, 0x2B);
    const std::vector<tagHEADER*> ports = freePorts(2);
    host().server().clearLog();
    failNext(HRB_UPDATE, 1);
    expectStoreUnchanged([&] {
        user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
            for (int s = 0; s < 2; ++s)
                pair(d, s, ConnectionInterface(chpids[static_cast<size_t>(s)]->lpPath));
            d.click(SELECTINTF_IDC_CHOOSE);
            EXPECT_TRUE(IsWindow(d.hwnd()));
            d.cancel();
        });
        user.answerDialog(kDynamicSwitches, [&](Dialog& d) {
            EXPECT_EQ(d.text(3110), "2B");
            EXPECT_EQ(d.text(3130), "2B");
            SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), 0);
            d.ok();
        });
        answerHostMessage();
        user.answerDialog(kDynamicSwitches, [&](Dialog& d) {
            EXPECT_EQ(chpids[0]->ulDynamicSwId, 0x2Bu) << "set back before its row is drawn";
            EXPECT_EQ(d.text(3110), "2B");
            EXPECT_EQ(d.text(3130), "1A") << "the user's choice kept";
            d.cancel();
        });
        EXPECT_EQ(run(ports, CONNECT_MULTIPLE_SWITCH_PORTS), (std::pair<int32_t, uint8_t>{0, 1}));
    });
    EXPECT_EQ(sent(HRB_UPDATE, HRB_CHPID), 3u) << "changed, refused, set back";
}

// The fault line: switch ports connected to two Tambo CHPIDs, their dynamic
// switch set to the ports' switch; each changing host request of that
// connect refused in turn shows the host's error and the question again,
// whose Cancel backs everything out, the host's change too.
TEST_F(MultipleConnectTest, EachRefusedHostRequestOfTheConnectBacksItWhollyOut)
{
    const std::vector<tagHCHPID*> chpids = tamboChpids(2, 0x2B);
    const std::vector<tagHEADER*> ports = freePorts(2);
    const auto script = [&](bool refused) {
        user.answerDialog(SELMULT_DIALOG, [&, refused](Dialog& d) {
            for (int s = 0; s < 2; ++s)
                pair(d, s, ConnectionInterface(chpids[static_cast<size_t>(s)]->lpPath));
            d.click(SELECTINTF_IDC_CHOOSE);
            if (refused) {
                EXPECT_TRUE(IsWindow(d.hwnd()));
                EXPECT_NE(sourceRow(d, 1).find("  -  "), std::string::npos) << "pairs kept";
                d.cancel();
            }
        });
        user.answerDialog(kDynamicSwitches, [](Dialog& d) {
            SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), 0);
            d.ok();
        });
        if (refused) {
            answerHostMessage();
            user.answerDialog(kDynamicSwitches, [](Dialog& d) { d.cancel(); });
        }
    };
    // What the connect asks of the host when nothing is refused.
    host().server().clearLog();
    script(false);
    ASSERT_EQ(run(ports, CONNECT_MULTIPLE_SWITCH_PORTS).first, 1);
    std::vector<uint32_t> changes;
    for (uint32_t function : requestedFunctions())
        if (function == HRB_UPDATE || function == HRB_CONNECT || function == HRB_DISCONNECT)
            changes.push_back(function);
    ASSERT_GE(changes.size(), 4u) << "two CHPID updates and the ports' connections";
    uow_backoutMenuUOW();
    dropUnits();

    failEachOf(changes, [&](size_t) {
        expectStoreUnchanged([&] {
            script(true);
            SelectMultRegularTargetDialog fresh;
            EXPECT_EQ(runDialog(fresh, ports, CONNECT_MULTIPLE_SWITCH_PORTS), (std::pair<int32_t, uint8_t>{0, 1}));
        });
        EXPECT_TRUE(undo_menuIsEmpty());
        ASSERT_FALSE(host().server().requests().empty());
        EXPECT_EQ(host().server().requests().back().function, static_cast<uint32_t>(HRB_BACKOUT));
        for (int s = 0; s < 2; ++s)
            EXPECT_FALSE(
                ConnectionInterface(reinterpret_cast<tagHPORT*>(ports[static_cast<size_t>(s)])->lpDirSoc).isConnected())
                << "never half connected";
    });
}

// Port 06 cabled to CSS 0's path of P1's spanned CHPID, which the host
// does not know on the port: it has no existing connection, and its own
// logical connection is a target. Connected again, its cable stays, and
// its host port gets the CHPID, in one unit.
TEST_F(MultipleConnectTest, APairAlreadyConnectedKeepsItsCableAndIsConnectedOnTheHostOnly)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    kwbtest::hangCableEnd(model.spanned[0]->lpPath, ConnectionFixture::dirPort(model.dir1A, 0x06));
    uow_end("");
    dropUnits();
    const ConnectionInterface port06 = socket(model.dir1A, 0x06);
    const tagCMINT* end = port06.getConnectionCmInt();
    const bool permanent = cmInt_isConnectionPermanent(end);
    host().server().clearLog();
    units.mark();
    user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
        EXPECT_EQ(sourceRow(d, 0), portText(0x06)) << "no existing connection";
        pair(d, 0, spannedPath(0));
        EXPECT_FALSE(d.enabled(SELTARGETS_IDC_PERMANENT)) << "its present connection chosen";
        d.click(SELECTINTF_IDC_CHOOSE);
    });
    EXPECT_EQ(runPorts(), (std::pair<int32_t, uint8_t>{1, 0}));
    EXPECT_EQ(port06.getLogicalConnection(), spannedPath(0));
    EXPECT_EQ(port06.getConnectionCmInt(), end) << "not disconnected, not reconnected";
    EXPECT_EQ(cmInt_isConnectionPermanent(end), permanent) << "its permanence as it was";
    const std::vector<uint32_t> functions = requestedFunctions();
    EXPECT_EQ(std::count(functions.begin(), functions.end(), HRB_DISCONNECT), 0);
    EXPECT_EQ(std::count(functions.begin(), functions.end(), HRB_CONNECT), 1) << "the port's CHPID on the host";
    EXPECT_EQ(ConnectionFixture::hostPort(model.dir1A, 0x06)->vlaHChpids != nullptr
                  ? vla_findObjIndex(ConnectionFixture::hostPort(model.dir1A, 0x06)->vlaHChpids,
                                     reinterpret_cast<intptr_t>(model.spanned[0]))
                  : -1,
              0);
    ASSERT_EQ(units.units().size(), 2u);
    EXPECT_EQ(units.units().front(), "start");
    uow_backoutMenuUOW();
    EXPECT_EQ(port06.getLogicalConnection(), spannedPath(0)) << "the cable was never the unit's";
}

// Each step after the physical connections that refuses or is cancelled
// backs every pair out, the pairs kept in the open dialog, no undo entry:
// port 07's permanent cable that cannot be broken (after 06 was connected),
// and the cable position in a daisy chain given up.
TEST_F(MultipleConnectTest, ARefusedOrCancelledStepAfterTheConnectionsBacksEveryPairOut)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    tagPATH* free = path_addToMachine(0x23, INTTYPE_SERIAL, HChpid_machine(model.spanned[0]));
    kwbtest::hangCableEnd(model.spanned[0]->lpPath, ConnectionFixture::dirPort(model.dir1A, 0x07));
    cmInt_setConnectionPermanent(socket(model.dir1A, 0x07).getConnectionCmInt(), true);
    uow_end("");
    dropUnits();
    expectStoreUnchanged([&] {
        user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
            pair(d, 0, socket(model.dir2B, 0x05));
            pair(d, 1, ConnectionInterface(free));
            d.click(SELECTINTF_IDC_CHOOSE);
            EXPECT_TRUE(IsWindow(d.hwnd()));
            EXPECT_EQ(sourceRow(d, 1), portText(0x07) + "  -  " + ConnectionInterface(free).getShortName())
                << "pairs kept";
            d.cancel();
        });
        user.answerBox(IDOK, box("The connection between " + socket(model.dir1A, 0x07).getShortName() + " and " +
                                 spannedPath(0).getShortName() +
                                 " cannot be broken because all of its links are marked as permanent. Use the "
                                 "Connection is Permanent option on the Assign Cable dialog to change the "
                                 "connection type."));
        EXPECT_EQ(runPorts(), (std::pair<int32_t, uint8_t>{0, 1}));
    });
    // The first interface, parallel, joins C1's fourth on a parallel path
    // of P1: where it goes in the daisy chain is given up.
    uow_startNull(__FILE_NAME__, __LINE__);
    tagPATH* parallel = path_addToMachine(0x22, INTTYPE_PARALLEL, HChpid_machine(model.spanned[0]));
    fourthCuInt->cm.lInterfaceType = INTTYPE_PARALLEL;
    reinterpret_cast<tagCUINT*>(cuSources[0])->cm.lInterfaceType = INTTYPE_PARALLEL;
    connectPhysically(ConnectionInterface(fourthCuInt), ConnectionInterface(parallel));
    uow_end("");
    dropUnits();
    expectStoreUnchanged([&] {
        user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
            pair(d, 0, ConnectionInterface(parallel));
            d.click(SELECTINTF_IDC_CHOOSE);
            EXPECT_TRUE(IsWindow(d.hwnd()));
            d.cancel();
        });
        user.answerDialog(CABLEPOS_DIALOG, [](Dialog& d) { d.cancel(); });
        EXPECT_EQ(runCuInterfaces(), (std::pair<int32_t, uint8_t>{0, 1}));
    });
    EXPECT_TRUE(undo_menuIsEmpty()) << "no undo entry";
}

// Standard from C1's first interface, whose segment holds control unit
// 1000 alone, to P2's Tambo CHPID 60 (dynamic switch 1A): the host refuses
// to give 1000 the CHPID, which restarts the connect, and the restart
// cannot take the dynamic switch off either. The connect ends backed out,
// with the dialog and its pair kept, and no unit left open; the refusal
// alone backs it out the same.
TEST_F(MultipleConnectTest, ARefusedControlUnitStepOrARestartFailureBacksTheConnectOut)
{
    const std::vector<tagHCHPID*> chpids = tamboChpids(1, 0x1A);
    const ConnectionInterface target(chpids[0]->lpPath);
    for (bool restartFails : {false, true}) {
        SCOPED_TRACE(restartFails ? "the restart fails too" : "the control unit's CHPID refused");
        expectStoreUnchanged([&] {
            user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
                pair(d, 0, target);
                host().server().clearLog();
                failNext(HRB_CONNECT);
                answerHostMessage();
                if (restartFails) {
                    failNext(HRB_UPDATE);
                    answerHostMessage();
                }
                d.click(SELECTINTF_IDC_STANDARD);
                EXPECT_TRUE(IsWindow(d.hwnd()));
                EXPECT_EQ(sourceRow(d, 0), cuText(0) + "  -  " + target.getShortName()) << "the pair kept";
                EXPECT_TRUE(undo_inProgressIsEmpty()) << "no unit left open";
                EXPECT_EQ(sent(HRB_UPDATE, HRB_CHPID), 1u) << "the restart's";
                d.cancel();
            });
            EXPECT_EQ(runCuInterfaces(), (std::pair<int32_t, uint8_t>{0, 1}));
        });
        EXPECT_TRUE(undo_menuIsEmpty());
        EXPECT_FALSE(hiHOMUpdateWasMade()) << "no host change left";
    }
}

TEST_F(MultipleConnectTest, ChpidsOfAnotherKindAskNoDynamicSwitch)
{
    // CSS 0's instance of P1's spanned CHPID 40 is of type 17.
    user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
        pair(d, 0, spannedPath(0));
        d.click(SELECTINTF_IDC_CHOOSE);
    });
    EXPECT_EQ(run(freePorts(1), CONNECT_MULTIPLE_SWITCH_PORTS).first, 1);
    EXPECT_EQ(socket(model.dir1A, 0x06).getLogicalConnection(), spannedPath(0));
    uow_backoutMenuUOW();
}

class MultipleConnectStandaloneTest : public MultipleConnectTest {
protected:
    MultipleConnectStandaloneTest() : MultipleConnectTest(DialogConfig::standalone) {}
    // In-house from the start: the lists it logs are all made after.
    void SetUp() override
    {
        setInHouse(1);
        MultipleConnectTest::SetUp();
    }
    void TearDown() override
    {
        setInHouse(0);
        MultipleConnectTest::TearDown();
    }
};

TEST_F(MultipleConnectStandaloneTest, InHouseTheHostUpdateMayBeSkipped)
{
    user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
        pairAll(d);
        d.click(SELECTINTF_IDC_CHOOSE);
    });
    user.answerBox(IDYES, box("Do you want to skip the UPKO update?"));
    EXPECT_EQ(runCuInterfaces(), (std::pair<int32_t, uint8_t>{1, 0}));
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(cuInterface(s).getLogicalConnection(), targets()[static_cast<size_t>(s)]) << s;
    uow_backoutMenuUOW();
}

} // namespace
} // namespace maintest
