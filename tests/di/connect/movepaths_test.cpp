/*
 * Checks that everything hanging on one CHPID's path can be moved to another path: the
 * connections, their cables, their permanence and the link to the host port. diReconnectPath and
 * main_reconnectPathForDI both return 1 for a completed move and 0 when a path has no CHPID. The
 * tests build the old connection, move it and then look from the new path, the patchports and the
 * CU interface to see that all of them agree.
 */
#include <gtest/gtest.h>

#include "connect_fixture.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/find.h"
#include "di/movepaths.h"
#include "hi/hilink.h"
#include "objs/comp.h"
#include "objs/vla.h"

namespace {

class MovePaths : public kwbtest::ConnectFixture {
protected:
    // cu - pp0 - pp1 - from, each patchport's back facing up.
    void serialChain()
    {
        from = chpidPath(0x10, 17);
        to = chpidPath(0x20, 17);
        cu = cuIntOfType(INTTYPE_SERIAL);
        // Built from the path downward. The links are path to pp1, pp1 to pp0 and pp0 to the CU
        // interface, and cables[0] to cables[2] follow the same order.
        connectObjs(back(1), ci(from));
        connectObjs(back(0), front(1));
        connectObjs(ci(cu), front(0));
        ASSERT_TRUE(ci(from).getLogicalConnection() == ci(cu));
        cables[0] = cabled(ci(from).getConnectionCmInt(), "C0", CABLE_MM_JUMPER);
        cables[1] = cabled(back(0).getConnectionCmInt(), "C1", CABLE_MM_JUMPER);
        // An empty label on purpose: the move has to keep a cable that could not be found again by
        // its label.
        cables[2] = cabled(ci(cu).getConnectionCmInt(), "", CABLE_MM_JUMPER);
        // Only the link between the patchports is permanent, so a move that loses the flag or
        // spreads it to the path's own link is noticed.
        setConnectionPermanent(back(0), true);
    }
    // The first three places of the daisy chain in order, enough for the three interfaces used
    // here.
    static std::vector<tagHEADER*> heads(const tagPATH* p) { return {p->lpSubs[0], p->lpSubs[1], p->lpSubs[2]}; }

