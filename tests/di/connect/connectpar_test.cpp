/*
 * Connects interfaces to paths and director sockets and checks the chain of entries the source
 * keeps. Where the types differ, a converter joins the two: a parallel-to-serial one stands above
 * the one serial interface it serves, while a serial-to-parallel one takes entry 0 of a serial
 * source with one parallel interface below it, and further parallel entries hang from the source
 * itself. Disconnecting undoes this, and a refused connection must leave the store equal to a note
 * taken just before it.
 */
#include <gtest/gtest.h>

#include "connect_fixture.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/connector.h"
#include "di/switch.h"
#include "objs/comp.h"
#include "objs/op.h"

namespace {

class DaisyChains : public kwbtest::ConnectFixture {
protected:
    static tagHEADER* head(const void* source, int index) { return logcableSrc_getSubCmInt(source, index); }
    static int heads(const void* source) { return logcableSrc_getnSubCmInts(source); }
    // An entry that is no converter is reported by the expectation, which does not stop the test,
    // so the cast pointer is returned all the same.
    static tagCONNECTOR* converterAt(const void* source, int index)
    {
        tagHEADER* h = head(source, index);
        EXPECT_TRUE(physObj_isConverter(h));
        return reinterpret_cast<tagCONNECTOR*>(h);
    }
};

TEST_F(DaisyChains, ASerialInterfaceOnAParallelPathHangsBelowANewParallelToSerialConverter)
{
    tagPATH* p = path(0x10, INTTYPE_PARALLEL);
    tagCUINT* cu = cuIntOfType(INTTYPE_SERIAL);
    connect(ci(cu), ci(p));
    ASSERT_EQ(heads(p), 1);
    tagCONNECTOR* converter = converterAt(p, 0);
    EXPECT_EQ(converter->wKind, CONNECTOR_PARALLEL_TO_SERIAL);
    EXPECT_EQ(converter->lpUpper, hdr(p));
    EXPECT_EQ(converter->lpLower, hdr(cu));
    EXPECT_EQ(cu->lpSuper, hdr(converter));
    // The serial link belongs to the lower end of the serial stretch, here the interface. With a
    // serial-to-parallel converter it is the converter that carries it.
    EXPECT_NE(cu->cm.lpTamboLink, nullptr) << "the serial link below the converter";
    // The logical connection looks through the converter, although lpSuper stops at it.
    EXPECT_EQ(ci(cu).getLogicalConnection(), ci(p));
}

TEST_F(DaisyChains, ParallelInterfacesOnASerialPathShareOneSerialToParallelConverter)
{
    tagPATH* p = path(0x10, INTTYPE_SERIAL);
    tagCUINT* first = cuIntOfType(INTTYPE_PARALLEL);
    connect(ci(first), ci(p));
    ASSERT_EQ(heads(p), 1);
    tagCONNECTOR* converter = converterAt(p, 0);
    EXPECT_EQ(converter->wKind, CONNECTOR_SERIAL_TO_PARALLEL);
    EXPECT_EQ(converter->lpLower, hdr(first));
    EXPECT_NE(converter->cm.lpTamboLink, nullptr);

    // At position 0 the newcomer takes the place below the converter.
    tagCUINT* second = cuIntOfType(INTTYPE_PARALLEL);
    // The chain changes from the converter with first below it to the converter with second below
    // it, followed by first as entry 1. The converter stays entry 0 because the path above it is
    // serial.
    connect(ci(second), ci(p), 0);
    ASSERT_EQ(heads(p), 2);
    EXPECT_EQ(converterAt(p, 0), converter);
    EXPECT_EQ(converter->lpLower, hdr(second));
    EXPECT_EQ(head(p, 1), hdr(first));
    EXPECT_EQ(first->lpSuper, hdr(p)) << "entry 1 hangs from the path itself";

    tagCUINT* third = cuIntOfType(INTTYPE_PARALLEL);
    connect(ci(third), ci(p), -1);
    ASSERT_EQ(heads(p), 3);
    EXPECT_EQ(head(p, 2), hdr(third));
    for (tagCUINT* cu : {first, second, third})
        EXPECT_EQ(ci(cu).getLogicalConnection(), ci(p));
}

// The open end of a parallel interface's chain is a patchport, whose cable
// end is serial by kind: it took a parallel-to-serial converter.
TEST_F(DaisyChains, AParallelInterfaceThroughAGeneralBoxNeedsNoConverter)
{
    tagCABINET* box = generalBox_create("GB", "", "", 2, 1);
    tagPANEL* panel = cabinet_addPanel(box, "P", 1, 2, CABINET_BUILTIN_FORMATS[0], "", true);
    tagCONNECTOR* gbp = panel_getPatchportByIndex(panel, 0);
    tagCUINT* cu = cuIntOfType(INTTYPE_PARALLEL);
    connectPatchport(ConnectionInterface(phys(gbp), 0), ci(cu));
    tagPATH* p = path(0x10, INTTYPE_PARALLEL);
    // The call names the interface, but the open upper end of its chain, the patchport, becomes
    // the entry of the path.
    connect(ci(cu), ci(p));
    ASSERT_EQ(heads(p), 1);
    EXPECT_EQ(head(p, 0), hdr(gbp));
    EXPECT_EQ(gbp->lpUpper, hdr(p));
    EXPECT_EQ(ci(cu).getLogicalConnection(), ci(p));
    EXPECT_EQ(op_countObjs(TYPE_CONNECTOR), 8) << "the cabinet's six patchports and the box's two, no converter";
    // Disconnecting at the interface takes the whole entry off the path, patchport included.
    disconnectPhysically(ci(cu));
    EXPECT_EQ(heads(p), 0);
}

TEST_F(DaisyChains, RefusalsChangeNothing)
{
    tagSWITCH* crossbar = switch_saveNew(2, 2);
    tagPATH* parallelPath = path(0x11, INTTYPE_PARALLEL);
    tagDIRSOC* s = socket(director(0x21), 0x05);
    tagPATH* serving = path(0x12, INTTYPE_SERIAL);
    // This path has to serve a serial interface already, since an empty serial path would accept
    // the parallel one of the third case through a converter.
    connect(ci(cuIntOfType(INTTYPE_SERIAL)), ci(serving));
    const struct {
        ConnectionInterface lower, upper;
        std::string text;
    } cases[] = {
        {ci(cuIntOfType(INTTYPE_SERIAL)), ci(crossbar->lpLinks[0]), fmt(7341)},
        {ci(s), ci(parallelPath), fmt(7340)},
        {ci(cuIntOfType(INTTYPE_PARALLEL)), ci(serving), fmt(7342)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Taken after the table has created its interfaces, so that the comparison sees just what
        // the refusal and the query did.
        StoreNote* note = comp_noteStore();
        EXPECT_EQ(refusal(c.lower, c.upper), c.text);
        EXPECT_FALSE(canConnectPhysically(c.lower, c.upper, nullptr));
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    }
}

// An import of 65 connections to one parallel CHPID reached the full chain
// as an internal failure; the 65th is refused as a connected target.
TEST_F(DaisyChains, AFullChainRefusesTheSixtyFifthEntryBeforeAnyChange)
{
    tagPATH* parallelPath = path(0x20, INTTYPE_PARALLEL);
    tagPATH* serialPath = path(0x21, INTTYPE_SERIAL);
    // The converter on the serial path shares entry 0 with an interface, so 64 interfaces fill 64
    // entries on both paths and the next one is the 65th.
    for (int i = 0; i < CABLESRC_MAX_HEADS; ++i) {
        connect(ci(cuIntOfType(INTTYPE_PARALLEL)), ci(parallelPath));
        connect(ci(cuIntOfType(INTTYPE_PARALLEL)), ci(serialPath));
    }
    for (tagPATH* p : {parallelPath, serialPath}) {
        // Inserting in front has to be refused like appending, as both would need one more entry.
        for (int32_t position : {-1, 0}) {
            SCOPED_TRACE(position);
            const ConnectionInterface lower = ci(cuIntOfType(INTTYPE_PARALLEL));
            StoreNote* note = comp_noteStore();
            char text[RINGSTRING_SIZE] = "";
            EXPECT_FALSE(doConnectPhysically(lower, ci(p), position, false, nullptr, text));
            EXPECT_EQ(std::string(text), fmt(7343, ci(p).getShortName()));
            EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        }
    }
}

TEST_F(DaisyChains, TheLastParallelInterfaceTakesTheConverterAndTheSocketBecomesAPortAgain)
{
    tagDIRSOC* s = socket(director(0x21), 0x05);
    tagCUINT* cu = cuIntOfType(INTTYPE_PARALLEL);
    connect(ci(cu), ci(s));
    // Connecting turns the plug of the socket from a port into a link, and it must turn back once
    // the last entry is gone.
    ASSERT_EQ(plug(s)->type, TYPE_DIRLINK);
    ASSERT_EQ(op_countObjs(TYPE_CONNECTOR), 7) << "six patchports and the converter";
    disconnectPhysically(ci(cu));
    EXPECT_EQ(plug(s)->type, TYPE_DIRPORT);
    EXPECT_FALSE(ci(s).isConnected());
    EXPECT_EQ(cu->lpSuper, nullptr);
    EXPECT_EQ(op_countObjs(TYPE_CONNECTOR), 6) << "an anonymous converter is deleted";
}

TEST_F(DaisyChains, DisconnectingTheInterfaceBelowTheConverterMovesEntryOneThere)
{
    tagPATH* p = path(0x10, INTTYPE_SERIAL);
    tagCUINT* first = cuIntOfType(INTTYPE_PARALLEL);
    tagCUINT* second = cuIntOfType(INTTYPE_PARALLEL);
    connect(ci(first), ci(p));
    connect(ci(second), ci(p));
    tagCONNECTOR* converter = converterAt(p, 0);
    // The entries were the converter with first, then second. The serial path still needs a
    // converter for second, so entry 1 moves below it and the chain shrinks from 2 to 1.
    disconnectPhysically(ci(first));
    ASSERT_EQ(heads(p), 1);
    EXPECT_EQ(head(p, 0), hdr(converter));
    EXPECT_EQ(converter->lpLower, hdr(second));
    EXPECT_EQ(second->lpSuper, hdr(converter));
    EXPECT_EQ(first->lpSuper, nullptr);
    EXPECT_EQ(ci(second).getLogicalConnection(), ci(p));
}

TEST_F(DaisyChains, DisconnectingAParallelToSerialEntryTakesTheConverterOutOfTheChain)
{
    tagPATH* p = path(0x10, INTTYPE_PARALLEL);
    tagCUINT* serial = cuIntOfType(INTTYPE_SERIAL);
    tagCUINT* parallel = cuIntOfType(INTTYPE_PARALLEL);
    connect(ci(serial), ci(p));
    connect(ci(parallel), ci(p));
    // This converter serves just the serial interface, so both leave together with the serial
    // link, and the parallel interface moves from entry 1 to entry 0.
    disconnectPhysically(ci(serial));
    ASSERT_EQ(heads(p), 1);
    EXPECT_EQ(head(p, 0), hdr(parallel));
    EXPECT_EQ(serial->lpSuper, nullptr);
    EXPECT_EQ(serial->cm.lpTamboLink, nullptr);
    EXPECT_EQ(op_countObjs(TYPE_CONNECTOR), 6);
}

TEST_F(DaisyChains, TheUpgradeHangsEveryEntryButTheFirstFromItsSource)
{
    tagPATH* p = path(0x10, INTTYPE_PARALLEL);
    tagCUINT* cus[3];
    for (tagCUINT*& cu : cus)
        cu = cuIntOfType(INTTYPE_PARALLEL);
    addHead(p, cus[0]);
    // The old form: each later entry hangs below the one before it.
    for (int i = 1; i < 3; ++i) {
        logcableSrc_insertSubCmInt(p, cus[i], i);
        // The path lists three entries before and after the upgrade; what changes is where lpSuper
        // points and the cable of the later entry.
        cus[i]->lpSuper = hdr(cus[i - 1]);
    }
    cabled(cus[0], "C0", 1);
    cabled(cus[1], "C1", 1);
    diUpgradeDaisyChains();
    for (tagCUINT* cu : cus)
        EXPECT_EQ(cu->lpSuper, hdr(p));
    EXPECT_NE(cus[0]->cm.lpCable, nullptr) << "entry 0 keeps its links";
    EXPECT_EQ(cus[1]->cm.lpCable, nullptr);
    EXPECT_EQ(heads(p), 3);
}

} // namespace
