/*
 * Builds small cable chains by hand and checks the walks over them: up to the logical upper end,
 * down to the lower one, and along a daisy chain from one end to the next. The helpers
 * connectorBetween and addHead link a record in both directions, so a chain can be walked from
 * either side. Results are compared as record headers through hdr, because the same call may
 * answer a path, a connector or a cable end. Later tests cover the head list of a path, drawing
 * positions and marks kept on the cable ends.
 */
#include "di/cmint.h"

#include <gtest/gtest.h>

#include "chain_fixture.h"
#include "di/diview.h"

namespace {

class CableChains : public kwbtest::ChainTest {};

TEST_F(CableChains, ADaisyChainOnAPathHasThePathAboveEveryEnd)
{
    tagPATH* p = path(0x10, INTTYPE_PARALLEL);
    tagCUINT* first = cuInt(INTTYPE_PARALLEL);
    tagCUINT* second = cuInt(INTTYPE_PARALLEL);
    // addHead appends at the current head count, so the order of these two calls is the order on
    // the cable: first gets index 0 and second index 1.
    addHead(p, first);
    addHead(p, second);

    EXPECT_EQ(cmInt_logSuper(first), hdr(p));
    EXPECT_EQ(cmInt_logSuper(second), hdr(p));
    EXPECT_TRUE(cmInt_firstOnCable(first));
    EXPECT_FALSE(cmInt_firstOnCable(second));
    EXPECT_EQ(cmInt_nextCmIntOnCable(first), hdr(second));
    EXPECT_EQ(cmInt_nextCmIntOnCable(second), nullptr);
    EXPECT_EQ(cmInt_prevCmIntOnCable(second, 1), hdr(first));
    EXPECT_EQ(cmInt_prevCmIntOnCable(first, 1), nullptr);
    EXPECT_TRUE(cmInt_isDaisyChained(first));
    EXPECT_FALSE(cmInt_isDaisyChained(cuInt())) << "nothing above";
}

TEST_F(CableChains, LinkagePartnersAreEachOthersUpperEnd)
{
    // Through one patchport: the upper interface points into the chain and
    // the chain's top points back at it.
    tagCUINT* upper = cuInt();
    tagCUINT* lower = cuInt();
    tagCONNECTOR* patchport = connectorBetween(CONNECTOR_PATCHPORT, upper, lower);
    // connectorBetween sets the upper pointer of the lower end alone. The upper end needs its own
    // pointer into the chain, or the partner could be found from below but not from above.
    upper->lpSuper = hdr(patchport);
    EXPECT_EQ(cmInt_logSuper(lower), hdr(upper));
    EXPECT_EQ(cmInt_logSuper(upper), hdr(lower));
    EXPECT_TRUE(cmInt_firstOnCable(lower));

    // Directly joined.
    tagCUINT* a = cuInt();
    tagCUINT* b = cuInt();
    a->lpSuper = hdr(b);
    b->lpSuper = hdr(a);
    EXPECT_EQ(cmInt_logSuper(a), hdr(b));
    EXPECT_EQ(cmInt_logSuper(b), hdr(a));
}

// Chained directors, as the connect engine chains them: painting a port's
// line asks for the end after it on the cable, which failed an assertion.
TEST_F(CableChains, ChainedDirectorPortsAreEachOthersUpperEndWithNoEndAfterThem)
{
    auto* upper = record<tagDIRPORT>(TYPE_DIRPORT);
    auto* lower = record<tagDIRPORT>(TYPE_DIRPORT);
    // The inner call first points lower at the new connector, then the same connector is stored
    // above upper, which gives both ports the linkage shape of the test before.
    upper->lpSuper = hdr(connectorBetween(CONNECTOR_PATCHPORT, upper, lower));
    EXPECT_EQ(cmInt_logSuper(lower), hdr(upper));
    EXPECT_EQ(cmInt_logSuper(upper), hdr(lower));
    EXPECT_EQ(cmInt_nextCmIntOnCable(lower), nullptr);
    EXPECT_EQ(cmInt_nextCmIntOnCable(upper), nullptr);
    EXPECT_EQ(cmInt_prevCmIntOnCable(lower, 1), nullptr);
}

TEST_F(CableChains, TheUpperEndOfALinkageOwnsNoSerialLink)
{
    tagCUINT* upper = cuInt();
    tagCUINT* lower = cuInt();
    upper->lpSuper = hdr(connectorBetween(CONNECTOR_PATCHPORT, upper, lower));
    // The Tambo link on the upper end is what this chain adds to the linkage that resolves
    // normally above.
    upper->cm.lpTamboLink = record<tagTAMBOLINK>(TYPE_TAMBOLINK);
    EXPECT_INTERNAL_FAILURE(cmInt_logSuper(upper));
}

TEST_F(CableChains, AConverterStandsForTheEndBelowItUnlessLookedThrough)
{
    tagPATH* p = path();
    tagCUINT* cu0 = cuInt(INTTYPE_PARALLEL);
    tagCUINT* cu1 = cuInt(INTTYPE_PARALLEL);
    tagCONNECTOR* conv0 = connectorBetween(CONNECTOR_SERIAL_TO_PARALLEL, nullptr, cu0);
    tagCONNECTOR* conv1 = connectorBetween(CONNECTOR_SERIAL_TO_PARALLEL, nullptr, cu1);
    // The converters were made with nothing above them; addHead sets their upper pointer to the
    // path, so each element reads path, converter, CU interface.
    addHead(p, conv0);
    addHead(p, conv1);

    // The last argument decides whether the converter is looked through: 0 answers conv0 itself, 1
    // the end cu0 below it.
    EXPECT_EQ(cmInt_prevCmIntOnCable(cu1, 0), hdr(conv0));
    EXPECT_EQ(cmInt_prevCmIntOnCable(cu1, 1), hdr(cu0));
    EXPECT_EQ(cmInt_nextCmIntOnCable(cu0), hdr(conv1)) << "the head of the next element";
    EXPECT_EQ(logcableSrc_getSPConverter(p), hdr(conv0));

    // A parallel-to-serial converter always stands for its end.
    conv0->wKind = CONNECTOR_PARALLEL_TO_SERIAL;
    // Even with 1 as the argument the converter is answered now, unlike cu0 above.
    EXPECT_EQ(cmInt_daisyCmInt(cu0, 1), hdr(conv0));
    EXPECT_EQ(logcableSrc_getSPConverter(p), nullptr);
}

TEST_F(CableChains, WalksStopAtOpenConnectorsOnlyWhenAsked)
{
    tagCUINT* end = cuInt();
    tagCONNECTOR* open = connectorBetween(CONNECTOR_PATCHPORT, nullptr, end);
    tagCONNECTOR* dangling = connectorBetween(CONNECTOR_PATCHPORT, nullptr, nullptr);
    EXPECT_EQ(cmInt_logSuper(end), nullptr);
    // Both calls climb the same chain. Where it ends without an upper object, one answers null and
    // the other the last patchport reached.
    EXPECT_EQ(cmInt_logSuperOrPatchport(end), hdr(open));
    EXPECT_EQ(cmInt_logSub(dangling), nullptr);
    EXPECT_EQ(cmInt_logSubOrPatchport(dangling), hdr(dangling));
    EXPECT_EQ(cmInt_logSub(open), hdr(end));
    EXPECT_INTERNAL_FAILURE(cmInt_logSub(path()));
}

TEST_F(CableChains, ASourceWalkTellsWhetherAnObjectLiesOnTheWay)
{
    tagPATH* p = path();
    tagCUINT* end = cuInt();
    tagCONNECTOR* patchport = connectorBetween(CONNECTOR_PATCHPORT, nullptr, end);
    addHead(p, patchport);
    // The start value -1 is neither of the expected answers, so 1 and 0 both show that the call
    // wrote the result.
    int32_t via = -1;
    EXPECT_EQ(cableSrc_logSubVia(p, 0, patchport, &via), hdr(end));
    EXPECT_EQ(via, 1);
    // A fresh interface lies outside the chain: the walk still arrives at the same end, and just
    // the flag changes to 0.
    EXPECT_EQ(cableSrc_logSubVia(p, 0, cuInt(), &via), hdr(end));
    EXPECT_EQ(via, 0);
    EXPECT_EQ(cableSrc_logSuper(patchport), hdr(p));
    EXPECT_EQ(cableSrc_subObj(p, 1), nullptr) << "the count itself";
    // With one head, index 1 equals the count and answers null, while index 2 lies beyond it and
    // fails.
    EXPECT_INTERNAL_FAILURE(cableSrc_subObj(p, 2));

    tagCUINT* other = cuInt();
    EXPECT_EQ(cableSrc_replaceSubOnce(p, other, patchport), 1);
    EXPECT_EQ(logcableSrc_getSubCmInt(p, 0), hdr(other));
    // The first call has already swapped patchport for other, so there is nothing left to replace
    // and the answer is 0.
    EXPECT_EQ(cableSrc_replaceSubOnce(p, other, patchport), 0);
    logcableSrc_removeSubCmInt(p, other);
    EXPECT_EQ(logcableSrc_getnSubCmInts(p), 0);
}

TEST_F(CableChains, APathHoldsAtMostSixtyFourHeads)
{
    tagPATH* p = path();
    for (int i = 0; i < CABLESRC_MAX_HEADS; ++i)
        addHead(p, cuInt());
    tagCUINT* extra = cuInt();
    // Index 0 is a valid position, so it is the full list that refuses the head. The checks after
    // it make sure that neither the count nor a slot was changed by the failed call.
    EXPECT_INTERNAL_FAILURE(logcableSrc_insertSubCmInt(p, extra, 0));
    EXPECT_EQ(p->lConnCount, CABLESRC_MAX_HEADS);
    for (int i = 0; i < CABLESRC_MAX_HEADS; ++i)
        EXPECT_NE(p->lpSubs[i], hdr(extra));
    EXPECT_INTERNAL_FAILURE(logcableSrc_insertSubCmInt(path(), extra, 1)) << "beyond the count";
}

TEST_F(CableChains, HeadsGoInAtTheirIndex)
{
    tagPATH* p = path();
    tagCUINT* a = cuInt();
    tagCUINT* b = cuInt();
    tagCUINT* c = cuInt();
    logcableSrc_insertSubCmInt(p, a, 0);
    logcableSrc_insertSubCmInt(p, c, 1);
    // Inserting at an index in use moves the later heads up: a, c becomes a, b, c.
    logcableSrc_insertSubCmInt(p, b, 1);
    EXPECT_EQ(p->lpSubs[0], hdr(a));
    EXPECT_EQ(p->lpSubs[1], hdr(b));
    EXPECT_EQ(p->lpSubs[2], hdr(c));
    logcableSrc_removeSubCmInt(p, b);
    EXPECT_EQ(p->lConnCount, 2);
    EXPECT_EQ(p->lpSubs[1], hdr(c));
    // Removal closes the gap and clears the slot given up at the end, so no stale pointer stays
    // behind the count.
    EXPECT_EQ(p->lpSubs[2], nullptr);
}

TEST_F(CableChains, HotSpotsOfSerialAndParallelEnds)
{
    struct Case {
        int32_t type;
        int32_t hotX;
        int32_t hotXSource;
    } cases[] = {{INTTYPE_SERIAL, 15, 15}, {INTTYPE_PARALLEL, 18, 13}};
    for (const Case& c : cases) {
        tagCUINT* end = cuInt(c.type);
        // With edges 10 and 21 a serial end gives (10 + 21) / 2 = 15 for both spots. A parallel
        // end gives 18 and 13, three units inside the right and the left edge.
        end->cm.place.rc.left = 10;
        end->cm.place.rc.right = 21;
        EXPECT_EQ(cmInt_hotX(end), c.hotX) << c.type;
        EXPECT_EQ(cmInt_hotXSource(end), c.hotXSource) << c.type;
    }
}

TEST_F(CableChains, TheHighestVisibleMarkIsSetOnlyWhenTheEndsDiffer)
{
    // The view flag lies outside the records built here, so its old value is kept and put back at
    // the end.
    const int32_t shown = getViewFlag(VIEWFLAG_PATCHPORTS);
    setViewFlag(VIEWFLAG_PATCHPORTS, 1);
    tagCUINT* bottom = cuInt();
    bottom->cm.place.rc.right = 5;
    tagCONNECTOR* hidden = connectorBetween(CONNECTOR_PATCHPORT, nullptr, bottom);
    // This second connector takes over the upper pointer of bottom, but hidden still leads down to
    // it, so both arguments below arrive at the same end.
    tagCONNECTOR* other = connectorBetween(CONNECTOR_PATCHPORT, nullptr, bottom);
    hidden->cm.wDrawFlags = CMINT_DRAW_HIGHEST_DIFFERS | 0x20 | 0x8000;
    bottom->cm.wDrawFlags = CMINT_DRAW_HIGHEST_DIFFERS;

    EXPECT_EQ(processHighestVisibleCmInt(hidden, other, 0x100), hdr(bottom));
    // The 0x20 bit and the differs mark are gone, 0x8000 stays, and the value passed in is added.
    EXPECT_EQ(hidden->cm.wDrawFlags, 0x100 | 0x8000) << "classification replaced, model bit kept";
    EXPECT_EQ(bottom->cm.wDrawFlags, 0x100);

    tagCUINT* elsewhere = cuInt();
    processHighestVisibleCmInt(hidden, elsewhere, 0x80);
    EXPECT_TRUE(hidden->cm.wDrawFlags & CMINT_DRAW_HIGHEST_DIFFERS);
    EXPECT_TRUE(bottom->cm.wDrawFlags & CMINT_DRAW_HIGHEST_DIFFERS);
    setViewFlag(VIEWFLAG_PATCHPORTS, shown);
}

TEST_F(CableChains, ThePermanentMarkIsLogged)
{
    tagCUINT* end = cuInt();
    cmInt_setConnectionPermanent(end, true);
    EXPECT_TRUE(cmInt_isConnectionPermanent(end));
    cmInt_setConnectionPermanent(end, false);
    EXPECT_FALSE(cmInt_isConnectionPermanent(end));
    // A path is a source of chains and no cable end, so it has no such mark to ask for.
    EXPECT_INTERNAL_FAILURE(cmInt_isConnectionPermanent(path()));
}

} // namespace
