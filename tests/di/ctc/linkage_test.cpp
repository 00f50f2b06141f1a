/*
 * Checks the direct coupling of two paths through a linkage controller, which gives each path a
 * control unit interface of its own. Connecting creates the controller and disconnecting from
 * either end deletes it. When patchports already hang on the first path, the chain is turned over
 * to lie below the second path and must come back on disconnect. Store notes prove that refusals,
 * and backing out a unit of work, leave no trace.
 */
#include <gtest/gtest.h>

#include "connect_fixture.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "di/subsystp.h"
#include "objs/comp.h"
#include "objs/op.h"

namespace {

class Linkage : public kwbtest::ConnectFixture {
protected:
    void SetUp() override
    {
        ConnectFixture::SetUp();
        subsystp_createDefault();
    }
    // Asks both entry points, since connectLinkage and canConnectPaths must refuse the same pairs.
    // The text starts empty, so a refusal without a message fails the comparison in the caller.
    static std::string linkageRefusal(tagPATH* p1, tagPATH* p2)
    {
        char text[RINGSTRING_SIZE] = "";
        EXPECT_FALSE(connectLinkage(ci(p1), ci(p2), false, nullptr, text));
        EXPECT_FALSE(canConnectPaths(p1, p2, nullptr));
        return text;
    }
    // path - pp0 - pp1, pp1's back open, pp0's cable permanent.
    tagCABLE* twoPatchportChain(tagPATH* p)
    {
        connectObjs(back(0), ci(p));
        connectObjs(front(1), front(0));
        // Returned to the caller because this is the cable that changes its owner when the chain
        // is turned over.
        tagCABLE* cable = cabled(pp(0), "C0", 1);
        cmInt_setConnectionPermanent(pp(0), true);
        cabled(pp(1), "C1", 1);
        return cable;
    }
};

TEST_F(Linkage, RefusalsChangeNothing)
{
    tagPATH* sctc = chpidPath(0x40, 3);
    tagPATH* connected = path(0x41, INTTYPE_SERIAL);
    connect(ci(cuIntOfType(INTTYPE_SERIAL)), ci(connected));
    tagPATH* plain = path(0x42, INTTYPE_SERIAL);
    tagPATH* parallel = path(0x43, INTTYPE_PARALLEL);
    // The expected text also labels the row. The connected path is named whichever side it is on,
    // as the third and fourth rows show.
    const struct {
        tagPATH* p1;
        tagPATH* p2;
        std::string text;
    } cases[] = {
        {plain, plain, ci(plain).getShortName() + " may not connect to itself."},
        {sctc, connected, fmt(7396, ci(connected).getShortName())},
        {plain, connected, fmt(7343, ci(connected).getShortName())},
        {connected, plain, fmt(7343, ci(connected).getShortName())},
        {plain, parallel, fmt(7348)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new note is taken for each row, so a change is pinned to the refusal that caused it.
        StoreNote* note = comp_noteStore();
        EXPECT_EQ(linkageRefusal(c.p1, c.p2), c.text);
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    }
}

TEST_F(Linkage, TwoSerialPathsShareOneLinkageControllerOneInterfaceBelowEach)
{
    tagPATH* p1 = path(0x10, INTTYPE_SERIAL);
    tagPATH* p2 = path(0x11, INTTYPE_SERIAL);
    ASSERT_TRUE(canConnectPaths(p1, p2, nullptr));
    connectPaths(p1, p2);
    tagCONTROLLER* controller = path_getLinkageController(p1);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(path_getLinkageController(p2), controller);
    EXPECT_TRUE(controller->wFlags & CONTROLLER_LINKAGE);
    EXPECT_EQ(controller->wClass, 128);
    tagCUINT* first = cuIntOf(controller, 0);
    tagCUINT* second = cuIntOf(controller, 1);
    // The interfaces lie crosswise: the one found for p1 is the controller's first, yet it hangs
    // below p2, while the second hangs below p1.
    EXPECT_EQ(getLinkageCuInt(p1), first);
    EXPECT_EQ(second->lpSuper, hdr(p1));
    EXPECT_EQ(first->lpSuper, hdr(p2));
    EXPECT_NE(first->cm.lpTamboLink, nullptr);
    EXPECT_EQ(ci(p1).getLogicalConnection(), ci(p2));
    EXPECT_TRUE(ci(p2).isChannelToChannel());
}

TEST_F(Linkage, DisconnectingFromEitherPathDeletesTheController)
{
    for (bool fromFirst : {true, false}) {
        SCOPED_TRACE(fromFirst);
        tagPATH* p1 = path(0x10, INTTYPE_SERIAL);
        tagPATH* p2 = path(0x11, INTTYPE_SERIAL);
        // Counted anew in each round, so that only the controller made by this connect matters.
        const int32_t controllers = op_countObjs(TYPE_CONTROLLER);
        connectPaths(p1, p2);
        disconnectPhysically(ci(fromFirst ? p1 : p2));
        EXPECT_EQ(op_countObjs(TYPE_CONTROLLER), controllers);
        EXPECT_FALSE(ci(p1).isConnected());
        EXPECT_FALSE(ci(p2).isConnected());
    }
}

TEST_F(Linkage, APatchportChainIsTurnedOverBelowTheFirstInterfaceAndComesBack)
{
    tagPATH* p1 = path(0x10, INTTYPE_SERIAL);
    tagPATH* p2 = path(0x11, INTTYPE_SERIAL);
    tagCABLE* cable = twoPatchportChain(p1);
    connectPaths(p1, p2);
    tagCUINT* first = getLinkageCuInt(p1);
    ASSERT_NE(first, nullptr);
    // Before the connect the order is p1, pp0, pp1. Afterwards it runs from p2 through pp1 and pp0
    // to the first interface, so the end that was open now meets p2.
    EXPECT_EQ(pp(1)->lpUpper, hdr(p2));
    EXPECT_EQ(pp(0)->lpUpper, hdr(pp(1)));
    EXPECT_EQ(first->lpSuper, hdr(pp(0)));
    EXPECT_EQ(first->cm.lpCable, cable) << "the path's cable now ends at the interface";
    EXPECT_TRUE(cmInt_isConnectionPermanent(first));
    EXPECT_EQ(ci(p2).getLogicalConnection(), ci(p1));

    const int32_t controllers = op_countObjs(TYPE_CONTROLLER);
    // Disconnecting at p2, the path that did not own the chain, must still give the patchports,
    // their cable and its permanent flag back to p1.
    disconnectPhysically(ci(p2));
    EXPECT_EQ(op_countObjs(TYPE_CONTROLLER), controllers - 1);
    EXPECT_FALSE(ci(p2).isConnected());
    EXPECT_EQ(pp(0)->lpUpper, hdr(p1)) << "the first path has its chain back";
    EXPECT_EQ(pp(1)->lpUpper, hdr(pp(0)));
    EXPECT_EQ(pp(1)->lpLower, nullptr);
    EXPECT_EQ(pp(0)->cm.lpCable, cable);
    EXPECT_TRUE(cmInt_isConnectionPermanent(pp(0)));
}

TEST_F(Linkage, BackingOutTheUnitRestoresTheStore)
{
    tagPATH* p1 = path(0x10, INTTYPE_SERIAL);
    tagPATH* p2 = path(0x11, INTTYPE_SERIAL);
    twoPatchportChain(p1);
    // The model stays; the link gets a unit of its own.
    dropUnits();
    // The note is taken before the unit opens, and both the connect and the disconnect fall inside
    // it. Backing out must therefore undo the two together and land exactly on the noted state.
    StoreNote* note = comp_noteStore();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    connectPaths(p1, p2);
    disconnectPhysically(ci(p1));
    undo_redoInProgressPrivate();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
}

} // namespace
