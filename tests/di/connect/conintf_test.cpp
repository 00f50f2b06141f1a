/*
 * Checks how a connection is seen from one of its ends: what lies next, what lies at the far
 * logical end, and where an open chain can still be extended. An interface here is an object plus
 * a side index, and the side matters only for a patchport, whose two sides lead in opposite
 * directions. The tests put the objects together with fixture helpers or by writing the links
 * themselves, and then often ask the same questions from both ends. Links and orientation flags
 * therefore have to be consistent before the first question is asked.
 */
#include "di/conintf.h"

#include <gtest/gtest.h>

#include <ostream>

#include "chain_fixture.h"
#include "di/cabinet.h"
#include "di/dirsoc.h"
#include "objs/undo.h"
#include "support/assert_hook.h"

// Failures name the object's type and the side.
void PrintTo(const ConnectionInterface& i, std::ostream* out)
{
    *out << "interface(type " << i.getObjectType() << ", side " << i.getIndex() << ")";
}

namespace {

class ConnectionInterfaces : public kwbtest::ChainTest {
protected:
    static tagPHYSOBJ* phys(void* record) { return static_cast<tagPHYSOBJ*>(record); }
    // A patchport's side as an interface.
    static ConnectionInterface side(tagCONNECTOR* patchport, int s) { return {phys(patchport), s}; }
    // The side a patchport shows upwards and downwards: the back faces down
    // when SUB_IS_BACK is set.
    static int up(const tagCONNECTOR* p) { return (p->wOrientation & SUB_IS_BACK) ? 0 : 1; }
    // The sides are numbered 0 and 1, so subtracting gives the opposite one: with SUB_IS_BACK set,
    // up is 0 and down is 1.
    static int down(const tagCONNECTOR* p) { return 1 - up(p); }

    // path -> A -> B, nothing below B.
    void openChain()
    {
        p = path();
        // The chain is built from the bottom, because the upper patchport is given its lower
        // neighbour when it is created.
        b = connectorBetween(CONNECTOR_PATCHPORT, nullptr, nullptr);
        a = connectorBetween(CONNECTOR_PATCHPORT, nullptr, b);
        addHead(p, a);
    }

