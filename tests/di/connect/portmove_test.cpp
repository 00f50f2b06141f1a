// Moving director port connections: the host moves them first, then the
// link addresses of CU-interface links follow their moved exit ports and
// the physical connections move, all taken off before any is put back.
#include "di/portmove.h"

#include <gtest/gtest.h>

#include "di/conintf.h"
#include "di/connect.h"
#include "di/cuint.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/route.h"
#include "hswitch_fixture.h"
#include "objs/comp.h"
#include "support/scripted_user.h"

namespace {

// The top bit is set, so the value is negative as an int32_t, and the check on the shown codes
// casts it back to uint32_t before comparing.
constexpr int32_t kMoveRefused = static_cast<int32_t>(0x80000062u);

// Each test gets one director, 1A, with seven free ports. The tests move connections among these,
// and the host double is filled only once the director exists.
class PortMove : public kwbtest::SwitchModel {
protected:
    void SetUp() override
    {
        SwitchModel::SetUp();
        dir = director(0x1A, {0x04, 0x05, 0x11, 0x20, 0x21, 0x30, 0x40});
        host.fillHost(fake);
    }
    tagDIRSOC* at(int32_t port) const { return socketOf(dir, port); }
    static ConnectionInterface ci(tagDIRSOC* socket) { return ConnectionInterface(socket); }
    // The interface at the far end of the socket's connection.
    static tagPHYSOBJ* reached(tagDIRSOC* socket) { return ci(socket).getLogicalConnection().getObject(); }
    // Resolves each address to its socket before the move, so {4, 5}, {5, 4} names two different
    // sockets twice. All pairs go into one set and one call, because a swap could not be done pair
    // by pair: the first target is still in use.
    bool move(std::initializer_list<std::pair<int32_t, int32_t>> moves)
    {
        DirSocPairSet pairs;
        for (const auto& [from, to] : moves)
            pairs.add(at(from), at(to));
        return dir_movePortConnections(dir, pairs, TRUE, window());
    }
    // A CU-interface link from an interface of the target's second segment,
    // cabled to port 11, to the CU of its first segment.
    tagCUINTCU* remoteLink(int32_t linkAddress)
    {
        tagCUINT* source = targetInt(1);
        // Only the first call cables the interface. A later link from the same interface shares
        // port 11.
        if (cmInt_logSuper(source) == nullptr)
            hang(dirLink(dir, 0x11), source);
        tagCUINTCU* link = cuIntCu_create(source, cu->lpCtrlunit);
        link->lDLA = linkAddress;
        return link;
    }

    tagDIR* dir = nullptr;
};

TEST_F(PortMove, SwappedPortsEndExchangedOnTheHostAndInTheModel)
{
    nextChpid = 0x40;
    tagPATH* path = chpid(3)->lpPath;
    connectPhysically(ci(at(0x04)), ConnectionInterface(path));
    connectPhysically(ConnectionInterface(targetInt()), ci(at(0x05)));
    ASSERT_EQ(reached(at(0x04)), reinterpret_cast<tagPHYSOBJ*>(path));

    ASSERT_TRUE(move({{0x04, 0x05}, {0x05, 0x04}}));
    // Both pairs must reach the host in one call, so the list of recorded calls has a single
    // entry.
    EXPECT_EQ(calls({"HPortSet_moveConnections"}), std::vector<std::string>{"HPortSet_moveConnections(4,0x1)"});
    EXPECT_EQ(reached(at(0x05)), reinterpret_cast<tagPHYSOBJ*>(path));
    EXPECT_EQ(reached(at(0x04)), reinterpret_cast<tagPHYSOBJ*>(targetInt()));
    // The plugged object's type follows what hangs on the socket. Port 4 began below a path as a
    // DIRPORT and now has the CU interface below it, so it must be a DIRLINK; port 5 changes the
    // other way.
    EXPECT_EQ(at(0x04)->lpDirPL->type, TYPE_DIRLINK);
    EXPECT_EQ(at(0x05)->lpDirPL->type, TYPE_DIRPORT);
}

TEST_F(PortMove, ALinkAddressFollowsItsOnlyDynamicExitWhenThatPortMoves)
{
    linkToTarget(dir, 0x20);
    tagCUINTCU* link = remoteLink(0x20);
    ASSERT_TRUE(move({{0x20, 0x30}}));
    EXPECT_EQ(link->lDLA, 0x30);
    EXPECT_EQ(reached(at(0x30)), reinterpret_cast<tagPHYSOBJ*>(targetInt()));
    EXPECT_TRUE(cuIntCu_hasARoute(link)) << "the link runs through the new port";
}

TEST_F(PortMove, ALinkWhoseExitStaysKeepsItsAddress)
{
    // The link leaves by port 21, which does not move.
    linkToTarget(dir, 0x20);
    // A second interface of the same controller gives the CU another exit. With ports 20 and 21
    // both leading there, the link must follow only the port its own address names.
    tagCUINT* second = cuInt_addToCA(first<tagCA>(segment(target, 0)->vlaCAs), "B", 0, 2);
    hang(dirLink(dir, 0x21), second);
    tagCUINTCU* link = remoteLink(0x21);
    ASSERT_TRUE(cuIntCu_hasARoute(link));
    ASSERT_TRUE(move({{0x20, 0x30}}));
    EXPECT_EQ(link->lDLA, 0x21);
    EXPECT_TRUE(cuIntCu_hasARoute(link));
}

TEST_F(PortMove, AHostErrorIsShownOnceBeforeAnyModelChange)
{
    connectPhysically(ConnectionInterface(targetInt()), ci(at(0x05)));
    tagCUINTCU* link = remoteLink(0x05);
    fake.script("HPortSet_moveConnections", 1, kMoveRefused);
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK);
    // The note is taken after all the setup, so the comparison covers the refused move alone.
    StoreNote* note = comp_noteStore();
    EXPECT_FALSE(move({{0x05, 0x30}}));
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{static_cast<uint32_t>(kMoveRefused)});
    EXPECT_EQ(link->lDLA, 0x05);
}

TEST_F(PortMove, ATargetOfAnotherDirectorIsAnInternalFailure)
{
    tagDIR* other = director(0x1B, {0x04});
    DirSocPairSet pairs;
    pairs.add(at(0x04), socketOf(other, 0x04));
    EXPECT_INTERNAL_FAILURE(dir_movePortConnections(dir, pairs, FALSE, window()));
    // The set holds one pair, at index 0, so index 1 is already past its end.
    EXPECT_INTERNAL_FAILURE(pairs.getToDirSoc(1));
}

TEST_F(PortMove, AParallelTargetGetsItsCableBackAtItsNewConnection)
{
    tagCUINT* parallel = cuInt_addToCA(first<tagCA>(segment(target, 0)->vlaCAs), "P", 0, 1);
    connectPhysically(ConnectionInterface(parallel), ci(at(0x20)));
    ASSERT_EQ(reached(at(0x20)), reinterpret_cast<tagPHYSOBJ*>(parallel));
    auto* cable = record<tagCABLE>(TYPE_CABLE);
    parallel->cm.lpCable = cable;
    ASSERT_TRUE(move({{0x20, 0x30}}));
    EXPECT_EQ(reached(at(0x30)), reinterpret_cast<tagPHYSOBJ*>(parallel));
    // Asks the interface which record carries its connection now, since the cable has to be found
    // on that record after the move.
    tagCMINT* carrier = ConnectionInterface(parallel).getConnectionCmInt();
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->lpCable, cable);
}

} // namespace
