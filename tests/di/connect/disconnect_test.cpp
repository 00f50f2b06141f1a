/*
 * Exercises cutting connections, from a single physical cut up to a complete disconnection that
 * also updates the host. The first tests build chains by hand or through connect() and check where
 * a chain may be cut and what stays joined. The converter tests watch the member lists of the
 * serial links while a patchport goes in and out of a chain. The last fixture puts a scripted fake
 * host behind the model, so that the order of host calls and the effect of a refusal can be
 * checked.
 */
#include <gtest/gtest.h>

#include "connect_fixture.h"
#include "di/bind.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/cuint.h"
#include "di/find.h"
#include "di/join2.h"
#include "di/panel.h"
#include "di/physobj.h"
#include "di/route.h"
#include "di/tambolink.h"
#include "di_fixture.h"
#include "hi/hilink.h"
#include "objs/comp.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "support/fake_host.h"
#include "support/scripted_user.h"

namespace {

// Adds a ready-made two-patchport chain and a short way to ask where a record's connection can be
// cut.
class Disconnection : public kwbtest::ConnectFixture {
protected:
    // cu - pp0 - pp1 - p, each patchport's back facing up.
    void throughTwoPatchports(tagCUINT* cu, tagPATH* p)
    {
        // The chain is built from the path downwards, so the logical connection between cu and p
        // is complete only with the last call.
        connectObjs(back(1), ci(p));
        connectObjs(back(0), front(1));
        connectObjs(ci(cu), front(0));
    }
    static std::vector<ConnectionInterface> positions(const void* record) { return getDisconnectPositions(ci(record)); }
};

TEST_F(Disconnection, AnInterfaceWithoutALogicalConnectionChangesNothing)
{
    tagPATH* p = path();
    // The path has a patchport but no CU interface behind it, and the other interface has nothing
    // at all. This call cuts only complete connections; the partial chain is released through
    // physObj_disconnectPhysically, tested further down.
    connectObjs(back(0), ci(p));
    tagCUINT* loose = cuIntOfType(INTTYPE_SERIAL);
    StoreNote* note = comp_noteStore();
    disconnectPhysically(ci(p));
    disconnectPhysically(ci(loose));
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
}

TEST_F(Disconnection, ASerialChainCanBeCutAtEveryConnectionThatIsNotPermanent)
{
    tagCUINT* cu = cuIntOfType(INTTYPE_SERIAL);
    tagPATH* p = path();
    throughTwoPatchports(cu, p);
    // The positions run from the CU interface towards the path, one for each connection: the
    // interface itself, then the back of each patchport. Making pp0 permanent removes back(0) and
    // leaves the others available.
    EXPECT_EQ(positions(cu), (std::vector<ConnectionInterface>{ci(cu), back(0), back(1)}));
    cmInt_setConnectionPermanent(pp(0), true);
    EXPECT_EQ(positions(cu), (std::vector<ConnectionInterface>{ci(cu), back(1)}));

    // Cutting at the far side of the first patchport leaves pp0 below the
    // interface and pp1 on the path.
    disconnectPhysically(back(1));
    // By the pointers, the cut falls between pp1 and the path: pp1 loses its upper neighbour but
    // still has pp0 below it, while the path comes free.
    EXPECT_EQ(pp(1)->lpUpper, nullptr);
    EXPECT_EQ(pp(1)->lpLower, hdr(pp(0)));
    EXPECT_FALSE(ci(cu).hasLogicalConnection());
    EXPECT_FALSE(ci(p).isConnected());
}

TEST_F(Disconnection, ADaisyChainOrAConverterIsCutAtTheInterfaceItself)
{
    // One parallel path carries two daisy-chained parallel interfaces and a serial one that needs
    // a converter. Each of the three offers itself as the only place to cut.
    tagPATH* parallelPath = path(0x10, INTTYPE_PARALLEL);
    tagCUINT* first = cuIntOfType(INTTYPE_PARALLEL);
    tagCUINT* second = cuIntOfType(INTTYPE_PARALLEL);
    tagCUINT* serial = cuIntOfType(INTTYPE_SERIAL);
    connect(ci(first), ci(parallelPath));
    connect(ci(second), ci(parallelPath));
    connect(ci(serial), ci(parallelPath));
    for (tagCUINT* cu : {first, second, serial})
        EXPECT_EQ(positions(cu), std::vector<ConnectionInterface>{ci(cu)});
}

TEST_F(Disconnection, CuttingADirectorToDirectorConnectionDropsTheLinksWithoutARoute)
{
    tagDIRSOC* lower = socket(director(0x21), 0x05);
    tagDIRSOC* upper = socket(director(0x22), 0x06);
    connect(ci(lower), ci(upper));
    ASSERT_EQ(ci(lower).getLogicalConnection(), ci(upper));
    // The first segment's interface is cabled straight to the second's: its
    // link to a CU there keeps its route, the second's own link has none.
    tagCONTROLLER* controller = twoSegments(false);
    tagHCU* hostCu = host.cu(0x100);
    HCu_bindToCtrlUnit(hostCu,
                       ctrlunit_createInSegment(reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, 1))));
    // Setting lpSuper by hand gives the first interface its way into the second segment, where the
    // control unit was placed.
    cuIntOf(controller, 0)->lpSuper = hdr(cuIntOf(controller, 1));
    // This link is kept in a variable because it is the one expected to survive; the link created
    // after it is expected to go.
    tagCUINTCU* routed = cuIntCu_create(cuIntOf(controller, 0), hostCu->lpCtrlunit);
    cuIntCu_create(cuIntOf(controller, 1), hostCu->lpCtrlunit);
    // Neither CU link runs through the sockets being cut, so the loss of one of them shows that
    // the clean-up also looks at links elsewhere in the store.
    disconnectPhysically(ci(lower));
    EXPECT_EQ(op_recordsOf(TYPE_CUINTCU), std::vector<tagHEADER*>{hdr(routed)});
    EXPECT_EQ(plug(upper)->type, TYPE_DIRPORT);
    EXPECT_FALSE(ci(upper).isConnected()) << "the upper socket is unchained";
    EXPECT_FALSE(ci(lower).isConnected());
}