    // These stay null until openChain() has run, so a test must call it before using them.
    tagPATH* p = nullptr;
    tagCONNECTOR* a = nullptr;
    tagCONNECTOR* b = nullptr;
};

TEST_F(ConnectionInterfaces, AnEmptyInterfaceIsNothingAndLeadsNowhere)
{
    const ConnectionInterface empty;
    EXPECT_EQ(empty.getObjectType(), 0);
    EXPECT_EQ(empty.getInterfaceType(), 0);
    EXPECT_EQ(empty.getName(), "");
    EXPECT_EQ(empty.getShortName(), "");
    EXPECT_EQ(empty.getSpanName(), "");
    EXPECT_FALSE(empty.isConnected());
    EXPECT_TRUE(empty.getTargetInterface().isNull());
    EXPECT_EQ(empty.getConnectionCable(), nullptr);
    EXPECT_FALSE(empty.isLogSuper());
    EXPECT_FALSE(empty.isLogSub());
}

TEST_F(ConnectionInterfaces, EqualityLooksAtTheSideOnlyForAPatchport)
{
    tagCUINT* cu = cuInt();
    tagCONNECTOR* pp = connector_saveNew(CONNECTOR_PATCHPORT);
    EXPECT_EQ(ConnectionInterface(), ConnectionInterface());
    // The index is ignored for a CU interface, so sides 0 and 1 compare equal here, while the same
    // two indices on a patchport compare unequal below.
    EXPECT_EQ(ConnectionInterface(phys(cu), 0), ConnectionInterface(phys(cu), 1));
    EXPECT_EQ(ConnectionInterface(cu), ConnectionInterface(phys(cu), 1));
    EXPECT_NE(side(pp, 0), side(pp, 1));
    EXPECT_EQ(side(pp, 0).getOtherSideOfPatchport(), side(pp, 1));
    EXPECT_TRUE(ConnectionInterface(cu).getOtherSideOfPatchport().isNull());
    EXPECT_EQ(ConnectionInterface(cu).getIndex(), 0) << "set by every constructor";
    EXPECT_EQ(ConnectionInterface(phys(cu)).getIndex(), 0);
}

TEST_F(ConnectionInterfaces, APathWithoutChainHeadIsItsOwnTarget)
{
    tagPATH* lone = path();
    const ConnectionInterface i(lone);
    EXPECT_TRUE(i.getConnectedInterface().isNull());
    EXPECT_FALSE(i.isConnected());
    EXPECT_EQ(i.getTargetInterface(), i);
    EXPECT_TRUE(i.isLogSuper());
    EXPECT_EQ(i.getInterfaceType(), INTTYPE_SERIAL);
    EXPECT_EQ(i.getConnectedPhysObj(), nullptr);
}

TEST_F(ConnectionInterfaces, AConverterIsPassedButIsTheConnectedObject)
{
    tagPATH* lone = path(0x11, INTTYPE_PARALLEL);
    tagCONNECTOR* pp = connectorBetween(CONNECTOR_PATCHPORT, nullptr, nullptr);
    // The converter lies between path and patchport, so the next interface (the patchport) and the
    // next physical object (the converter) are different answers.
    tagCONNECTOR* converter = connectorBetween(CONNECTOR_PARALLEL_TO_SERIAL, nullptr, pp);
    addHead(lone, converter);
    const ConnectionInterface i(lone);
    EXPECT_EQ(i.getConnectedInterface(), side(pp, up(pp)));
    EXPECT_EQ(i.getConnectedPhysObj(), phys(converter));
    tagCONNECTOR* found = nullptr;
    EXPECT_EQ(i.hasConnectedConverter(&found), 1);
    EXPECT_EQ(found, converter);
    // The out parameter still holds the converter from the call before, so this also shows that an
    // unsuccessful query sets it to null.
    EXPECT_EQ(i.hasConnectedPPorGBP(&found), 0);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(side(pp, up(pp)).getConnectedInterface(), i) << "and upwards past it";
}

TEST_F(ConnectionInterfaces, AnOpenChainEndsAtTheFreeSideOfItsLastPatchport)
{
    openChain();
    const ConnectionInterface i(p);
    EXPECT_EQ(i.getConnectedInterface(), side(a, up(a)));
    // The destination is the last patchport, given by the side on which the walk arrives. The
    // target further down is the same patchport's free side, where the chain can be continued.
    EXPECT_EQ(i.getConnectedInterface().getDestinationInterface(), side(b, up(b)));
    EXPECT_TRUE(i.getLogicalConnection().isNull());
    EXPECT_FALSE(i.hasLogicalConnection());
    EXPECT_EQ(i.getTargetInterface(), side(b, down(b)));
    tagCONNECTOR* found = nullptr;
    EXPECT_EQ(i.hasConnectedPPorGBP(&found), 1);
    EXPECT_EQ(found, a);
}

TEST_F(ConnectionInterfaces, ACompletedChainLeadsToItsEndFromEitherSide)
{
    openChain();
    tagCUINT* cu = cuInt();
    // Both directions are written, since the chain is walked down from the path and up from the CU
    // interface.
    b->lpLower = hdr(cu);
    cu->lpSuper = hdr(b);
    tagCABLE* cable = cabled(cu, "C1", CABLE_MM_JUMPER);
    const ConnectionInterface i(p);
    EXPECT_EQ(i.getLogicalConnection(), ConnectionInterface(cu));
    // A complete chain has no free side left, so there is nothing to extend and the target is
    // null.
    EXPECT_TRUE(i.getTargetInterface().isNull());
    const ConnectionInterface end(cu);
    EXPECT_EQ(end.getConnectedInterface(), side(b, down(b)));
    EXPECT_EQ(end.getLogicalConnection(), i);
    EXPECT_EQ(end.getConnectionCable(), cable);
    EXPECT_FALSE(end.isPermanentlyConnected());
    cmInt_setConnectionPermanent(cu, true);
    EXPECT_TRUE(end.isPermanentlyConnected());
    EXPECT_EQ(end.getOwnCmInt(), &cu->cm);
    EXPECT_TRUE(end.isLogSub());
    EXPECT_FALSE(i.isChannelToChannel());
}

TEST_F(ConnectionInterfaces, APatchportOfACabinetIsHeldByTheCabinet)
{
    tagCABINET* cabinet = cabinet_create("X", "", "", "", 1);
    cabinet_addPanel(cabinet, "A", 1, 2, CABINET_BUILTIN_FORMATS[0], "", true);
    tagCONNECTOR* pp = cabinet_getPatchport(cabinet, 1);
    EXPECT_EQ(side(pp, 0).getContainerObject(), phys(cabinet));
    EXPECT_EQ(side(pp, 1).getContainerObject(), phys(cabinet));
    EXPECT_EQ(side(connector_saveNew(CONNECTOR_PATCHPORT), 0).getContainerObject(), nullptr) << "in no panel";
    EXPECT_EQ(side(pp, 0).getInterfaceType(), INTTYPE_SERIAL);
    EXPECT_FALSE(side(pp, 0).isConnected());
}

TEST_F(ConnectionInterfaces, ReversingAPatchportSwapsTheSideThatIsFollowed)
{
    openChain();
    const ConnectionInterface i(p);
    const ConnectionInterface before = i.getConnectedInterface();
    // Only the orientation flags flip and the links stay. The same neighbours are therefore
    // reached through the opposite sides: if the path met side 0 before, it now meets side 1.
    a->wOrientation = static_cast<uint16_t>(a->wOrientation ^ CONNECTOR_ORIENTATION);
    const ConnectionInterface after = i.getConnectedInterface();
    EXPECT_EQ(after.getObject(), before.getObject());
    EXPECT_EQ(after, before.getOtherSideOfPatchport());
    EXPECT_EQ(after.getConnectedInterface(), i);
    EXPECT_EQ(before.getConnectedInterface(), side(b, up(b))) << "the side that faced up now faces down";
}

TEST_F(ConnectionInterfaces, ALinkageControllerLeadsOnAboveTheOtherSegmentsInterface)
{
    tagCONTROLLER* linkage = twoSegments(true);
    tagPATH* first = path(0x20);
    tagPATH* second = path(0x21);
    // The two interfaces of one controller hang below different paths. With linkage, the walk
    // enters at one segment and goes up again from the other, so each path sees the other path.
    // Without it, the walk ends at the interface itself.
    addHead(first, cuIntOf(linkage, 0));
    addHead(second, cuIntOf(linkage, 1));
    EXPECT_EQ(ConnectionInterface(first).getConnectedInterface(), ConnectionInterface(second));
    EXPECT_EQ(ConnectionInterface(second).getConnectedInterface(), ConnectionInterface(first));

    tagCONTROLLER* plain = twoSegments(false);
    tagPATH* third = path(0x22);
    addHead(third, cuIntOf(plain, 1));
    EXPECT_EQ(ConnectionInterface(third).getConnectedInterface(), ConnectionInterface(cuIntOf(plain, 1)));
}

TEST_F(ConnectionInterfaces, ACycleOfPatchportsIsAnInternalFailureNotAnEndlessWalk)
{
    tagCONNECTOR* x = connectorBetween(CONNECTOR_PATCHPORT, nullptr, nullptr);
    // Both links of each patchport lead to the other one, so the walk would never meet an end and
    // has to be stopped by the code under test.
    tagCONNECTOR* y = connectorBetween(CONNECTOR_PATCHPORT, x, x);
    x->lpLower = hdr(y);
    x->lpUpper = hdr(y);
    EXPECT_INTERNAL_FAILURE(side(x, up(x)).getDestinationInterface());
}

TEST_F(ConnectionInterfaces, WrongObjectsAndSidesAreInternalFailures)
{
    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    tagCONNECTOR* pp = connector_saveNew(CONNECTOR_PATCHPORT);
    EXPECT_INTERNAL_FAILURE(ConnectionInterface(phys(converter)));
    // A converter is refused even when a side is given, and a patchport has only the sides 0 and
    // 1, so 2 is out of range.
    EXPECT_INTERNAL_FAILURE(side(converter, 0).getConnectedInterface());
    EXPECT_INTERNAL_FAILURE(side(pp, 2).getConnectedInterface());
}

TEST_F(ConnectionInterfaces, ADirectorSocketStandsForItsPlug)
{
    tagDIR* dir = dir_saveNew();
    tagDIRSOC* linked = dirSoc_create(0, dir);
    dirSoc_setGender(linked, TYPE_DIRLINK);
    auto* link = reinterpret_cast<tagDIRLINK*>(linked->lpDirPL);
    tagCUINT* cu = cuInt();
    // The list entry and the upper link are set separately, because the test goes down from the
    // socket as well as up from the CU interface.
    dirLink_addSub(link, cu, 0);
    setUpper(cu, link);
    const ConnectionInterface source(phys(link));
    EXPECT_EQ(source, ConnectionInterface(linked)) << "a plug gives its socket";
    EXPECT_TRUE(source.isLogSuper());
    EXPECT_EQ(source.getConnectionObject(), phys(link));
    EXPECT_EQ(source.getContainerObject(), phys(dir));
    EXPECT_EQ(source.getConnectedInterface(), ConnectionInterface(cu));
    EXPECT_EQ(source.getConnectedPhysObj(), phys(cu));
    EXPECT_EQ(ConnectionInterface(cu).getConnectedInterface(), source);

    tagDIRSOC* ported = dirSoc_create(0, dir);
    // A new socket has a port as its plug. The rest of the test relies on this, because it sets no
    // gender for this socket.
    ASSERT_EQ(ported->lpDirPL->type, TYPE_DIRPORT);
    tagPATH* channel = path(0x30);
    addHead(channel, ported->lpDirPL);
    const ConnectionInterface end(ported);
    EXPECT_FALSE(end.isLogSuper());
    EXPECT_TRUE(end.isLogSub());
    EXPECT_EQ(end.getConnectedInterface(), ConnectionInterface(channel));
    EXPECT_EQ(end.getOwnCmInt(), reinterpret_cast<tagCMINT*>(ported->lpDirPL));
    EXPECT_EQ(ConnectionInterface(channel).getLogicalConnection(), end);
}

TEST_F(ConnectionInterfaces, ACrossbarLinkLeadsToThePortBelowIt)
{
    auto* link = reinterpret_cast<tagLINK*>(undo_saveNew(TYPE_LINK));
    auto* port = reinterpret_cast<tagPORT*>(undo_saveNew(TYPE_PORT));
    addHead(link, port);
    const ConnectionInterface source(link), end(port);
    EXPECT_EQ(source.getInterfaceType(), INTTYPE_PARALLEL);
    EXPECT_EQ(end.getInterfaceType(), INTTYPE_PARALLEL);
    EXPECT_TRUE(source.isLogSuper());
    EXPECT_FALSE(end.isLogSuper());
    EXPECT_EQ(source.getConnectedInterface(), end);
    EXPECT_EQ(end.getConnectedInterface(), source);
    // The record of a connection is that of its lower partner, so even when asked from the link
    // the answer is the port's own.
    EXPECT_EQ(source.getConnectionCmInt(), &port->cm);
    EXPECT_EQ(end.getOwnCmInt(), &port->cm);
}

} // namespace