    tagPATH* from = nullptr;
    tagPATH* to = nullptr;
    tagCUINT* cu = nullptr;
    tagCABLE* cables[3] = {};
};

TEST_F(MovePaths, ASerialChainMovesWithItsCablesPermanenceAndHostPortLink)
{
    serialChain();
    tagHPORT* port = host.port(host.hswitch(0x61), 0x05);
    tagHCHPID* hA = path_findHChpid(from);
    tagHCHPID* hB = path_findHChpid(to);
    // The old CHPID has to hold a port link, otherwise there would be nothing to hand over.
    ASSERT_EQ(HObjs_link(hA, port), 0);

    ASSERT_EQ(diReconnectPath(nullptr, from, to), 1);
    EXPECT_FALSE(ci(from).isConnected());
    EXPECT_TRUE(ci(to).getLogicalConnection() == ci(cu));
    // The patchports stay with the CU interface: only the end at the path changes, from the old
    // path to the new one.
    EXPECT_TRUE(ci(to).getConnectedInterface() == back(1));
    EXPECT_TRUE(front(1).getConnectedInterface() == back(0));
    EXPECT_EQ(ci(to).getConnectionCable(), cables[0]);
    EXPECT_EQ(back(0).getConnectionCable(), cables[1]);
    EXPECT_EQ(ci(cu).getConnectionCable(), cables[2]) << "an unlabelled cable is kept too";
    EXPECT_FALSE(ci(to).isPermanentlyConnected());
    EXPECT_TRUE(back(0).isPermanentlyConnected());
    // The link is checked from both sides. The old CHPID must lose it, and the port must list the
    // new CHPID alone, not both.
    EXPECT_EQ(hA->lpHPort, nullptr);
    EXPECT_EQ(hB->lpHPort, port);
    ASSERT_EQ(vla_size(port->vlaHChpids), 1);
    EXPECT_EQ(reinterpret_cast<tagHCHPID*>(vla_get(port->vlaHChpids, 0)), hB);
}

TEST_F(MovePaths, ADaisyChainEndsWithTheFirstHeadThenTheOthersLastFirst)
{
    from = chpidPath(0x10, 17);
    to = chpidPath(0x20, 17);
    from->lInterfaceType = to->lInterfaceType = INTTYPE_PARALLEL;
    tagCUINT* cus[3];
    for (tagCUINT*& c : cus) {
        c = cuIntOfType(INTTYPE_PARALLEL);
        connect(ci(c), ci(from));
    }
    ASSERT_EQ(heads(from), (std::vector<tagHEADER*>{hdr(cus[0]), hdr(cus[1]), hdr(cus[2])}));
    // The cable sits on the middle interface, the one whose place changes.
    tagCABLE* cable = cabled(cus[1], "D1", CABLE_GRAY_FULL);

    ASSERT_EQ(diReconnectPath(nullptr, from, to), 1);
    EXPECT_EQ(from->lConnCount, 0);
    ASSERT_EQ(to->lConnCount, 3);
    // The order 0, 1, 2 becomes 0, 2, 1: the first head stays first and the others follow from the
    // last back. The cable stays with its interface, not with its position.
    EXPECT_EQ(heads(to), (std::vector<tagHEADER*>{hdr(cus[0]), hdr(cus[2]), hdr(cus[1])}));
    EXPECT_EQ(cus[1]->cm.lpCable, cable);
}

TEST_F(MovePaths, APathWithoutAChpidChangesNothing)
{
    serialChain();
    tagPATH* bare = path(0x30);
    StoreNote* note = comp_noteStore();
    // A path without a CHPID is refused as target and as source, and by both functions, with the
    // store untouched.
    EXPECT_EQ(diReconnectPath(nullptr, from, bare), 0);
    EXPECT_EQ(diReconnectPath(nullptr, bare, from), 0);
    EXPECT_EQ(main_reconnectPathForDI(nullptr, from, bare), 0);
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    // Moving a path to itself is no error: it answers 1.
    EXPECT_EQ(diReconnectPath(nullptr, from, from), 1);
}

TEST_F(MovePaths, TheUserInterfaceFormMovesTheConnectionAndTheLabelledCable)
{
    from = chpidPath(0x10, 17);
    to = chpidPath(0x20, 17);
    cu = cuIntOfType(INTTYPE_SERIAL);
    connect(ci(cu), ci(from));
    tagCABLE* cable = cabled(cu, "L1", CABLE_MM_JUMPER);
    ASSERT_EQ(main_reconnectPathForDI(nullptr, from, to), 1);
    EXPECT_TRUE(ci(to).getLogicalConnection() == ci(cu));
    EXPECT_EQ(cu->cm.lpCable, cable);
}

// The first instance of a span keeps its sibling's port link: the old
// CHPID is still the same channel in another channel subsystem.
TEST_F(MovePaths, TheFirstInstanceOfASpanLeavesTheOldChpidItsPortLink)
{
    tagHPROC* multi = host.proc("P2", true);
    host.cs(multi, 0);
    host.cs(multi, 1);
    machine(MACHINE_STYLE_CORVELL, {multi});
    // Only the instance in channel subsystem 0 is created, which makes the new path's CHPID the
    // first of its span.
    tagHCHPID* spanned = host.chpid(multi, 0x30, 0, 17, 4, 0xC0);
    tagPATH* spannedPath = PhysModelTest::path(spanned);
    from = chpidPath(0x10, 17);
    tagHCHPID* hA = path_findHChpid(from);
    tagHPORT* port = host.port(host.hswitch(0x61), 0x05);
    ASSERT_EQ(HObjs_link(hA, port), 0);
    cu = cuIntOfType(INTTYPE_SERIAL);
    connect(ci(cu), ci(from));

    ASSERT_EQ(main_reconnectPathForDI(nullptr, from, spannedPath), 1);
    EXPECT_EQ(spanned->lpHPort, port);
    EXPECT_EQ(hA->lpHPort, port);
    // Two CHPIDs now share the port, whereas a move between unspanned CHPIDs leaves one.
    EXPECT_EQ(vla_size(port->vlaHChpids), 2);
}

TEST_F(MovePaths, BackingOutTheUnitRestoresTheStore)
{
    serialChain();
    // Without this the chain built above could belong to the unit that is backed out, and the note
    // could not match.
    dropUnits();
    StoreNote* note = comp_noteStore();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    ASSERT_EQ(diReconnectPath(nullptr, from, to), 1);
    undo_redoInProgressPrivate();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
}

} // namespace