TEST_F(Disconnection, TheObjectEntryPointsCutEveryConnectionOfTheirInterface)
{
    tagPATH* parallelPath = path(0x10, INTTYPE_PARALLEL);
    tagCUINT* cus[3];
    for (tagCUINT*& cu : cus) {
        cu = cuIntOfType(INTTYPE_PARALLEL);
        connect(ci(cu), ci(parallelPath));
    }
    // One call on the shared path has to release all three interfaces, not just the nearest one in
    // the chain.
    physObj_disconnectPhysically(hdr(parallelPath));
    EXPECT_EQ(logcableSrc_getnSubCmInts(parallelPath), 0);
    for (tagCUINT* cu : cus)
        EXPECT_EQ(cu->lpSuper, nullptr);

    // A reconnection disconnects and leaves the interface free.
    tagCUINT* serial = cuIntOfType(INTTYPE_SERIAL);
    tagPATH* serialPath = path(0x11, INTTYPE_SERIAL);
    connect(ci(serial), ci(serialPath));
    physObj_reconnectPhysically(hdr(serial), hdr(serialPath));
    EXPECT_FALSE(ci(serial).isConnected());
    EXPECT_FALSE(ci(serialPath).isConnected());
    EXPECT_EQ(physObj_getConnectedObj(hdr(serialPath)), nullptr);
}

TEST_F(Disconnection, PhysicalDisconnectionOfAPartialChainReleasesThePatchports)
{
    tagPATH* p = path();
    connectObjs(back(0), ci(p));
    // The permanent mark takes a patchport out of the list of cut positions, but it does not hold
    // back this entry point: the path and pp0 both come free.
    cmInt_setConnectionPermanent(pp(0), true);
    physObj_disconnectPhysically(hdr(p));
    EXPECT_FALSE(ci(p).isConnected());
    EXPECT_EQ(pp(0)->lpUpper, nullptr);
}

