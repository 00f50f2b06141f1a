/*
 * Checks the operations that put a converter into a chain, replace it and take it out, and what
 * they keep in step: the pointers down from the source and up from the interface, the lane, the
 * serial link, the cable and the memory of the last disconnected converter. The lane functions,
 * type texts, patchport use and the dump of a daisy chain are tried separately. The last test runs
 * several of these changes in one undo unit and backs them all out.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "chain_fixture.h"
#include "di/iegen.h"
#include "di/tambolink.h"
#include "objs/comp.h"
#include "objs/op.h"
#include "plat/root.h"

namespace {

class Converters : public kwbtest::ChainTest {
protected:
    // The label decides what happens on removal: a converter with an empty one is deleted, a
    // labelled one is remembered. The label is copied without a length check, so it must fit
    // szName.
    static tagCONNECTOR* converter(uint16_t kind, const char* label = "")
    {
        tagCONNECTOR* c = connector_saveNew(kind);
        std::strcpy(c->szName, label);
        return c;
    }
    // Sets the position directly, so that lanes can be tried that no operation assigns.
    static tagCONNECTOR* atLane(int32_t lane)
    {
        tagCONNECTOR* c = connector_saveNew(CONNECTOR_PATCHPORT);
        c->lLogicalPos = lane;
        return c;
    }
    // A parallel CU interface below a serial path through a serial-to-parallel
    // converter put in by the connect engine's operation.
    struct Chain {
        tagPATH* path;
        tagCUINT* cuInt;
        tagCONNECTOR* converter;
    };
    static Chain converted(const char* label = "")
    {
        Chain c{path(), cuInt(INTTYPE_PARALLEL), converter(CONNECTOR_SERIAL_TO_PARALLEL, label)};
        // The interface hangs directly from the path first, because the converter is then slipped
        // in between the interface and what it hangs from.
        addHead(c.path, c.cuInt);
        converter_insertAbove(c.converter, c.cuInt);
        return c;
    }
};

TEST_F(Converters, ZonesLaneTypesAndSidesOfALane)
{
    // A position no layout writes (74, 0, 5, 200: a file's) takes the lane
    // kind and side of its zone instead of ending the program.
    struct Case {
        int32_t lane;
        int32_t zone;
        int32_t laneType;
        int32_t below;
    } cases[] = {
        {20, 1, 2, 0}, {38, 2, 3, 1}, {74, 4, 7, 0}, {0, 1, 2, 0},   {5, 0, 0, 1},
        {19, 0, 0, 1}, {55, 2, 3, 1}, {73, 3, 6, 0}, {111, 5, 7, 0}, {200, 5, 7, 0},
    };
    // Zones do not rise evenly with the lane: 5 and 19 lie in zone 0, but 0 and 20 in zone 1. At
    // the upper end 200 falls into zone 5 like 111.
    for (const Case& k : cases) {
        tagCONNECTOR* c = atLane(k.lane);
        EXPECT_EQ(connector_zone(c), k.zone) << k.lane;
        EXPECT_EQ(connector_GetLaneType(c), k.laneType) << k.lane;
        EXPECT_EQ(ConverterIsBelow(c), k.below) << k.lane;
    }
}

TEST_F(Converters, ALaneFromTheSourceAboveOrTheEndBelow)
{
    Chain c = converted();
    EXPECT_EQ(c.converter->lLogicalPos, 93);
    EXPECT_EQ(ConverterIsBelow(c.converter), 0);
    // With 1 the lane is taken from the end below: it moves from 93 to 19, and the side reported
    // by ConverterIsBelow changes from 0 to 1 with it.
    ConverterPositionSet(c.converter, 1);
    EXPECT_EQ(c.converter->lLogicalPos, 19);
    EXPECT_EQ(ConverterIsBelow(c.converter), 1);
}

TEST_F(Converters, PuttingOneInBuildsTheSerialLink)
{
    Chain c = converted();
    EXPECT_EQ(c.path->lpSubs[0], hdr(c.converter));
    EXPECT_EQ(c.converter->lpUpper, hdr(c.path));
    EXPECT_EQ(c.cuInt->lpSuper, hdr(c.converter));
    tagTAMBOLINK* link = c.converter->cm.lpTamboLink;
    ASSERT_NE(link, nullptr);
    // The members run from the source downwards and stop at the converter, since the stretch below
    // it is parallel.
    EXPECT_EQ(elements<tagHEADER>(link->vlaMembers), (std::vector<tagHEADER*>{hdr(c.path), hdr(c.converter)}));
    EXPECT_EQ(connector_getLogInterface(c.converter), hdr(c.cuInt));
    EXPECT_INTERNAL_FAILURE(converter_insertAbove(c.converter, cuInt())) << "already in use";
}

TEST_F(Converters, AnAnonymousOneIsDeletedALabelledOneRemembered)
{
    Chain anonymous = converted();
    // The interface goes back to the place the converter held, entry 0 of the path, so the chain
    // is whole again before the converter is deleted with its link.
    converter_remove(anonymous.converter);
    EXPECT_EQ(anonymous.cuInt->lpSuper, hdr(anonymous.path));
    EXPECT_EQ(anonymous.path->lpSubs[0], hdr(anonymous.cuInt));
    EXPECT_EQ(op_countObjs(TYPE_CONNECTOR), 0);
    EXPECT_EQ(op_countObjs(TYPE_TAMBOLINK), 0);

    Chain labelled = converted("CV1");
    // A labelled converter survives removal unconnected and can be put back. Using it again must
    // clear the memory, or it would be offered while in use.
    converter_remove(labelled.converter);
    EXPECT_EQ(connector_getLastDisconnected(CONNECTOR_SERIAL_TO_PARALLEL), labelled.converter);
    EXPECT_FALSE(ConnectorUsedIs(labelled.converter));
    converter_insertAbove(labelled.converter, labelled.cuInt);
    EXPECT_EQ(connector_getLastDisconnected(CONNECTOR_SERIAL_TO_PARALLEL), nullptr);
}

TEST_F(Converters, AReplacementKeepsTheLossesAndTakesTheCable)
{
    Chain c = converted();
    tagCABLE* cable = cabled(c.converter, "F1", CABLE_SM_JUMPER);
    // Both values are exact in binary, so they can be compared for equality after the replacement.
    c.converter->cm.lpTamboLink->fXmitLoss = 1.5f;
    c.converter->cm.lpTamboLink->fRecvLoss = 2.25f;
    tagCONNECTOR* replacement = converter(CONNECTOR_SERIAL_TO_PARALLEL);

    // The new converter comes first in the call. It takes over both neighbours, the cable, lane 93
    // and the losses, while the old one goes because it has no label.
    converter_replace(replacement, c.converter);
    EXPECT_EQ(c.path->lpSubs[0], hdr(replacement));
    EXPECT_EQ(c.cuInt->lpSuper, hdr(replacement));
    EXPECT_EQ(replacement->cm.lpCable, cable);
    EXPECT_EQ(replacement->lLogicalPos, 93);
    ASSERT_NE(replacement->cm.lpTamboLink, nullptr);
    EXPECT_EQ(replacement->cm.lpTamboLink->fXmitLoss, 1.5f);
    EXPECT_EQ(replacement->cm.lpTamboLink->fRecvLoss, 2.25f);
    EXPECT_EQ(op_countObjs(TYPE_CONNECTOR), 1) << "the anonymous old one is gone";
    EXPECT_EQ(op_countObjs(TYPE_TAMBOLINK), 1);
}

TEST_F(Converters, AParallelToSerialOneGivesTheEndBelowItsLink)
{
    tagPATH* p = path(0x10, INTTYPE_PARALLEL);
    tagCUINT* c = cuInt();
    addHead(p, c);
    // The qualifier is needed because the variable being declared already hides the function of
    // the same name in its own initializer.
    tagCONNECTOR* converter = Converters::converter(CONNECTOR_PARALLEL_TO_SERIAL);
    converter_insertAbove(converter, c);
    EXPECT_EQ(converter->lLogicalPos, 95);
    // Here the serial stretch lies below the converter, so the link sits at the interface and not
    // at the converter. Removing the converter has to destroy it there.
    ASSERT_NE(c->cm.lpTamboLink, nullptr);
    EXPECT_EQ(converter->cm.lpTamboLink, nullptr);
    EXPECT_EQ(connector_getLogInterface(converter), hdr(c)) << "below a parallel path";
    converter_remove(converter);
    EXPECT_EQ(c->cm.lpTamboLink, nullptr);
    EXPECT_EQ(c->lpSuper, hdr(p));
}

TEST_F(Converters, TypeTexts)
{
    char text[32];
    // The result is the length without the terminator: 6 for Serial, 4 for the arrow with its
    // spaces, 8 for Parallel, 18 in all.
    EXPECT_EQ(ConverterTypeText(CONNECTOR_SERIAL_TO_PARALLEL, text), 18);
    EXPECT_STREQ(text, "Serial -> Parallel");
    EXPECT_EQ(ConverterTypeText(CONNECTOR_PARALLEL_TO_SERIAL, text), 18);
    EXPECT_STREQ(text, "Parallel -> Serial");
    EXPECT_INTERNAL_FAILURE(ConverterTypeText(CONNECTOR_PATCHPORT, text));
}

TEST_F(Converters, APatchportIsInUseWhenInstalledAndAskedConnectedWhenItReachesASource)
{
    tagCONNECTOR* uninstalled = connector_saveNew(CONNECTOR_PATCHPORT);
    uninstalled->wFlags = CONNECTOR_NOT_INSTALLED;
    // Connected to a path on purpose: a patchport that is not installed counts as unused in both
    // forms of the question.
    addHead(path(), uninstalled);
    EXPECT_EQ(patchportInUse(uninstalled, 0), 0);
    EXPECT_EQ(patchportInUse(uninstalled, 1), 0);
    tagCONNECTOR* free = connector_saveNew(CONNECTOR_PATCHPORT);
    // With 0 an installed patchport is in use even when nothing is connected; with 1 it must also
    // reach a source, which it does after addHead.
    EXPECT_EQ(patchportInUse(free, 0), 1);
    EXPECT_EQ(patchportInUse(free, 1), 0);
    addHead(path(), free);
    EXPECT_EQ(patchportInUse(free, 1), 1);
    // For a patchport the logical interface lies above, while both converter tests found it below.
    EXPECT_EQ(connector_getLogInterface(free), cmInt_logSuper(free)) << "below a serial path";
}

TEST_F(Converters, TheDaisyChainDumpWalksEachChainOfTheSource)
{
    tagPATH* p = path();
    // Two interfaces on the adapters A and B of controller CTRL.
    tagCONTROLLER* ctrl = controller_createInSubsystem(subsystem_saveNew(subsystemType()), "CTRL", "");
    tagSEGMENT* segment = segment_createInController(ctrl, "SEG");
    tagCUINT* first = cuInt_addToCA(CA_addToSegment(segment, "A"), "CI1", 0, INTTYPE_SERIAL);
    tagCONNECTOR* pp = connectorBetween(CONNECTOR_PATCHPORT, nullptr, first);
    std::strcpy(pp->szName, "PP1");
    addHead(p, pp);
    // Built by hand instead of through converted(), because this interface needs its own adapter
    // and has to share the path with the first chain.
    Chain second{p, cuInt_addToCA(CA_addToSegment(segment, "B"), "", 0, INTTYPE_PARALLEL),
                 converter(CONNECTOR_SERIAL_TO_PARALLEL, "CV1")};
    addHead(p, second.cuInt);
    converter_insertAbove(second.converter, second.cuInt);

    // Started from the interface of chain 0, the dump still covers both chains, as it goes up to
    // the source and walks its entries.
    ASSERT_TRUE(writeDaisyChain(first));
    const std::string text = readFile(plat_getDriveRoot('d') + "/daisychain.txt");
    // An interface is written as controller, adapter and name, with 0 in the last place when it
    // has no name. The closing line of a chain shows where the lowest object points, so a wrong
    // lpSuper would be visible there.
    const std::string expected = "\n"
                                 "\nChain #0:\n"
                                 "  PATCHPRT: PP1\n  CCI: CTRL.A.CI1\n"
                                 "  Bottom obj points up to PATCHPRT: PP1\n"
                                 "\nChain #1:\n"
                                 "  CONVERTR: CV1\n  CCI: CTRL.B.0\n"
                                 "  Bottom obj points up to CONVERTR: CV1\n";
    for (const char* standIn : {"CUINT ", "CHPID ", "CONVERTER ", "PATCHPORT ", "XBARPORT "})
        EXPECT_EQ(text.find(standIn), std::string::npos) << standIn;
    EXPECT_EQ(text, expected) << "a path without a CHPID writes an empty line";
}

TEST_F(Converters, AUnitOfLinkAndConverterChangesBacksOut)
{
    Chain c = converted("CV1");
    cabled(c.converter, "F1", CABLE_SM_JUMPER);
    tagCUINT* other = cuInt();
    tagCONNECTOR* pp = connectorBetween(CONNECTOR_PATCHPORT, nullptr, other);
    pp->wOrientation = SUPER_IS_BACK;
    addHead(path(0x20), pp);
    tamboLink_build(&other->cm);
    tagCONNECTOR* replacement = converter(CONNECTOR_SERIAL_TO_PARALLEL, "CV2");
    // Units left from the setup are dropped before the note is taken, so the note describes the
    // state in which the unit below starts.
    dropUnits();
    StoreNote* note = comp_noteStore();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    // The unit chains changes that depend on each other: the replacement takes the cable and
    // losses of CV1, then is itself removed, so backing out has to restore CV1 with its cable,
    // link and place in the chain.
    converter_replace(replacement, c.converter);
    converter_remove(replacement);
    disconnect_patchport(pp);
    tamboLink_destroy(&other->cm);
    undo_redoInProgressPrivate();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    // Removing CV2 inside the unit would have left it remembered. After backing out CV1 is in use
    // again and nothing may be remembered.
    EXPECT_EQ(connector_getLastDisconnected(CONNECTOR_SERIAL_TO_PARALLEL), nullptr);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

} // namespace
