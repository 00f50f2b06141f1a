/*
 * Checks how serial links are built over chains of paths, patchports, converters, CU interfaces
 * and director ports, and how they keep up when a chain is changed. A test wires its chain first
 * and then calls tamboLink_build on the lower end, which collects the members from top to bottom.
 * Later steps take patchports out, insert a run or destroy the link, and compare the neighbour
 * pointers, cables and member list. The remaining tests cover reversing a loose run, the lanes of
 * patchports, and cycles that would keep a walk from ending.
 */
#include "di/tambolink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chain_fixture.h"
#include "di/dirsoc.h"
#include "di/panel.h"
#include "objs/op.h"

namespace {

using kwbtest::PhysTest;

class SerialLinks : public kwbtest::ChainTest {
protected:
    static std::vector<tagHEADER*> members(const tagTAMBOLINK* link)
    {
        return PhysTest::elements<tagHEADER>(link->vlaMembers);
    }
    // A socket with nothing plugged carries a DIRPORT, and the cast relies on that. Each call
    // makes a director of its own, so repeated use of address 21 does not clash.
    static tagDIRPORT* dirPort()
    {
        tagDIRSOC* socket = dirSoc_create(0x21, dir_saveNew());
        EXPECT_EQ(socket->lpDirPL->type, TYPE_DIRPORT);
        return reinterpret_cast<tagDIRPORT*>(socket->lpDirPL);
    }
    static tagCONNECTOR* patchport(uint16_t orientation = SUPER_IS_BACK)
    {
        tagCONNECTOR* c = connector_saveNew(CONNECTOR_PATCHPORT);
        c->wOrientation = orientation;
        return c;
    }
    // p - a - b - end, each of a, b and end cabled; returns {a, b}.
    static std::vector<tagCONNECTOR*> throughTwo(tagPATH* p, void* end)
    {
        // The chain is made from the bottom up, because each connector is given its lower
        // neighbour when it is created.
        tagCONNECTOR* b = connectorBetween(CONNECTOR_PATCHPORT, nullptr, end);
        tagCONNECTOR* a = connectorBetween(CONNECTOR_PATCHPORT, nullptr, b);
        addHead(p, a);
        // A cable is kept on the lower record of the joint it spans: the one on a runs up to p,
        // the one on b up to a, and the one on the end up to b.
        for (void* e : {static_cast<void*>(a), static_cast<void*>(b), end})
            cabled(e, "", CABLE_MM_JUMPER);
        a->wOrientation = b->wOrientation = SUPER_IS_BACK;
        return {a, b};
    }
};

TEST_F(SerialLinks, ACuInterfaceStraightBelowAPathOwnsItsLink)
{
    tagPATH* p = path();
    tagCUINT* c = cuInt();
    addHead(p, c);
    tagTAMBOLINK* link = tamboLink_build(&c->cm);
    EXPECT_EQ(members(link), (std::vector<tagHEADER*>{hdr(p), hdr(c)}));
    // The lower end holds the pointer to the link. The path is a member but is not changed by it.
    EXPECT_EQ(c->cm.lpTamboLink, link);
    EXPECT_EQ(link->fXmitLoss, 0.0f);
}

TEST_F(SerialLinks, PatchportsBetweenAPathAndADirectorPortHoldNoLink)
{
    tagPATH* p = path();
    tagDIRPORT* port = dirPort();
    auto run = throughTwo(p, port);
    tagTAMBOLINK* link = tamboLink_build(&port->cm);
    EXPECT_EQ(members(link), (std::vector<tagHEADER*>{hdr(p), hdr(run[0]), hdr(run[1]), hdr(port)}));
    EXPECT_EQ(port->cm.lpTamboLink, link);
    // Patchports keep no pointer of their own, so their link has to be found through the chain, as
    // patchport_getTamboLink does.
    EXPECT_EQ(run[0]->cm.lpTamboLink, nullptr);
    EXPECT_EQ(run[1]->cm.lpTamboLink, nullptr);
    // Building the link also assigns the lanes. 17 is the value the lane table below expects for a
    // path above a director port at cabinet position 0.
    EXPECT_EQ(run[1]->lLogicalPos, 17) << "lanes given along the chain";
}

TEST_F(SerialLinks, EveryPatchportOfALinkReportsItWhicheverWayItFaces)
{
    tagPATH* p = path();
    tagCUINT* c = cuInt();
    auto run = throughTwo(p, c);
    tagTAMBOLINK* link = tamboLink_build(&c->cm);
    EXPECT_EQ(patchport_getTamboLink(run[0]), link);
    EXPECT_EQ(patchport_getTamboLink(run[1]), link);
    // The exclusive or swaps the two direction flags, so SUPER_IS_BACK becomes SUB_IS_BACK. The
    // neighbours stay as they were, and the lookup must not depend on which side faces up.
    run[0]->wOrientation = static_cast<uint16_t>(run[0]->wOrientation ^ CONNECTOR_ORIENTATION);
    EXPECT_EQ(patchport_getTamboLink(run[0]), link) << "the front now faces up";

    tagPATH* other = path(0x11);
    tagCONNECTOR* open = connectorBetween(CONNECTOR_PATCHPORT, nullptr, nullptr);
    addHead(other, open);
    EXPECT_EQ(patchport_getTamboLink(open), nullptr) << "a chain that ends open has no link";
    EXPECT_EQ(patchport_getTamboLink(patchport()), nullptr);
}

TEST_F(SerialLinks, AParallelToSerialConverterIsTheTopMember)
{
    tagPATH* p = path(0x10, INTTYPE_PARALLEL);
    tagCUINT* c = cuInt();
    tagCONNECTOR* pp = connectorBetween(CONNECTOR_PATCHPORT, nullptr, c);
    tagCONNECTOR* converter = connectorBetween(CONNECTOR_PARALLEL_TO_SERIAL, nullptr, pp);
    addHead(p, converter);
    tagTAMBOLINK* link = tamboLink_build(&c->cm);
    // The link covers only the serial part of the chain. The parallel path above the converter is
    // therefore no member, and the converter takes the top place.
    EXPECT_EQ(members(link), (std::vector<tagHEADER*>{hdr(converter), hdr(pp), hdr(c)}));
    EXPECT_EQ(converter->cm.lpTamboLink, nullptr);
}

TEST_F(SerialLinks, DestroyingClearsTheEndsAndLeavesThePathAlone)
{
    tagPATH* p = path();
    tagCUINT* c = cuInt(INTTYPE_PARALLEL);
    tagCONNECTOR* converter = connectorBetween(CONNECTOR_SERIAL_TO_PARALLEL, nullptr, c);
    tagCONNECTOR* pp = connectorBetween(CONNECTOR_PATCHPORT, nullptr, converter);
    addHead(p, pp);
    tagTAMBOLINK* link = tamboLink_build(&c->cm);
    EXPECT_EQ(members(link), (std::vector<tagHEADER*>{hdr(p), hdr(pp), hdr(converter), hdr(c)}));
    // Here the converter is the lower end of the serial part, so it holds the link as well as the
    // parallel interface below it. Destroying has to clear both pointers.
    EXPECT_EQ(converter->cm.lpTamboLink, link);
    // A bytewise copy of the whole record, so the later memcmp notices a change to any field of
    // the path.
    const tagPATH before = *p;
    tamboLink_destroy(&c->cm);
    EXPECT_EQ(c->cm.lpTamboLink, nullptr);
    EXPECT_EQ(converter->cm.lpTamboLink, nullptr);
    EXPECT_EQ(op_countObjs(TYPE_TAMBOLINK), 0);
    EXPECT_EQ(std::memcmp(&before, p, sizeof before), 0);
    // A second destroy finds no link on the interface and must do nothing.
    tamboLink_destroy(&c->cm);
    EXPECT_INTERNAL_FAILURE(tamboLink_build(&pp->cm)) << "a patchport ends no link";
}

TEST_F(SerialLinks, APermanentRunComesOutWhole)
{
    tagPATH* p = path();
    tagCUINT* c = cuInt();
    tagCONNECTOR* lowest = connectorBetween(CONNECTOR_PATCHPORT, nullptr, c);
    tagCONNECTOR* middle = connectorBetween(CONNECTOR_PATCHPORT, nullptr, lowest);
    tagCONNECTOR* top = connectorBetween(CONNECTOR_PATCHPORT, nullptr, middle);
    addHead(p, top);
    for (tagCONNECTOR* pp : {top, middle, lowest})
        pp->wOrientation = SUPER_IS_BACK;
    cabled(top, "A", CABLE_MM_JUMPER);
    cabled(c, "", CABLE_MM_JUMPER);
    // The permanent flag, like the cable, sits on the lower record of a joint. Flags on middle and
    // lowest tie top, middle and lowest together, while the joints to the path and to the CU
    // interface stay free.
    cmInt_setConnectionPermanent(middle, true);
    cmInt_setConnectionPermanent(lowest, true);
    tagTAMBOLINK* link = tamboLink_build(&c->cm);

    // Any patchport of the run can be named; starting from the middle one takes out all three. The
    // result is the record left above the gap, here the path.
    EXPECT_EQ(disconnect_patchportsFromContext(link, middle), hdr(p));
    EXPECT_EQ(p->lpSubs[0], hdr(c));
    EXPECT_EQ(c->lpSuper, hdr(p));
    EXPECT_EQ(top->lpUpper, nullptr);
    EXPECT_EQ(lowest->lpLower, nullptr);
    EXPECT_EQ(middle->lpUpper, hdr(top)) << "the run stays together";
    // The cables of both outer joints go, as neither joint exists any more: top to path, and CU
    // interface to lowest.
    EXPECT_EQ(c->cm.lpCable, nullptr);
    EXPECT_EQ(top->cm.lpCable, nullptr);
    EXPECT_EQ(members(link), (std::vector<tagHEADER*>{hdr(p), hdr(c)}));
}

TEST_F(SerialLinks, TheOnlyPatchportComesOutAndTheEndHangsFromThePath)
{
    tagPATH* p = path();
    tagCUINT* c = cuInt();
    tagCONNECTOR* pp = connectorBetween(CONNECTOR_PATCHPORT, nullptr, c);
    pp->wOrientation = SUB_IS_BACK;
    addHead(p, pp);
    cabled(pp, "", CABLE_MM_JUMPER);
    cabled(c, "", CABLE_MM_JUMPER);
    // This flag marks the joint between the interface and pp as permanent. It must be cleared when
    // pp leaves, or the new joint to the path would inherit it.
    cmInt_setConnectionPermanent(c, true);
    tagTAMBOLINK* link = tamboLink_build(&c->cm);

    EXPECT_EQ(disconnect_patchport(pp), pp);
    EXPECT_EQ(c->lpSuper, hdr(p));
    EXPECT_EQ(p->lpSubs[0], hdr(c));
    EXPECT_EQ(c->cm.lpCable, nullptr);
    EXPECT_FALSE(cmInt_isConnectionPermanent(c));
    EXPECT_EQ(pp->lpUpper, nullptr);
    EXPECT_EQ(pp->lpLower, nullptr);
    // With no neighbour left there is no direction to record, so the orientation falls back to 0.
    EXPECT_EQ(pp->wOrientation, 0);
    EXPECT_EQ(members(link), (std::vector<tagHEADER*>{hdr(p), hdr(c)}));
}

TEST_F(SerialLinks, APatchportAtTheOpenEndLeavesAGap)
{
    tagPATH* p = path();
    tagCONNECTOR* lower = connectorBetween(CONNECTOR_PATCHPORT, nullptr, nullptr);
    tagCONNECTOR* upper = connectorBetween(CONNECTOR_PATCHPORT, nullptr, lower);
    addHead(p, upper);
    // The search goes down to the last connector with nothing below it, so it names lower and not
    // upper. Once lower is out, upper becomes the open end.
    EXPECT_EQ(findDanglingPatchport(p), lower);
    disconnect_patchport(lower);
    EXPECT_EQ(upper->lpLower, nullptr);
    EXPECT_EQ(findDanglingPatchport(p), upper);
    disconnect_patchport(upper);
    EXPECT_EQ(p->lConnCount, 0);
    EXPECT_EQ(findDanglingPatchport(p), nullptr);
}

TEST_F(SerialLinks, ReversingARunTurnsItOverAndMovesTheCablesUp)
{
    // The extra bits 0x40 here and 0x100 on b must not survive: the checks after the reversal
    // compare the whole orientation word, not just the direction flags.
    tagCONNECTOR* c = patchport(SUB_IS_BACK | 0x40);
    tagCONNECTOR* b = patchport(SUPER_IS_BACK | 0x100);
    tagCONNECTOR* a = patchport(SUPER_IS_BACK);
    a->lpLower = hdr(b);
    b->lpUpper = hdr(a);
    b->lpLower = hdr(c);
    c->lpUpper = hdr(b);
    tagCABLE* toB = cabled(b, "AB", CABLE_MM_JUMPER);
    tagCABLE* toC = cabled(c, "BC", CABLE_MM_JUMPER);
    cmInt_setConnectionPermanent(c, true);

    // Reversing from the middle must turn over the whole run, a - b - c into c - b - a.
    patchportSegmentReverse(b);
    EXPECT_EQ(c->lpUpper, nullptr);
    EXPECT_EQ(c->lpLower, hdr(b));
    EXPECT_EQ(b->lpLower, hdr(a));
    EXPECT_EQ(a->lpLower, nullptr);
    // Since a cable sits on the lower record of its joint, each one moves by one record. The cable
    // between b and c goes from c to b, the one between a and b from b to a, and c, now on top,
    // has none. The permanent flag moves along with its cable.
    EXPECT_EQ(c->cm.lpCable, nullptr);
    EXPECT_EQ(b->cm.lpCable, toC);
    EXPECT_EQ(a->cm.lpCable, toB);
    EXPECT_TRUE(cmInt_isConnectionPermanent(b));
    EXPECT_FALSE(cmInt_isConnectionPermanent(c));
    EXPECT_EQ(c->wOrientation, SUPER_IS_BACK);
    EXPECT_EQ(b->wOrientation, SUB_IS_BACK);
    EXPECT_EQ(a->wOrientation, SUB_IS_BACK);

    addHead(path(), c);
    EXPECT_INTERNAL_FAILURE(patchportSegmentReverse(b)) << "the run hangs from a path";
}

TEST_F(SerialLinks, ARunGoesInAboveACableEndAndIntoTheLink)
{
    tagPATH* p = path();
    tagCUINT* c = cuInt();
    addHead(p, c);
    tagTAMBOLINK* link = tamboLink_build(&c->cm);
    tagCONNECTOR* lowest = patchport();
    tagCONNECTOR* top = connectorBetween(CONNECTOR_PATCHPORT, nullptr, lowest);
    top->wOrientation = SUPER_IS_BACK;
    // An old lane is set on purpose, so that the 0 checked afterwards shows that the insertion
    // rewrote it.
    lowest->lLogicalPos = 53;

    // The run is named by its lowest patchport, yet top comes along and is joined to the path.
    tambolink_insertPatchportAboveX(link, &c->cm, lowest);
    EXPECT_EQ(p->lpSubs[0], hdr(top));
    EXPECT_EQ(top->lpUpper, hdr(p));
    EXPECT_EQ(lowest->lpLower, hdr(c));
    EXPECT_EQ(c->lpSuper, hdr(lowest));
    EXPECT_EQ(members(link), (std::vector<tagHEADER*>{hdr(p), hdr(top), hdr(lowest), hdr(c)}));
    EXPECT_EQ(lowest->lLogicalPos, 0);

    tagCUINT* other = cuInt();
    addHead(path(), other);
    // patchport(0) has neither direction flag, so nothing tells which of its sides should face up.
    EXPECT_INTERNAL_FAILURE(tambolink_insertPatchportAboveX(nullptr, &other->cm, patchport(0))) << "an unoriented run";
}

TEST_F(SerialLinks, LanesOfAPatchportByTheEndsOfItsChain)
{
    // The lane depends on both ends of the chain and on the cabinet's position. Between a path and
    // a CU interface, positions 0, 1 and 2 give 17, 53 and 91; above a director port, position 2
    // gives 37 instead.
    struct Case {
        const char* what;
        OBJTYPEID top;
        OBJTYPEID bottom;
        int32_t cabinet;
        int32_t lane;
    } cases[] = {
        {"path to CU interface near processors", TYPE_PATH, TYPE_CUINT, 0, 17},
        {"path to CU interface central", TYPE_PATH, TYPE_CUINT, 1, 53},
        {"path to CU interface near devices", TYPE_PATH, TYPE_CUINT, 2, 91},
        {"path to director port near processors", TYPE_PATH, TYPE_DIRPORT, 0, 17},
        {"path to director port near devices", TYPE_PATH, TYPE_DIRPORT, 2, 37},
        {"no top", TYPE_FREE, TYPE_CUINT, 0, 76},
    };
    for (const Case& k : cases) {
        tagHEADER* bottom = k.bottom == TYPE_CUINT ? hdr(cuInt()) : hdr(dirPort());
        tagCONNECTOR* pp = connectorBetween(CONNECTOR_PATCHPORT, nullptr, bottom);
        tagCABINET* cabinet = record<tagCABINET>(TYPE_CABINET);
        cabinet->lGraphPos = k.cabinet;
        tagPANEL* panel = record<tagPANEL>(TYPE_PANEL);
        panel->lpCabinet = cabinet;
        pp->lpPanel = panel;
        // The row with TYPE_FREE skips this step, which leaves the patchport without anything
        // above it.
        if (k.top == TYPE_PATH)
            addHead(path(), pp);
        cabled(pp, "", CABLE_MM_JUMPER);
        assignPatchportLogicalPositions(&pp->cm, 0, 1);
        EXPECT_EQ(pp->lLogicalPos, k.lane) << k.what;
    }
}

// Chains as a read file may leave them: a cycle of connectors is found
// before any walk goes round it, and the file is refused.
TEST_F(SerialLinks, AChainRoundACycleIsFoundBeforeAnyWalk)
{
    struct Case {
        const char* what;
        void (*build)();
        bool ends;
    } cases[] = {
        {"path, two patchports, CU interface",
         [] {
             tagPATH* p = path();
             throughTwo(p, cuInt());
         },
         true},
        {"a chained pair looping back to its upper port",
         [] {
             tagDIRPORT* upper = dirPort();
             tagCONNECTOR* pp = connectorBetween(CONNECTOR_PATCHPORT, upper, nullptr);
             // Following the upper pointers from here goes round between the port and the
             // patchport. The loop passes through a director port and not through connectors
             // alone, and the chain still counts as ending.
             upper->lpSuper = hdr(pp);
         },
         true},
        {"two patchports above and below each other",
         [] {
             tagCONNECTOR* a = patchport();
             tagCONNECTOR* b = connectorBetween(CONNECTOR_PATCHPORT, a, a);
             a->lpUpper = hdr(b);
             a->lpLower = hdr(b);
         },
         false},
        {"a patchport above itself",
         [] {
             tagCONNECTOR* a = patchport();
             a->lpUpper = hdr(a);
         },
         false},
        {"a cycle downwards only, below a path",
         [] {
             tagPATH* p = path();
             std::vector<tagCONNECTOR*> two = throughTwo(p, cuInt());
             // Upwards, c leads through both patchports to the path and ends. Downwards, the run
             // goes from the first patchport to the second, to c and back to the first, so only a
             // check of the lower pointers finds this cycle.
             tagCONNECTOR* c = connectorBetween(CONNECTOR_PATCHPORT, two[1], nullptr);
             c->lpLower = hdr(two[0]);
             two[1]->lpLower = hdr(c);
         },
         false},
    };
    for (const Case& c : cases) {
        c.build();
        EXPECT_EQ(cmInt_chainsEnd(), c.ends) << c.what;
        // cmInt_chainsEnd takes no argument and judges the whole model, so each case needs a fresh
        // one; a cycle left behind would fail the next. The last SetUp is matched by the fixture's
        // own TearDown.
        PhysTest::TearDown();
        PhysTest::SetUp();
    }
}

} // namespace
