/*
 * Checks the change of a path between serial, parallel and other interface types, and the linking
 * of two paths through a controller. A test asks a canChange query first, and a change that the
 * query refuses must end in an internal failure when made anyway. The serial and parallel change
 * functions return whether connections below were adapted, not whether the type changed. Notes of
 * the store, compared later, show that undo restores everything and that refused calls leave no
 * trace.
 */
#include <gtest/gtest.h>

#include <string>

#include "connect_fixture.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/distart.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "di/subsystp.h"
#include "objs/comp.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "plat/msgbox.h"
#include "support/scripted_user.h"

namespace {

class PathTypes : public kwbtest::ConnectFixture {
protected:
    // A fresh unit of work, so that a test sees only its own entries.
    static void freshUnit()
    {
        // The order matters: the entries of the setup are dropped first, then a new unit is opened
        // for the calls under test. backOut can then undo those calls without touching the setup.
        dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    }
    static uint16_t kindAbove(const tagCUINT* c)
    {
        // The cast is made only after the check that the object above is a converter. 0 means that
        // there is none directly above the interface.
        return physObj_isConverter(c->lpSuper) ? reinterpret_cast<tagCONNECTOR*>(c->lpSuper)->wKind : 0;
    }
    // Backs out the unit in progress; the store must be as noted.
    static void backOut(StoreNote* note)
    {
        // Whatever the name suggests, this takes back the entries of the open unit, as the
        // comparison with the earlier note requires.
        undo_redoInProgressPrivate();
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        // A unit has to be open again for whatever the test does next.
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    }
    // The 3365 box the refusal shows, answered by the scripted user.
    void expectRefusalBox(kwbtest::ScriptedUser& user, const tagPATH* p)
    {
        user.answerBox(IDOK, {fmt(3365, name(p)), di_caption(), MB_OK | MB_ICONERROR, window()});
    }
};

TEST_F(PathTypes, APathWithoutConnectionsChangesToAnyType)
{
    for (int32_t from : {INTTYPE_PARALLEL, INTTYPE_SERIAL, INTTYPE_IOC, INTTYPE_INTERNAL}) {
        SCOPED_TRACE(from);
        tagPATH* p = path(0x10, from);
        EXPECT_TRUE(path_canChangeToParallel(p, nullptr));
        EXPECT_TRUE(path_canChangeToSerial(p, nullptr));
        EXPECT_TRUE(path_canChangeToOther(p, nullptr));
        // False, although the type does change: without connections there is nothing below to
        // adapt. The check after each call confirms the new type.
        EXPECT_FALSE(path_changeTypeToSerial(p));
        EXPECT_TRUE(path_isSerial(p));
        EXPECT_FALSE(path_changeTypeToParallel(p));
        EXPECT_TRUE(path_isParallel(p));
        EXPECT_EQ(path_changeTypeToOther(p, INTTYPE_IOC), 0);
        EXPECT_TRUE(path_isType(p, INTTYPE_IOC));
    }
}

TEST_F(PathTypes, TheSameTypeChangesNothingAndLogsNothing)
{
    tagPATH* serial = path(0x10, INTTYPE_SERIAL);
    tagPATH* parallel = path(0x11, INTTYPE_PARALLEL);
    connect(ci(cuIntOfType(INTTYPE_SERIAL)), ci(serial));
    connect(ci(cuIntOfType(INTTYPE_PARALLEL)), ci(parallel));
    tagPATH* ioc = path(0x12, INTTYPE_IOC);
    // The connects above logged entries of their own. Dropping them first lets the empty unit
    // prove that the three calls logged nothing.
    dropUnits();
    StoreNote* note = comp_noteStore();
    EXPECT_FALSE(path_changeTypeToSerial(serial));
    EXPECT_FALSE(path_changeTypeToParallel(parallel));
    EXPECT_EQ(path_changeTypeToOther(ioc, INTTYPE_IOC), 0);
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_TRUE(undo_inProgressIsEmpty()) << "no undo entry";
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
}

TEST_F(PathTypes, AParallelCuInterfaceGetsAndLosesTheSerialToParallelConverter)
{
    tagPATH* p = path(0x10, INTTYPE_PARALLEL);
    tagCUINT* cu = cuIntOfType(INTTYPE_PARALLEL);
    connect(ci(cu), ci(p));
    ASSERT_EQ(kindAbove(cu), 0);
    freshUnit();
    StoreNote* parallel = comp_noteStore();
    ASSERT_TRUE(path_canChangeToSerial(p, nullptr));
    EXPECT_TRUE(path_changeTypeToSerial(p));
    EXPECT_TRUE(path_isSerial(p));
    // The converter now sits between the two: it is directly above the interface, and the path is
    // found one step further up.
    EXPECT_EQ(kindAbove(cu), CONNECTOR_SERIAL_TO_PARALLEL);
    EXPECT_EQ(cableSrc_logSuper(cu->lpSuper), hdr(p));

    ASSERT_TRUE(path_canChangeToParallel(p, nullptr));
    EXPECT_TRUE(path_changeTypeToParallel(p));
    EXPECT_TRUE(path_isParallel(p));
    EXPECT_EQ(kindAbove(cu), 0);
    EXPECT_EQ(cu->lpSuper, hdr(p));
    // Both changes lie in one unit, so this has to undo the removal of the converter as well as
    // its insertion.
    backOut(parallel);
    EXPECT_TRUE(path_isParallel(p));
}

TEST_F(PathTypes, UndoOfTheChangeBackRestoresTheConverter)
{
    tagPATH* p = path(0x10, INTTYPE_PARALLEL);
    tagCUINT* cu = cuIntOfType(INTTYPE_PARALLEL);
    connect(ci(cu), ci(p));
    ASSERT_TRUE(path_changeTypeToSerial(p));
    // The change to serial stays outside the new unit. Backing out then reverses only the change
    // to parallel, and the converter that it removed must be there again.
    freshUnit();
    StoreNote* serial = comp_noteStore();
    EXPECT_TRUE(path_changeTypeToParallel(p));
    backOut(serial);
    EXPECT_TRUE(path_isSerial(p));
    EXPECT_EQ(kindAbove(cu), CONNECTOR_SERIAL_TO_PARALLEL);
}

TEST_F(PathTypes, ASerialCuInterfaceTradesItsSerialLinkForAParallelToSerialConverter)
{
    tagPATH* p = path(0x10, INTTYPE_SERIAL);
    tagCUINT* cu = cuIntOfType(INTTYPE_SERIAL);
    connect(ci(cu), ci(p));
    // A serial interface on a serial path has a link that lists its two ends, the upper one first.
    ASSERT_NE(cu->cm.lpTamboLink, nullptr);
    freshUnit();
    StoreNote* note = comp_noteStore();
    // The path turns parallel while the interface stays serial, so a converter goes between them.
    // The stretch below it is still serial and keeps a link, whose upper end is now the converter
    // instead of the path.
    EXPECT_TRUE(path_changeTypeToParallel(p));
    EXPECT_EQ(kindAbove(cu), CONNECTOR_PARALLEL_TO_SERIAL);
    ASSERT_NE(cu->cm.lpTamboLink, nullptr);
    EXPECT_EQ(kwbtest::PhysTest::elements<tagHEADER>(cu->cm.lpTamboLink->vlaMembers),
              (std::vector<tagHEADER*>{hdr(cu->lpSuper), hdr(cu)}))
        << "the serial link now starts at the converter";
    EXPECT_TRUE(path_changeTypeToSerial(p));
    EXPECT_EQ(kindAbove(cu), 0);
    ASSERT_NE(cu->cm.lpTamboLink, nullptr);
    EXPECT_EQ(kwbtest::PhysTest::elements<tagHEADER>(cu->cm.lpTamboLink->vlaMembers),
              (std::vector<tagHEADER*>{hdr(p), hdr(cu)}));
    backOut(note);
}

TEST_F(PathTypes, ASerialPathOnADirectorPortOrALinkageStaysSerial)
{
    subsystp_createDefault();
    tagPATH* onPort = path(0x10, INTTYPE_SERIAL);
    connect(ci(socket(director(0x21), 0x05)), ci(onPort));
    tagPATH* linked = path(0x11, INTTYPE_SERIAL);
    connectPaths(linked, path(0x12, INTTYPE_SERIAL));
    for (tagPATH* p : {onPort, linked}) {
        SCOPED_TRACE(name(p));
        StoreNote* note = comp_noteStore();
        EXPECT_FALSE(path_canChangeToParallel(p, nullptr)) << "silently without a window";
        kwbtest::ScriptedUser user;
        // Clears the beep logged for the path before, since exactly one is expected for each.
        plat_clearUserLog();
        expectRefusalBox(user, p);
        EXPECT_FALSE(path_canChangeToParallel(p, window()));
        EXPECT_EQ(user.log(PlatLogKind::Beep), (std::vector<std::string>{"beep 0x0"}));
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        // The change function does not refuse politely: a caller has to ask
        // path_canChangeToParallel first.
        EXPECT_INTERNAL_FAILURE(path_changeTypeToParallel(p));
    }
}

TEST_F(PathTypes, TwoParallelConnectionsOneOfThemSerialBelowStayParallel)
{
    tagPATH* p = path(0x10, INTTYPE_PARALLEL);
    connect(ci(cuIntOfType(INTTYPE_PARALLEL)), ci(p));
    EXPECT_TRUE(path_canChangeToSerial(p, nullptr)) << "one connection may always change";
    connect(ci(cuIntOfType(INTTYPE_PARALLEL)), ci(p));
    EXPECT_TRUE(path_canChangeToSerial(p, nullptr)) << "both interfaces parallel";
    // A second connection brings in the rule: with two of them, one serial interface is enough to
    // refuse the change.
    tagPATH* mixed = path(0x11, INTTYPE_PARALLEL);
    connect(ci(cuIntOfType(INTTYPE_PARALLEL)), ci(mixed));
    connect(ci(cuIntOfType(INTTYPE_SERIAL)), ci(mixed));
    ASSERT_EQ(mixed->lConnCount, 2);
    EXPECT_FALSE(path_canChangeToSerial(mixed, nullptr));
    EXPECT_INTERNAL_FAILURE(path_changeTypeToSerial(mixed));
}

TEST_F(PathTypes, AParallelPathEndingAtAnOpenPatchportBecomesSerialAlone)
{
    tagPATH* p = path(0x10, INTTYPE_PARALLEL);
    connectObjs(back(0), ci(p));
    ASSERT_EQ(p->lConnCount, 1);
    // Counted before the change, to show that no converter is created for a run that ends at a
    // patchport.
    const int32_t connectors = op_countObjs(TYPE_CONNECTOR);
    ASSERT_TRUE(path_canChangeToSerial(p, nullptr));
    EXPECT_FALSE(path_changeTypeToSerial(p)) << "no interface below to adapt";
    EXPECT_TRUE(path_isSerial(p));
    EXPECT_EQ(op_countObjs(TYPE_CONNECTOR), connectors);
    // The change works in one direction only: the path could become serial, but cannot go back
    // while the patchport is open.
    EXPECT_FALSE(path_canChangeToParallel(p, nullptr)) << "an open patchport run stays as it is";
}

TEST_F(PathTypes, OtherKindsOnlyWithoutConnectionsAndInvalidTypesFail)
{
    tagPATH* ioc = path(0x10, INTTYPE_SERIAL);
    connect(ci(cuIntOfType(INTTYPE_SERIAL)), ci(ioc));
    // The field is set directly because path_canChangeToOther refuses a path with connections, so
    // the call could not produce this state.
    ioc->lInterfaceType = INTTYPE_IOC;
    EXPECT_FALSE(path_canChangeToParallel(ioc, nullptr));
    EXPECT_FALSE(path_canChangeToSerial(ioc, nullptr));
    EXPECT_FALSE(path_canChangeToOther(ioc, nullptr));
    EXPECT_INTERNAL_FAILURE(path_changeTypeToOther(ioc, INTTYPE_INTERNAL));

    // 3 is not a valid interface type, and the queries fail on it instead of answering false.
    tagPATH* invalid = path(0x11, 3);
    EXPECT_INTERNAL_FAILURE(path_canChangeToParallel(invalid, nullptr));
    EXPECT_INTERNAL_FAILURE(path_canChangeToSerial(invalid, nullptr));
}

class PathLinkage : public kwbtest::ConnectFixture {
protected:
    void SetUp() override
    {
        // The default subsystem is created after the base setup and before any test links two
        // paths.
        ConnectFixture::SetUp();
        subsystp_createDefault();
    }
};

TEST_F(PathLinkage, ASerialCtcConnectMarksTheControllerAndTheChange)
{
    tagPATH* p = path(0x10, INTTYPE_SERIAL);
    tagPATH* q = path(0x11, INTTYPE_SERIAL);
    // Reset first, so that the 1 read below must come from this connect.
    setSCTCChanged(0);
    ASSERT_TRUE(path_connectSCTCPath(p, q));
    const tagCONTROLLER* controller = path_getLinkageController(p);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(path_getLinkageController(q), controller);
    EXPECT_EQ(controller->wClass, CONTROLLER_CLASS_SCTC);
    EXPECT_TRUE(controller_isPhysicalSCTC(controller));
    EXPECT_EQ(getSCTCChanged(), 1);
    // The partner is found from either end. The coupling query gives null for the same pair,
    // because the controller has the SCTC class.
    EXPECT_EQ(path_otherSCTCPath(p), q);
    EXPECT_EQ(path_otherSCTCPath(q), p);
    EXPECT_EQ(path_otherCFPath(p), nullptr);
}

TEST_F(PathLinkage, ACouplingConnectLeavesTheCouplingClass)
{
    tagPATH* p = path(0x10, INTTYPE_SERIAL);
    tagPATH* q = path(0x11, INTTYPE_SERIAL);
    setSCTCChanged(0);
    ASSERT_TRUE(path_connectCFPath(p, q));
    const tagCONTROLLER* controller = path_getLinkageController(p);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller_isPhysicalCF(controller));
    EXPECT_EQ(path_otherCFPath(p), q);
    EXPECT_EQ(path_otherSCTCPath(p), nullptr);
    // Only a serial CTC connect sets the change mark; a coupling connect leaves it at 0.
    EXPECT_EQ(getSCTCChanged(), 0);
}

TEST_F(PathLinkage, ARefusedConnectChangesNothing)
{
    tagPATH* p = path(0x10, INTTYPE_SERIAL);
    tagPATH* parallel = path(0x11, INTTYPE_PARALLEL);
    setSCTCChanged(0);
    StoreNote* note = comp_noteStore();
    // A serial path cannot be linked to a parallel one, nor a path to itself. Both calls report
    // false without an internal failure, and the store must equal the note.
    EXPECT_FALSE(path_connectSCTCPath(p, parallel));
    EXPECT_FALSE(path_connectCFPath(p, p));
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_EQ(getSCTCChanged(), 0);
}

} // namespace
