// The edit of a serial CTC connection in the program on the sample's
// switched CTC pair (sctc_program.h) without control units: the edit dialog
// names the director, Add New opens the new units' dialog with a row for
// the CTC side's image, OK makes one undo entry, CU<>Proc... shows the new
// unit defined to the CTC CHPID, Add Existing for the other side lists the
// new unit grey, and Undo takes the unit back; a unit the model proposes is
// offered for acceptance first.
#include "sctc_program.h"

#include <vector>

#include "di/bind.h"
#include "di/join.h"
#include "main/ctrl/cuprocdefs.h"
#include "objs/op.h"
#include "objs/records_phys.h"
#include "objs/vla.h"

namespace {

using marlocktest::SerialCtcProgram;

TEST_F(SerialCtcProgram, OnTheSampleASwitchedConnectionGetsItsFirstUnitFromTheEditAndUndoTakesItBack)
{
    const std::string path = startOnTheSample();
    bool changed = false;
    user.whenIdle([&] {
        addPair();
        connection = SCTCCPInfo_new(ctc, cnc);
        SCTCCPInfo_recompute(connection);
        changed = edsctc_editConnection(connection, false, state().mainWindow);
        SCTCCPInfo_destroy(connection);
    });
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        char name[RINGSTRING_SIZE] = {};
        shortNameObjectBarText(director, name, sizeof name);
        EXPECT_EQ(d.text(EDSCTC_IDC_ROUTED), std::string("CTC connection routed via ") + name);
        EXPECT_EQ(d.items(EDSCTC_IDC_CTC_LIST).size(), 1u) << "PROCB's channel subsystem 0";
        EXPECT_EQ(d.items(EDSCTC_IDC_CNC_LIST).size(), 1u) << "PROCA";
        picture("EDIT_SCTC_CONNECTION");
        d.click(EDSCTC_IDC_CTC_BUTTON + EDSCTC_BUTTON_ADD_NEW);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        const std::string row = d.items(EDSCTC_IDC_CTC_LIST).at(0);
        EXPECT_NE(row.find("\nN4000\n"), std::string::npos) << row;
        picture("EDIT_SCTC_CONNECTION-unit");
        d.select(EDSCTC_IDC_CTC_LIST, 0);
        d.click(EDSCTC_IDC_CTC_BUTTON + EDSCTC_BUTTON_CU_PROC);
        d.click(EDSCTC_IDC_CNC_BUTTON + EDSCTC_BUTTON_ADD_EXISTING);
        d.cancel();
    });
    user.answerDialog(SCTCDLGS_CREATE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.visible(cresctc_rowField(0, CRESCTC_FIELD_CU)));
        EXPECT_EQ(GetDlgItem(d.hwnd(), cresctc_rowField(1, CRESCTC_FIELD_CU)), nullptr) << "one row per image";
        d.setText(cresctc_rowField(0, CRESCTC_FIELD_CU), "4000");
        d.setText(cresctc_rowField(0, CRESCTC_FIELD_COUNT), "4");
        picture("CREATE_SCTC_CUS");
        d.ok();
    });
    // The new unit's definitions, from the side's CU<>Proc... button.
    user.answerDialog(PCUHCU_PROC_CNTLUNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUPROC_IDC_CU_TEXT), "4000 SCTC");
        // Defined to the CTC side through the partner's port.
        EXPECT_EQ(d.items(PCUPROC_IDC_LIST), std::vector<std::string>{"PROCA.0\t\t70.62.13"});
        picture("PROC_CNTLUNIT");
        d.cancel();
    });
    user.answerDialog(SCTCDLGS_SELECT_CU_DIALOG, [&](kwbtest::Dialog& d) {
        const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(LISTSCTC_IDC_CUS);
        ASSERT_EQ(rows.size(), 1u) << "the sample has no other CTC control unit";
        EXPECT_TRUE(rows[0].grey) << "4000 stands for PROCB's channel subsystem 0";
        picture("SELECT_SCTC_CU");
        d.cancel();
    });
    user.whenIdle([&] {
        EXPECT_TRUE(changed);
        ASSERT_NE(HCu_find(0x4000), nullptr);
        EXPECT_EQ(undoText(), "Undo create CTC control unit(s)\tAlt+Backspace");
        plat_userMenuCommand(state().mainWindow, IDM_EDIT_UNDO);
    });
    user.whenIdle([&] { EXPECT_EQ(HCu_find(0x4000), nullptr); });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