// Serial links that a serial-to-parallel converter owns, with a patchport
// between the converter and the serial path.
class ConverterLinks : public Disconnection {
protected:
    // p - converter - cu, as the engine builds it; the converter.
    tagCONNECTOR* converted(tagPATH* p, tagCUINT* cu)
    {
        // Expects a serial path and a parallel interface. Only such a mismatch makes the engine
        // put a converter above cu, and the cast below relies on it.
        connect(ci(cu), ci(p));
        EXPECT_TRUE(physObj_isConverter(cu->lpSuper));
        return reinterpret_cast<tagCONNECTOR*>(cu->lpSuper);
    }
    // The serial links whose members hold the record.
    static int linksHolding(const void* record)
    {
        // Counts entries over all links, so a patchport that was joined to a new link without
        // leaving the old one gives 2 and not 1.
        int n = 0;
        for (tagHEADER* link : op_recordsOf(TYPE_TAMBOLINK))
            for (tagHEADER* member : elements<tagHEADER>(reinterpret_cast<tagTAMBOLINK*>(link)->vlaMembers))
                n += member == record ? 1 : 0;
        return n;
    }
    static bool everyMemberLive()
    {
        // A member whose type is 0 is taken as a freed record, so one such entry in a link is
        // enough to fail.
        for (tagHEADER* link : op_recordsOf(TYPE_TAMBOLINK))
            for (tagHEADER* member : elements<tagHEADER>(reinterpret_cast<tagTAMBOLINK*>(link)->vlaMembers))
                if (member->type == 0)
                    return false;
        return true;
    }
    // p - pp0 - converter - cu, the patchport put into the converter's
    // chain by the engine; the converter.
    tagCONNECTOR* convertedThroughPatchport(tagPATH* p)
    {
        tagCONNECTOR* converter = converted(p, cuIntOfType(INTTYPE_PARALLEL));
        EXPECT_NE(converter->cm.lpTamboLink, nullptr);
        // The engine call is used here instead of connectObjs because the patchport goes into a
        // connection that already exists. The checks after it confirm that pp0 now lies between
        // path and converter and is listed once.
        EXPECT_TRUE(doConnectPatchport(back(0), ci(p), false, nullptr, nullptr));
        EXPECT_EQ(converter->lpUpper, hdr(pp(0)));
        EXPECT_EQ(linksHolding(pp(0)), 1);
        EXPECT_EQ(patchport_getTamboLink(pp(0)), converter->cm.lpTamboLink);
        return converter;
    }
    // The patchport, out of the converter's chain, joined to a serial path
    // and a serial CU interface: a member of that link only.
    void reconnectElsewhere()
    {
        // The count must be 0 before the patchport is used again; otherwise the 1 expected at the
        // end could not tell a fresh membership from an old one.
        EXPECT_EQ(linksHolding(pp(0)), 0);
        tagPATH* other = path(0x31, INTTYPE_SERIAL);
        connectObjs(back(0), ci(other));
        tagCUINT* cu = cuIntOfType(INTTYPE_SERIAL);
        connect(ci(cu), ci(other));
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_EQ(cu->lpSuper, hdr(pp(0)));
        EXPECT_EQ(linksHolding(pp(0)), 1);
    }
};

TEST_F(ConverterLinks, TakingThePatchportOutLeavesTheConvertersLink)
{
    tagPATH* p = path(0x30, INTTYPE_SERIAL);
    tagCONNECTOR* converter = convertedThroughPatchport(p);
    // After the cut the converter must sit directly on the path again, so the serial connection
    // survives without the patchport.
    ASSERT_TRUE(disconnectPatchport(back(0), nullptr));
    EXPECT_EQ(converter->lpUpper, hdr(p));
    reconnectElsewhere();
}

TEST_F(ConverterLinks, ThePatchportOperationLeavesTheConvertersLinkToo)
{
    tagPATH* p = path(0x30, INTTYPE_SERIAL);
    tagCONNECTOR* converter = convertedThroughPatchport(p);
    // The same removal through the operation that takes the patchport itself. The remaining
    // members are compared as a list, so their order, path before converter, counts too.
    disconnect_patchport(pp(0));
    EXPECT_EQ(converter->lpUpper, hdr(p));
    EXPECT_EQ(elements<tagHEADER>(converter->cm.lpTamboLink->vlaMembers),
              (std::vector<tagHEADER*>{hdr(p), hdr(converter)}));
    reconnectElsewhere();
}

// The freed patchport left in the converter's link was what stopped the
// next save.
TEST_F(ConverterLinks, RemovingThePanelLeavesNoFreedMemberInTheConvertersLink)
{
    tagPATH* p = path(0x30, INTTYPE_SERIAL);
    tagCONNECTOR* converter = convertedThroughPatchport(p);
    // The panel takes its patchports with it, so the checks that follow look at the converter and
    // its link and no longer at pp(0).
    panel_removeFromCabinet(reinterpret_cast<tagPANEL*>(vla_get(cab->vlaPanels, 0)));
    EXPECT_TRUE(everyMemberLive());
    EXPECT_EQ(converter->lpUpper, hdr(p)) << "the gap closed";
    EXPECT_EQ(elements<tagHEADER>(converter->cm.lpTamboLink->vlaMembers),
              (std::vector<tagHEADER*>{hdr(p), hdr(converter)}));
}

