/*
 * Runs LOGLINK records through import_applyLoglinkTable over a small model and checks which losses
 * reach the target's serial link record and which messages are listed. The fixture supplies one
 * processor and one control-unit segment; a case hangs interfaces or ports below CHPID paths,
 * files records with loglink() and then calls apply(), which finishes the loading before it
 * processes. What a record may do depends on its target: whether a chain leads to it, whether a
 * link record hangs on it, and whether an earlier record has named it already.
 */
#include "di/loglink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/cuint.h"
#include "di/path.h"
#include "di/tmgr.h"
#include "import_fixture.h"
#include "objs/comp.h"
#include "objs/profile.h"

namespace {

using Strings = std::vector<std::string>;

// Interfaces added to ca_ are named by their order, so the first one a case makes is CTRL.A.0 and
// the second CTRL.A.1. A case that makes another interface earlier must renumber the targets in
// its records.
class LoglinkTable : public kwbtest::ImportTablesTest {
protected:
    void SetUp() override
    {
        ImportTablesTest::SetUp();
        proc_ = host.proc("P1");
        machine(MACHINE_STYLE_CORVELL, {proc_});
        tagSUBSYSTYPE* type = nullptr;
        tagCONTROLLER* c = typedController("CTRL", &type);
        ca_ = CA_addToSegment(segment_createInController(c, "S"), "A");
    }
    tagPATH* chpidPath(uint32_t number, int32_t type = INTTYPE_SERIAL)
    {
        tagPATH* made = PhysModelTest::path(host.chpid(proc_, number, 0, 17, 1, 0, false, 0));
        // Set by hand after the path is made, so that a case can match the path to the type of the
        // interface it hangs below it.
        made->lInterfaceType = type;
        return made;
    }
    // CTRL.A.<n>, cabled below a path of the number; with a serial link
    // when asked.
    tagCUINT* cabledCu(uint32_t number, bool link, int32_t type = INTTYPE_SERIAL)
    {
        tagCUINT* cu = cuInt_addToCA(ca_, "", -1, type);
        addHead(chpidPath(number, type), cu);
        // Without this record the interface is cabled but has nowhere to keep a loss, which is the
        // state the warning case needs.
        if (link)
            cu->cm.lpTamboLink = record<tagTAMBOLINK>(TYPE_TAMBOLINK);
        return cu;
    }
    static void loglink(const char* target, int32_t line, const Fields& losses = {})
    {
        // Copied because the Target is appended. The record's own key is P1.10 in every case, even
        // where the target hangs below path 0x30 and no path 0x10 exists, so the outcomes turn on
        // the target.
        Fields fields = losses;
        fields.emplace_back("Target", target);
        add(IETABLE_LOGLINK, "P1.10", line, fields);
    }
    static void apply()
    {
        loaded();
        // The count is read after loaded(), when the case's records are all in the store.
        ieProgress_start("Processing LOGLINK records", tmgr_recordCount(IETABLE_LOGLINK));
        import_applyLoglinkTable();
    }
    tagHPROC* proc_ = nullptr;
    tagCA* ca_ = nullptr;
};

TEST_F(LoglinkTable, BothLossesLandOnTheSerialLinkOfTheTarget)
{
    tagCUINT* cu = cabledCu(0x10, true);
    loglink("CTRL.A.0", 2, {{"Transmit Loss", "1.5"}, {"Receive Loss", "2.25"}});
    // The unit in which the model was built is closed and a new one opened before the note is
    // taken. The difference found at the end therefore comes from the import and not from the
    // set-up.
    dropUnits();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    StoreNote* note = comp_noteStore();
    apply();
    EXPECT_EQ(messages(), Strings{});
    EXPECT_FLOAT_EQ(cu->cm.lpTamboLink->fXmitLoss, 1.5f);
    EXPECT_FLOAT_EQ(cu->cm.lpTamboLink->fRecvLoss, 2.25f);
    // The store must differ from the note: the losses are a recorded change of the model.
    EXPECT_NE(comp_compareWithNote(note), COMP_OK);
}

TEST_F(LoglinkTable, ATargetMetAgainIsRefusedWithTheFileAndLineOfTheFirstEvenWhenNeitherLossWasGiven)
{
    tagCUINT* cu = cabledCu(0x10, true);
    loglink("CTRL.A.0", 2);
    loglink("CTRL.A.0", 3, {{"Transmit Loss", "4"}});
    apply();
    EXPECT_EQ(messages(), Strings{"Record not processed. The LOGLINK Target 'CTRL.A.0' was already encountered in "
                                  "file D:\\ data\\ TABLES.txt line #000002."});
    EXPECT_EQ(messageLines(), std::vector<int32_t>{3});
    EXPECT_FLOAT_EQ(cu->cm.lpTamboLink->fXmitLoss, 0.0f);
}

// The first record lies on a page of the store that went to the spill
// file long before the second is read: the stores keep one page each.
TEST_F(LoglinkTable, TheEarlierLineOfARepeatedTargetOnASpilledPageComesFromTheUpdateRegister)
{
    tmgrFreeTables();
    // The setting is in force just while tmgrInitTables runs and is removed straight after, so the
    // small store is confined to the tables made here.
    util_setPrivateProfileInt("IEMEMORYMB", 0);
    tmgrInitTables();
    util_setPrivateProfileString("IEMEMORYMB", nullptr);
    cabledCu(0x10, true);
    loglink("CTRL.A.0", 2, {{"Transmit Loss", "1"}});
    for (int32_t line = 3; line < 1003; ++line)
        loglink("NONE.A.9", line);
    loglink("CTRL.A.0", 1003, {{"Transmit Loss", "2"}});
    apply();
    const Strings all = messages();
    ASSERT_EQ(all.size(), 1001u);
    EXPECT_EQ(all.back(), "Record not processed. The LOGLINK Target 'CTRL.A.0' was already encountered in file "
                          "D:\\ data\\ TABLES.txt line #000002.");
}

// The register keeps the marks of every kind of target: a port met between
// the two records of an interface does not make the second one new.
TEST_F(LoglinkTable, ATargetMetAgainAfterATargetOfAnotherKindIsStillRefused)
{
    tagCUINT* cu = cabledCu(0x10, true);
    tagDIR* dir = director(0x0A, {0x1E});
    socketOf(dir, 0x1E)->lpHPort->eInstalled = 'Y';
    addHead(chpidPath(0x20), dirPort(dir, 0x1E));
    loglink("CTRL.A.0", 2);
    loglink("0A.1E", 3);
    loglink("CTRL.A.0", 4, {{"Transmit Loss", "4"}});
    loglink("0A.1E", 5);
    apply();
    EXPECT_EQ(messages(), (Strings{"Record not processed. The LOGLINK Target 'CTRL.A.0' was already encountered in "
                                   "file D:\\ data\\ TABLES.txt line #000002.",
                                   "Record not processed. The LOGLINK Target '0A.1E' was already encountered in "
                                   "file D:\\ data\\ TABLES.txt line #000003."}));
    EXPECT_EQ(messageLines(), (std::vector<int32_t>{4, 5}));
    EXPECT_FLOAT_EQ(cu->cm.lpTamboLink->fXmitLoss, 0.0f);
}

// Taller than any search from the target upwards goes: the walk over
// every chain finds it.
TEST_F(LoglinkTable, ATargetBelowAVeryTallChainOfPatchportsTakesItsLosses)
{
    tagCUINT* cu = cuInt_addToCA(ca_, "", -1, INTTYPE_SERIAL);
    cu->cm.lpTamboLink = record<tagTAMBOLINK>(TYPE_TAMBOLINK);
    // The chain is built from the bottom up: one patchport above the interface, then 99 more, each
    // above the last, and finally the path on top of the hundredth.
    tagCONNECTOR* top = connectorBetween(CONNECTOR_PATCHPORT, nullptr, cu);
    for (int i = 1; i < 100; ++i)
        top = connectorBetween(CONNECTOR_PATCHPORT, nullptr, top);
    addHead(chpidPath(0x30), top);
    loglink("CTRL.A.0", 2, {{"Transmit Loss", "1.5"}});
    apply();
    EXPECT_EQ(messages(), Strings{});
    EXPECT_FLOAT_EQ(cu->cm.lpTamboLink->fXmitLoss, 1.5f);
}

TEST_F(LoglinkTable, ALossWithoutASerialLinkWarnsOnlyWhenItIsNotZero)
{
    cabledCu(0x10, false);
    cabledCu(0x11, false, INTTYPE_PARALLEL);
    loglink("CTRL.A.0", 2, {{"Transmit Loss", "0"}, {"Receive Loss", "0"}});
    nextImport();
    loglink("CTRL.A.0", 2, {{"Transmit Loss", "1.5"}});
    loglink("CTRL.A.1", 3, {{"Receive Loss", "1.5"}});
    apply();
    // The interface type picks the text: CTRL.A.0 is serial but lacks the link record, while
    // CTRL.A.1 is parallel and could not have one.
    EXPECT_EQ(messages(),
              (Strings{"Transmit Loss not processed. 'CTRL.A.0' is not the target of a logically complete Tambo "
                       "connection.",
                       "Receive Loss not processed. 'CTRL.A.1' is not a serial connection target."}));
}

TEST_F(LoglinkTable, TargetsThatMayCarryNoLossAreRefusedAndChangeNothing)
{
    tagCUINT* cu = cabledCu(0x10, true);
    chpidPath(0x20);
    tagDIR* dir = director(0x0A, {0x1E});
    socketOf(dir, 0x1E)->lpHPort->eInstalled = 'Y';
    const std::string cdi = key(IETABLE_CDI, devInt_addToDA(DA_addToSegment(cuInt_getSegment(cu), "DA"), "D"));
    // The second interface of ca_, so it answers to CTRL.A.1 in the table below. It is left
    // without a path.
    cuInt_addToCA(ca_, "", -1, INTTYPE_SERIAL);
    struct Case {
        std::string target;
        Fields fields;
        // Null stands for the message that no Target of that identifier exists, which is put
        // together from the target's name in the loop.
        const char* message;
    };
    const std::vector<Case> cases = {
        {"P1.20",
         {},
         "'P1.20' is not involved in a coupling facility connection or a point-to-point SCTC connection, so it is "
         "not a valid LOGLINK Target."},
        {"0A.1E", {}, "'0A.1E' is not a valid LOGLINK Target."},
        // An interface nothing is cabled to starts no chain.
        {"CTRL.A.1", {}, "'CTRL.A.1' is not a valid LOGLINK Target."},
        {cdi, {}, nullptr},
        {"CTRL.A.0", {{"Target Type", "XCUI"}}, "'XCUI' is not an allowed table type for Target."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        nextImport();
        Fields fields = c.fields;
        // Every case asks for a loss of 3, so a record wrongly let through would have a value to
        // write and expectUnchanged could notice it.
        fields.emplace_back("Transmit Loss", "3");
        loglink(c.target.c_str(), 2, fields);
        expectUnchanged([] { apply(); });
        const std::string expected =
            c.message != nullptr ? c.message : "A Target with the identifier '" + c.target + "' does not exist.";
        EXPECT_EQ(messages(), Strings{"Record not processed. " + expected});
    }
}

} // namespace