// A CTC control unit that no connection uses, with two devices and a link
// to PROCA.70 through an address that reaches no partner: the CTC list
// offers "&Unused...", which lists it.
TEST_F(SerialCtcProgram, AControlUnitNoConnectionUsesIsListedAmongTheUnusedObjects)
{
    const std::string path = startOnTheSample();
    user.whenIdle([&] {
        addPair();
        tagHCU* spare = unitOnTheCtc(0x4200, 0x14, 0);
        uow_startNull(__FILE_NAME__, __LINE__);
        for (uint32_t number : {0x0B00u, 0x0B01u})
            EXPECT_EQ(HObjs_link(spare, model.dev(number << 16, "SCTC")), 0);
        uow_end("");
        plat_userMenuCommand(state().mainWindow, IDM_EDIT_CTC_CONNECTIONS);
    });
    user.answerDialog(SCTCDLGS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.visible(SCTCLIST_IDC_UNUSED));
        d.click(SCTCLIST_IDC_UNUSED);
        d.cancel();
    });
    user.answerDialog(SCTCDLGS_UNUSED_DIALOG, [&](kwbtest::Dialog& d) {
        const std::vector<kwbtest::DrawnRow> units = d.drawnRows(SCTCUNUSED_IDC_CUS);
        ASSERT_EQ(units.size(), 1u);
        EXPECT_EQ(units[0].text.substr(0, 4), "4200");
        d.select(SCTCUNUSED_IDC_CUS, 0);
        picture("UNUSED_SCTC");
        d.cancel();
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

// A CTC control unit 4300 on PROCA.70 with the link address of the partner's
// port 13 and the CUADD of PROCB's channel subsystem 0, placed in a
// controller that no cable of the pair reaches: the model proposes it for
// that image before the edit, and Accept makes it the image's unit.
TEST_F(SerialCtcProgram, AUnitOnTheCtcChpidThatNoCableReachesIsProposedAndAccepted)
{
    const std::string path = startOnTheSample();
    bool changed = false;
    user.whenIdle([&] {
        addPair();
        // A channel subsystem as the image: no CUADD of a partition.
        unitOnTheCtc(0x4300, 0x13, 255);
        connection = SCTCCPInfo_new(ctc, cnc);
        SCTCCPInfo_recompute(connection);
        changed = edsctc_editConnection(connection, false, state().mainWindow);
        SCTCCPInfo_destroy(connection);
    });
    std::vector<kwbtest::DrawnRow> proposed;
    user.answerDialog(SCTCDLGS_EDIT_PROPOSED_DIALOG, [&](kwbtest::Dialog& d) {
        proposed = d.drawnRows(EDSCTC_IDC_CTC_LIST);
        picture("EDIT_SCTC_CONNECTION_P");
        d.ok();
    });
    std::string accepted;
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        accepted = d.items(EDSCTC_IDC_CTC_LIST).at(0);
        d.cancel();
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    ASSERT_EQ(proposed.size(), 1u) << "PROCB's channel subsystem 0";
    EXPECT_TRUE(proposed[0].grey);
    EXPECT_NE(proposed[0].text.find("4300"), std::string::npos) << proposed[0].text;
    EXPECT_NE(accepted.find("\nN4300\n"), std::string::npos) << accepted;
    EXPECT_TRUE(changed);
}

} // namespace
