/*
 * Checks the import's way of making, refusing and undoing connections, and the lookups that say
 * which record carries a cable. connectForImport takes two interfaces in either order and reports
 * a refusal as text; mcf_disconnect takes a name, an object and optional hints about what will be
 * connected next. Many tests run a table of cases over one model, so a case must leave patchports
 * loose and global flags reset for the next. Where nothing may change, a note of the store is
 * taken first and compared afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "connect_fixture.h"
#include "di/import.h"
#include "di/importconn.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/path.h"
#include "di/pcu.h"
#include "di/subsystp.h"
#include "objs/comp.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "support/imt_text.h"

namespace {

class ImportConn : public kwbtest::ConnectFixture {
protected:
    // Linkages need the default controller type.
    void SetUp() override
    {
        ConnectFixture::SetUp();
        subsystp_createDefault();
    }
    void TearDown() override
    {
        // Mismatch resolution is a global setting; left on, it would let later tests turn
        // patchport chains.
        setInMcfMismatchResolution(0);
        ConnectFixture::TearDown();
    }
    // Views a record as its cable end, so that owners of different types can be compared by
    // address. It holds for records that begin with their tagCMINT, such as CU interfaces, string
    // interfaces and connectors.
    static tagCMINT* end(const void* record) { return static_cast<tagCMINT*>(const_cast<void*>(record)); }
    // The trace lines written since the last call.
    static std::vector<std::string> traces() { return kwbtest::imtLines(); }
    void joinPieces(bool byFront);
    // Reading the trace uses it up: a second call sees only lines written after the first. Ask
    // once for each step, and call traces() to discard what preparation wrote.
    static bool traced(const std::string& text)
    {
        for (const std::string& line : traces())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(ImportConn, ACuInterfaceIsTheLowerEndInEitherOrder)
{
    for (bool cuFirst : {true, false}) {
        SCOPED_TRACE(cuFirst);
        tagPATH* p = path();
        tagCUINT* cu = cuIntOfType(INTTYPE_SERIAL);
        // The stale text shows that success empties the string rather than leaving it alone.
        std::string text = "stale";
        ASSERT_TRUE(cuFirst ? connectForImport(ci(cu), ci(p), -1, text) : connectForImport(ci(p), ci(cu), -1, text));
        EXPECT_EQ(text, "");
        // The path is the upper end whichever argument came first.
        EXPECT_EQ(cu->lpSuper, hdr(p));
    }
}

TEST_F(ImportConn, TwoPathsAreLinkedAndOnlyNonCouplingOnesBecomeSerialCtc)
{
    struct Case {
        uint32_t type;
        uint16_t linkageClass;
    } cases[] = {{kwbtest::CHPID_CFS, 128}, {3, 256}};
    // Runs on through both cases, giving CHPIDs 0x10 and 0x11 and then 0x12 and 0x13, so no path
    // is used twice.
    uint32_t number = 0x10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        tagPATH* p1 = chpidPath(number++, c.type);
        tagPATH* p2 = chpidPath(number++, c.type);
        // The changed flag is global and is reset for each case. It must stay 0 for the coupling
        // pair with class 128 and be set for the type 3 pair with class 256.
        setSCTCChanged(0);
        std::string text;
        ASSERT_TRUE(connectForImport(ci(p1), ci(p2), -1, text));
        EXPECT_EQ(path_getLinkageController(p2)->wClass, c.linkageClass);
        EXPECT_EQ(getSCTCChanged() != 0, c.linkageClass == 256);
    }
}

TEST_F(ImportConn, ADirectorSocketRecordsItsHostPort)
{
    tagDIR* dir = director(0x61);
    tagDIRSOC* s = socket(dir, 0x05);
    s->lpHPort = host.port(dir->lpHSwitch, 0x05);
    tagCUINT* cu = cuIntOfType(INTTYPE_SERIAL);
    std::string text;
    // Candidates are collected between import_init and import_terminate, so the connection has to
    // be made after the first and the list read before the second.
    import_init();
    ASSERT_TRUE(connectForImport(ci(s), ci(cu), -1, text));
    OCL candidates = ocl_new(4);
    EXPECT_EQ(import_getPortLinkCandidates(&candidates), 1);
    EXPECT_EQ(reinterpret_cast<tagHPORT*>(ocl_at(candidates, 0)), s->lpHPort);
    ocl_del(candidates);
    import_terminate();
}

TEST_F(ImportConn, ARefusalIsTheErrorText)
{
    tagPATH* serving = path(0x12, INTTYPE_SERIAL);
    std::string text = "stale";
    ASSERT_TRUE(connectForImport(ci(cuIntOfType(INTTYPE_SERIAL)), ci(serving), -1, text));
    text = "stale";
    // The path already serves a serial CU interface when the parallel one is offered. The message
    // replaces the stale text.
    EXPECT_FALSE(connectForImport(ci(cuIntOfType(INTTYPE_PARALLEL)), ci(serving), -1, text));
    EXPECT_EQ(text, fmt(7342));
}

// A row naming a side or a lower end that is already in use is refused
// with its text; the store is as it was.
TEST_F(ImportConn, AConnectedSideOrLowerEndIsRefusedAndChangesNothing)
{
    tagPATH* p = path(0x12, INTTYPE_SERIAL);
    std::string text;
    ASSERT_TRUE(connectForImport(back(0), ci(p), -1, text));
    tagCUINT* cu = cuIntOfType(INTTYPE_SERIAL);
    ASSERT_TRUE(connectForImport(ci(cu), ci(path(0x13, INTTYPE_SERIAL)), -1, text));
    tagCUINT* loose = cuIntOfType(INTTYPE_SERIAL);
    tagPATH* other = path(0x14, INTTYPE_SERIAL);
    // Taken after both permitted connections, so the comparison at the end covers the two refusals
    // and the checks between them.
    StoreNote* note = comp_noteStore();

    // The side in use is back(0), which holds the path. The message names that side first and
    // last, with the other end between.
    EXPECT_FALSE(connectForImport(back(0), ci(loose), -1, text));
    const std::string side = back(0).getShortName();
    char expected[RINGSTRING_SIZE];
    std::snprintf(expected, sizeof expected, RingString(7335), side.c_str(), ci(loose).getShortName().c_str(),
                  side.c_str());
    EXPECT_EQ(text, expected);
    EXPECT_FALSE(canConnectPatchport(back(0), ci(loose), nullptr));

    const std::string cuName = ci(cu).getShortName();
    EXPECT_TRUE(canConnectPhysically(ci(cu), ci(other), nullptr))
        << "the check leaves the disconnect of a connected lower end to its caller";
    EXPECT_FALSE(connectForImport(ci(cu), ci(other), -1, text)) << "connected logically elsewhere";
    EXPECT_EQ(text, fmt(7343, cuName));
    EXPECT_TRUE(canConnectPhysically(ci(cu), ci(cu).getLogicalConnection(), nullptr)) << "what it reaches: no change";
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
}

TEST_F(ImportConn, MismatchDisconnectionAnswersByWhatItFinds)
{
    tagPATH* p = path();
    tagCUINT* cu = cuIntOfType(INTTYPE_SERIAL);
    std::string text;
    ASSERT_TRUE(connectForImport(ci(cu), ci(p), -1, text));
    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    tagCUINT* loose = cuIntOfType(INTTYPE_SERIAL);

    EXPECT_EQ(mcf_disconnect("C", 0, phys(converter), nullptr, 0, nullptr, 0), 0);
    // -1 is kept for a name that cannot be resolved. An object with nothing attached answers 0, as
    // does a disconnect that was carried out, so 0 does not tell whether anything changed.
    EXPECT_EQ(mcf_disconnect("CAB.P.01", 0, phys(pp(0)), nullptr, 0, nullptr, 0), -1)
        << "a patchport name without a side suffix names no interface";
    EXPECT_EQ(mcf_disconnect("CAB.P.01.front", 0, phys(pp(0)), nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(mcf_disconnect("L", 0, phys(loose), nullptr, 0, nullptr, 0), 0);
    // This interface really is connected, and a hint is given with it. Both the disconnect and the
    // clearing of the hints are checked below.
    EXPECT_EQ(mcf_disconnect("I", 0, phys(cu), phys(pp(1)), 0, nullptr, 0), 0);
    EXPECT_FALSE(ci(cu).isConnected());
    EXPECT_TRUE(mcfDisconnectHints()[0].isNull()) << "the hints last one call";
}

TEST_F(ImportConn, BackingOutTheUnitRestoresTheStore)
{
    tagPATH* p = path();
    tagCUINT* cu = cuIntOfType(INTTYPE_SERIAL);
    // Closes off what preparation did, so that the back-out covers the connect and the disconnect
    // and not the creation of the two records.
    dropUnits();
    StoreNote* note = comp_noteStore();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    std::string text;
    ASSERT_TRUE(connectForImport(ci(p), ci(cu), -1, text));
    // Disconnecting by hand is part of the unit too; backing out has to undo both steps and arrive
    // at the noted state.
    EXPECT_EQ(mcf_disconnect("I", 0, phys(cu), nullptr, 0, nullptr, 0), 0);
    undo_redoInProgressPrivate();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
}

// path - pp0 - pp1 - pp2 with pp2's back open and facing down: taking the
// path off isolates the chain, which turns to face up at the hint only in
// mismatch resolution, and only when the hint is the back, which the hint
// object with side 0 names.
TEST_F(ImportConn, TheHintIsTheOtherSideAndTurnsTheIsolatedChainOnlyInMismatchResolution)
{
    const struct {
        const char* what;
        int32_t hintSide;
        bool resolving;
        bool reversed;
    } cases[] = {
        {"side 0 names the back, which faces down", 0, true, true},
        {"side 1 names the front, which faces up", 1, true, false},
        {"not resolving", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh path for each case, while the three patchports are reused and must be loose at
        // this point.
        tagPATH* p = path();
        connectPatchport(front(0), ci(p));
        connectPatchport(front(1), back(0));
        connectPatchport(front(2), back(1));
        ASSERT_TRUE(isFacingDown(back(2)));
        setInMcfMismatchResolution(c.resolving ? 1 : 0);
        // The path is taken off front(0), but the hint is the far end, pp2. The effect therefore
        // has to run along the whole chain and not only at the patchport that lost its path.
        EXPECT_EQ(mcf_disconnect("P", 0, phys(p), phys(pp(2)), c.hintSide, nullptr, 0), 0);
        EXPECT_FALSE(ci(p).isConnected());
        EXPECT_TRUE(isPatchportChainIsolated(front(0)));
        EXPECT_EQ(isFacingUp(back(2)), c.reversed);
        // When the chain is turned, pp2 becomes its top end and has nothing above it; otherwise
        // pp1 remains its upper neighbour.
        EXPECT_EQ(pp(2)->lpUpper == nullptr, c.reversed);
        EXPECT_TRUE(mcfDisconnectHints()[0].isNull());
        // Loose again for the next case.
        disconnectPatchport(front(1), nullptr);
        disconnectPatchport(front(2).isConnected() ? front(2) : back(2), nullptr);
        ASSERT_FALSE(front(0).isConnected() || back(0).isConnected() || front(1).isConnected() ||
                     back(1).isConnected() || front(2).isConnected() || back(2).isConnected());
    }
}

TEST_F(ImportConn, AnUnconnectedCrossbarPortAnswersZeroUntouched)
{
    tagSWITCH* sw = switch_saveNew(2, 1);
    StoreNote* note = comp_noteStore();
    EXPECT_EQ(mcf_disconnect("X.1", 0, phys(sw->lpPorts[0]), nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
}

// Two isolated pieces pp0 - pp1 and pp2 - pp3 joined by the import at
// pp1's back: the second piece is turned when the side it is joined by
// faces up, so that the joined chain runs one way.
void ImportConn::joinPieces(bool byFront)
{
    connectPatchport(front(1), back(0));
    connectPatchport(front(3), back(2));
    const ConnectionInterface second = byFront ? front(2) : back(3);
    // Noted before joining, because the join may turn the piece and the old direction would be
    // lost for the message below.
    const bool facedUp = isFacingUp(second);
    std::string text = "stale";
    ASSERT_TRUE(connectForImport(back(1), second, -1, text));
    EXPECT_EQ(text, "");
    // Down from the top end every patchport is reached once.
    std::set<const tagHEADER*> seen;
    // In a chain that runs one way a single patchport has no upper neighbour. Were the second
    // piece left the wrong way round, the walk from the top would reach fewer than four.
    const tagHEADER* top = nullptr;
    for (int i = 0; i < 4; ++i)
        if (pp(i)->lpUpper == nullptr)
            top = hdr(pp(i));
    ASSERT_NE(top, nullptr);
    // The walk stops at the lower end or at a patchport met before, so a chain closed into a ring
    // fails the count instead of looping forever.
    for (const tagHEADER* at = top; at != nullptr && seen.insert(at).second;)
        at = reinterpret_cast<const tagCONNECTOR*>(at)->lpLower;
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_FALSE(isFacingUp(second)) << (facedUp ? "turned" : "kept");
}

TEST_F(ImportConn, JoiningTwoPiecesByTheSecondsFrontRunsOneWay)
{
    joinPieces(true);
}

TEST_F(ImportConn, JoiningTwoPiecesByTheSecondsBackRunsOneWay)
{
    joinPieces(false);
}

TEST_F(ImportConn, TheAttributeOwnerIsTheCableEndThatCarriesTheCable)
{
    tagPATH* p = path(0x20);
    tagCUINT* cu = cuIntOfType(INTTYPE_SERIAL);
    connect(ci(cu), ci(p));
    tagCUINT* loose = cuIntOfType(INTTYPE_SERIAL);
    tagDIR* dir = director(0x61);
    tagDIRSOC* plugged = socket(dir, 0x05);
    tagDIRSOC* empty = socket(dir, 0x06);
    connect(ci(plugged), ci(path(0x21)));
    tagSWITCH* sw = switch_saveNew(2, 1);
    connect(ci(sw->lpPorts[0]), ci(path(0x22, INTTYPE_PARALLEL)));
    // Qualified because the local variable hides the fixture's function of the same name from its
    // own declaration on; devInt below has the same need.
    tagCONTROLLER* controller = PhysModelTest::controller(subsystem());
    tagDEVINT* devInt = PhysModelTest::devInt(segment(controller, 0));
    tagDEVINT* bare = devInt_addToDA(reinterpret_cast<tagDA*>(vla_get(segment(controller, 0)->vlaDAs, 0)), "E");
    tagHOS* hos = string({}, devInt);
    auto* hosInt = reinterpret_cast<tagHOSINT*>(vla_get(hos->vlaHosInts, 0));
    // A string created without a device interface, whose first interface is therefore unpaired.
    tagHOS* unpaired = string({});
    auto* looseHosInt = reinterpret_cast<tagHOSINT*>(vla_get(unpaired->vlaHosInts, 0));

    // A null owner means that no cable can hang there. For a path the answer is the lower end, the
    // CU interface, and for a device interface it is the string's interface.
    const struct {
        const char* what;
        tagPHYSOBJ* object;
        tagCMINT* owner;
    } cases[] = {
        {"a connected CU interface", phys(cu), end(cu)},
        {"an unconnected CU interface", phys(loose), nullptr},
        {"a path", phys(p), end(cu)},
        {"an unconnected path", phys(path(0x23)), nullptr},
        {"a socket stands for its plug", phys(plugged), end(plugged->lpDirPL)},
        {"an empty socket", phys(empty), nullptr},
        {"a crossbar port with a link up", phys(sw->lpPorts[0]), end(sw->lpPorts[0])},
        {"a crossbar port without", phys(sw->lpPorts[1]), nullptr},
        {"a device interface with a string", phys(devInt), end(hosInt)},
        {"a device interface without", phys(bare), nullptr},
        {"a paired string interface", phys(hosInt), end(hosInt)},
        {"an unpaired one", phys(looseHosInt), nullptr},
        {"a patchport", phys(pp(0)), end(pp(0))},
        {"a controller carries none", phys(controller), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mcf_getConnectAttributeOwner("N", 0, c.object), c.owner);
    }
    // Set after the table, since the case of a device interface with a string needs the same
    // controller without the flag. The string is still attached, yet the answer turns to null.
    controller->wFlags |= CONTROLLER_INTEGRATED;
    EXPECT_EQ(mcf_getConnectAttributeOwner("N", 0, phys(devInt)), nullptr) << "an integrated controller";
}

// The linkage cable belongs to the owning path: its owner end is the
// linkage CU interface below it (or the highest patchport above that);
// the other path's is that same end.
TEST_F(ImportConn, ALinkagePathsOwnerIsTheEndBelowTheOwningPath)
{
    tagPATH* a = chpidPath(0x10, kwbtest::CHPID_CFS);
    tagPATH* b = chpidPath(0x11, kwbtest::CHPID_CFS);
    ASSERT_TRUE(path_connectCFPath(a, b));
    // Which of the two paths owns the cable is left to the model; the test asks and takes the
    // other as its counterpart.
    tagPATH* owning = path_getLinkageCableOwningPath(a);
    ASSERT_NE(owning, nullptr);
    tagPATH* other = owning == a ? b : a;
    tagCMINT* below = mcf_getConnectAttributeOwner("A", 0, phys(owning));
    ASSERT_NE(below, nullptr);
    // With no patchport in the link, the end is the CU interface itself.
    EXPECT_EQ(below->hdr.type, TYPE_CUINT);
    EXPECT_EQ(mcf_getConnectAttributeOwner("B", 0, phys(other)), below);
}

TEST_F(ImportConn, TheFibreLinkOwnerIsTheSerialLinksCableEnd)
{
    tagPATH* p = path();
    tagCUINT* cu = cuIntOfType(INTTYPE_SERIAL);
    connectPatchport(front(0), ci(p));
    // Connecting to the path lands on the open back of pp0, because its front is already taken up
    // by the path. That gives a serial link with a patchport in the middle.
    connect(ci(cu), ci(p));
    ASSERT_TRUE(ci(cu).getConnectedInterface() == back(0));
    tagCUINT* parallel = cuIntOfType(INTTYPE_PARALLEL);
    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    // Converter and string interface are made serial so that they pass the check on the interface
    // type. The string interface is then refused for its record type, as its trace text shows.
    converter->cm.lInterfaceType = INTTYPE_SERIAL;
    tagHOS* hos = string({});
    auto* hosInt = reinterpret_cast<tagHOSINT*>(vla_get(hos->vlaHosInts, 0));
    hosInt->cm.lInterfaceType = INTTYPE_SERIAL;
    // Drops the lines written by the preparation, so that the first case is judged by its own
    // trace.
    traces();

    const struct {
        const char* what;
        tagCMINT* cableEnd;
        tagCMINT* owner;
        const char* trace;
    } cases[] = {
        {"a CU interface", end(cu), end(cu), "mcf_getFiberLinkOwner: "},
        {"a patchport by its front", end(pp(0)), end(cu), "mcf_getFiberLinkOwner: "},
        {"a converter", end(converter), end(converter), "mcf_getFiberLinkOwner: "},
        {"a parallel end", end(parallel), nullptr, "is not serial"},
        {"a string interface", end(hosInt), nullptr, "mcf_getFiberLinkOwner: unexpected type 33 of"},
        {"an unconnected serial CU interface", end(cuIntOfType(INTTYPE_SERIAL)), nullptr, "no link owner found for"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mcf_getFiberLinkOwner(c.cableEnd), c.owner);
        // Read once for each case, refused or not: a null owner alone would not show which of the
        // three reasons applied.
        EXPECT_TRUE(traced(c.trace));
    }
}

} // namespace