// The complete disconnection against the host.
class DisconnectCompletely : public Disconnection {
protected:
    // Installs the fake host before any host object of this fixture is made, then builds a CU and
    // CHPID that are linked in the host data and also joined by cable through the first segment's
    // interface.
    void SetUp() override
    {
        Disconnection::SetUp();
        scope_ = std::make_unique<kwbtest::FakeHostScope>(fake);
        // A CHPID whose CU-CHPID link to a host CU is defined through the
        // CU interface cabled to its path.
        p = chpidPath(0x40, 17);
        hostChpid = path_findHChpid(p);
        controller = twoSegments(false);
        cu = cuIntOf(controller, 0);
        hostCu = host.cu(0x100);
        // The host CU is placed in the first segment, the same one that cu belongs to, so the
        // cable made at the end serves the CU-CHPID link.
        HCu_bindToCtrlUnit(
            hostCu, ctrlunit_createInSegment(reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, 0))));
        hostLink = host.cuChpid(hostCu, hostChpid);
        connect(ci(cu), ci(p));
    }
    // A port of switch 1A that the host connects to the host CU although
    // nothing physical joins them.
    tagHPORT* strayPort()
    {
        tagHSWITCH* sw = host.hswitch(0x1A);
        // The switch needs a director before its port can be bound to one, so the steps run
        // switch, port, then the link to the host CU.
        HSwitch_joinToDir(sw, dir_saveNew());
        tagHPORT* hport = HPort_bindToDir(host.port(sw, 0x05), sw->lpDir)->lpHPort;
        EXPECT_EQ(HObjs_link(hostCu, hport), 0);
        return hport;
    }
    void TearDown() override
    {
        // The fake host is withdrawn before the model is torn down, so the base teardown runs
        // without it.
        scope_.reset();
        Disconnection::TearDown();
    }

    kwbtest::FakeHost fake;
    tagPATH* p = nullptr;
    tagHCHPID* hostChpid = nullptr;
    tagCONTROLLER* controller = nullptr;
    tagCUINT* cu = nullptr;
    tagHCU* hostCu = nullptr;
    tagHCUCHPID* hostLink = nullptr;

private:
    // Declared after fake, so it is also destroyed before the object it was given.
    std::unique_ptr<kwbtest::FakeHostScope> scope_;
};

TEST_F(DisconnectCompletely, TheHostLinksGoFirstThenTheCableThenTheSwitchPorts)
{
    kwbtest::linkPortsInModel(fake);
    tagHPORT* hport = strayPort();
    // Clearing the log drops calls made while setting up, so that the exact comparison below sees
    // those of the disconnection only.
    fake.clearLog();
    ASSERT_TRUE(disconnectCompletely(ci(cu), window()));
    // The log fixes the order of the two host calls, CHPID links before switch port. The cable is
    // cut in the model and leaves no entry here.
    EXPECT_EQ(fake.log(),
              (std::vector<std::string>{"HCu_disconnectHChpidSet(0x100,1)", "HCu_disconnectHPort(0x100,1A.05)"}));
    EXPECT_EQ(vla_size(hport->vlaHCus), 0);
    EXPECT_FALSE(ci(cu).isConnected());
    EXPECT_EQ(vla_size(hostCu->vlaHCuChpids), 0);
}

TEST_F(DisconnectCompletely, AHostRefusalLeavesTheModelUntouched)
{
    // The refusal comes at the first host step, before the cable or the ports are touched, so the
    // store must equal the note and no port call may follow.
    fake.script("HCu_disconnectHChpidSet", 0, RH_RC_BAD_HOST_DATA);
    StoreNote* note = comp_noteStore();
    EXPECT_FALSE(disconnectCompletely(ci(cu), window()));
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_EQ(fake.calls("HCu_disconnectHPort"), 0);
    // A fresh note is taken for the second entry point, which is expected to meet the same
    // refusal.
    note = comp_noteStore();
    EXPECT_FALSE(physObj_disconnectCompletely(hdr(cu), window())) << "the entry point passes the refusal on";
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
}

TEST_F(DisconnectCompletely, AFailedSwitchPortUpdateIsAFailure)
{
    strayPort();
    // This failure comes at the last step, when the cable is already cut. Unlike the refusal
    // above, a false result here leaves a changed model behind.
    fake.script("HCu_disconnectHPort", 0, static_cast<int32_t>(0x80000035u));
    EXPECT_FALSE(disconnectCompletely(ci(cu), window()));
    EXPECT_FALSE(ci(cu).isConnected()) << "the caller backs out its unit";
}

TEST_F(DisconnectCompletely, InHouseStandaloneYesCutsOnlyThePhysicalConnection)
{
    // The controller stays connected by its other interface: no orphan list
    // grows in the scope.
    connect(ci(cuIntOf(controller, 1)), ci(path(0x41, INTTYPE_SERIAL)));
    fake.clearLog();
    {
        kwbtest::InHouseStandaloneScope inHouse;
        kwbtest::ScriptedUser user;
        // Answering yes limits the work to the physical side, so no host call is logged and the
        // CU-CHPID link is still there at the end.
        user.answerBox(IDYES, {fmt(7349), std::nullopt, MB_YESNO});
        EXPECT_TRUE(disconnectCompletely(ci(cu), window()));
    }
    EXPECT_TRUE(fake.log().empty());
    EXPECT_FALSE(ci(cu).isConnected());
    EXPECT_EQ(vla_size(hostCu->vlaHCuChpids), 1) << "the host definitions stay";
}

} // namespace
