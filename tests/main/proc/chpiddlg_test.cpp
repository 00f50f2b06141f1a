// The CHPID dialog against the HOM server stand-in in-process: the view
// chosen last, the control units of the logical view with their routes,
// the buttons by machine and view, Edit Object and Edit with Cancel turned
// into Close, Partitions that take the instance away, the performance data
// outside the active clowder, the edit of a channel path and the context
// commands.
#include "main/chpiddlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "chpid_fixture.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/path.h"
#include "di/subsystp.h"
#include "graf/select.h"
#include "main/assignparts.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/dgmopts.h"
#include "main/editchpid.h"
#include "main/mainlib.h"
#include "main/windialog.h"
#include "objs/msgids.h"
#include "objs/profile.h"
#include "objs/records.h"
#include "objs/vla.h"
#include "support/imt_text.h"
#include "support/sample_file.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;
using ChpidDlgTest = ChpidDialogTest;

// The first opening must find the physical view in force. The second opening is part of the same
// test because the remembered view is carried from one call of main_runDlgChpid to the next, even
// when the first dialog ends with Cancel.
TEST_F(ChpidDlgTest, TheLogicalViewListsTheControlUnitsAndIsShownAgainAtTheNextOpening)
{
    tagHPROC* p = proc("P1", false);
    tagHCHPID* c = chpid(p, 0x20);
    // Made from high to low, so that 1000 listed before 3000 shows sorting by number and not the
    // order of creation.
    for (uint32_t number : {0x3000u, 0x1000u})
        model.cuChpid(model.cu(number, "2107"), c);
    ready();
    // The handler is queued before main_runDlgChpid, because that call returns only once the
    // dialog is closed and the checks have to run inside it.
    user.answerDialog(CHPIDDLG_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(CHPIDDLG_IDC_PHYSICAL));
        EXPECT_FALSE(d.visible(CHPIDDLG_IDC_NO_ROUTE));
        EXPECT_TRUE(d.items(CHPIDDLG_IDC_OBJECTS).empty()) << "nothing cabled to the path";
        EXPECT_FALSE(d.enabled(CHPIDDLG_IDC_EDIT_OBJECT));
        EXPECT_TRUE(d.enabled(CHPIDDLG_IDC_PARTITIONS));
        EXPECT_FALSE(d.enabled(CHPIDDLG_IDC_PERFORMANCE)) << "no performance data";
        d.click(CHPIDDLG_IDC_LOGICAL);
        const Strings items = d.items(CHPIDDLG_IDC_OBJECTS);
        ASSERT_EQ(items.size(), 2u);
        // Five characters take in the star and the four hex digits; whatever follows the number is
        // left open. The star ties the row to the starred note about the missing route.
        EXPECT_EQ(items[0].substr(0, 5), "*1000") << "by number, without a route";
        EXPECT_EQ(items[1].substr(0, 5), "*3000");
        EXPECT_TRUE(d.visible(CHPIDDLG_IDC_NO_ROUTE));
        EXPECT_EQ(d.text(CHPIDDLG_IDC_NO_ROUTE), "*There is no physical route for this logical connection");
        EXPECT_TRUE(d.enabled(CHPIDDLG_IDC_EDIT_OBJECT));
        EXPECT_FALSE(d.enabled(CHPIDDLG_IDC_ORDER)) << "only in the physical view";
        d.cancel();
    });
    // Cancel with nothing changed returns 0. Switching the view does not count as a change.
    EXPECT_EQ(main_runDlgChpid(window(), c), 0);
    user.answerDialog(CHPIDDLG_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(CHPIDDLG_IDC_LOGICAL)) << "the view chosen last";
        // Going back to the physical view makes it the last choice again before the dialog closes.
        d.click(CHPIDDLG_IDC_PHYSICAL);
        d.ok();
    });
    EXPECT_EQ(main_runDlgChpid(window(), c), 1) << "OK ends with 1";
}

// The control unit is defined on the host only: the edit opens no dialog
// and changes nothing.
TEST_F(ChpidDlgTest, EditObjectNeedsASelectionAndEditsTheSelectedObject)
{
    tagHPROC* p = proc("P1", false);
    tagHCHPID* c = chpid(p, 0x20);
    tagHCU* cu = model.cu(0x1000, "2107");
    model.cuChpid(cu, c);
    ready();
    user.answerDialog(CHPIDDLG_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(CHPIDDLG_IDC_LOGICAL);
        // LB_SETCURSEL with -1 removes the selection without sending LBN_SELCHANGE, so the dialog
        // is not told and the button stays enabled. The click then reaches the handler's own test
        // for a selection.
        SendMessage(d.item(CHPIDDLG_IDC_OBJECTS), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        // Queued ahead of the click, since the box opens and is answered while the click is still
        // being handled.
        user.answerBox(IDOK,
                       kwbtest::BoxMatch{RingString(MSGID_NO_ITEM_IS_SELECTED), std::nullopt, MB_OK | MB_ICONHAND});
        d.click(CHPIDDLG_IDC_EDIT_OBJECT);
        d.select(CHPIDDLG_IDC_OBJECTS, 0);
        d.click(CHPIDDLG_IDC_EDIT_OBJECT);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "nothing changed";
        d.cancel();
    });
    EXPECT_EQ(main_runDlgChpid(window(), c), 0);
    // With no dialog opened and no change made, the trace is the evidence that the edit was
    // entered.
    bool traced = false;
    for (const std::string& line : kwbtest::imtLines())
        traced = traced || line.find("editObjectOrCable: ") != std::string::npos;
    EXPECT_TRUE(traced);
}

TEST_F(ChpidDlgTest, EditOpensTheEditChpidDialogAndStatusTheLiveStatus)
{
    tagHPROC* p = proc("P1", false);
    tagHCHPID* c = chpid(p, 0x20);
    ready();
    user.answerDialog(CHPIDDLG_DIALOG, [&](kwbtest::Dialog& d) {
        // The edit dialog opens on top of the CHPID dialog, so its answer is queued from within
        // the outer handler. Each answer serves one opening, which is why a second one is queued
        // before the next click.
        user.answerDialog(EDITCHPID_DIALOG, [](kwbtest::Dialog& e) { e.cancel(); });
        d.click(CHPIDDLG_IDC_EDIT);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "nothing changed";
        user.answerDialog(EDITCHPID_DIALOG, [](kwbtest::Dialog& e) {
            e.setText(EDITCHPID_IDC_DESCRIPTION, "renamed");
            e.ok();
        });
        d.click(CHPIDDLG_IDC_EDIT);
        // A committed edit cannot be taken back by leaving this dialog, so the button now reads
        // Close.
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        EXPECT_NE(d.text(CHPIDDLG_IDC_DESCRIPTION).find("renamed"), std::string::npos) << "the line refreshed";
        d.click(CHPIDDLG_IDC_STATUS);
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    // The same button gave 0 in the tests without a change; after the renaming the result is 1
    // although the dialog is left through Cancel.
    EXPECT_EQ(main_runDlgChpid(window(), c), 1);
    EXPECT_GT(sent(HRB_SCOPED_QUERY), 0u) << "Status asked the Skelda hosts";
    EXPECT_EQ(user.log(PlatLogKind::Help).size(), 1u);
}

// Order... on a parallel path of two control-unit interfaces: offered in the
// physical view only; a committed order refills the list and turns Cancel
// into Close.
TEST_F(ChpidDlgTest, OrderOfAParallelPathIsOfferedInThePhysicalViewAndAChangeClosesIt)
{
    tagHPROC* p = proc("P1", false);
    tagHCHPID* c = chpid(p, 0x10, 1);
    tagPATH* path = c->lpPath;
    // Set before the connections below, so that the path and the control-unit interfaces joined to
    // it are both parallel.
    path->lInterfaceType = INTTYPE_PARALLEL;
    tagSUBSYSTYPE* type = subsystp_saveNew();
    std::strcpy(type->szUnitType, "3990");
    std::strcpy(type->szDevType, "3390-A");
    type->wClass = 1;
    // Each round builds a whole chain of its own, from subsystem to interface, giving the path two
    // separate ends: C1 at k = 0 and C2 at k = 1.
    for (int32_t k = 0; k < 2; ++k) {
        tagCONTROLLER* controller = controller_createInSubsystem(subsystem_saveNew(type), k == 0 ? "C1" : "C2", "S");
        tagCUINT* cuInt = cuInt_addToCA(CA_addToSegment(segment_createInController(controller, "SEG"), "CA"), "A", 0,
                                        INTTYPE_PARALLEL);
        ASSERT_TRUE(cmInt_connectPhysically(&cuInt->cm, reinterpret_cast<tagPHYSOBJ*>(path), k, nullptr));
    }
    ready();
    // The ends are remembered before the dialog runs, because the reordering changes lpSubs itself
    // and the old order could not be read from it afterwards.
    tagHEADER* const first = path->lpSubs[0];
    tagHEADER* const second = path->lpSubs[1];
    user.answerDialog(CHPIDDLG_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(CHPIDDLG_IDC_LOGICAL);
        EXPECT_FALSE(d.enabled(CHPIDDLG_IDC_ORDER)) << "the logical view";
        d.click(CHPIDDLG_IDC_PHYSICAL);
        EXPECT_EQ(d.items(CHPIDDLG_IDC_OBJECTS).size(), 2u);
        ASSERT_TRUE(d.enabled(CHPIDDLG_IDC_ORDER));
        // The chain's new order: the second end first.
        user.answerDialog(DGMOPTS_ORDER_DIALOG, [](kwbtest::Dialog& order) {
            // rfind with position 0 tests for a prefix only; the rest of the caption is free.
            EXPECT_EQ(order.caption().rfind("Build new connection order for ", 0), 0u) << order.caption();
            // Index 1 takes the second end first. Index 0 then names the first end whether or not
            // the chosen row has left the list, so the new order is second, first.
            order.select(DGMOPTS_IDC_CURRENT, 1);
            order.click(DGMOPTS_IDC_ADD);
            order.select(DGMOPTS_IDC_CURRENT, 0);
            order.click(DGMOPTS_IDC_ADD);
            order.ok();
        });
        d.click(CHPIDDLG_IDC_ORDER);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    EXPECT_EQ(main_runDlgChpid(window(), c), 1);
    EXPECT_EQ(path->lpSubs[0], second);
    EXPECT_EQ(path->lpSubs[1], first);
    // ready() dropped the units that built the model, so the undo text names the ordering done in
    // the dialog.
    EXPECT_EQ(undoText(), "Undo CHPID connection ordering\tAlt+Backspace");
}

TEST_F(ChpidDlgTest, PerformanceOutsideTheActiveClowderIsAWarningUnlessAllIsActive)
{
    tagHPROC* p = proc("P1", false);
    tagHCHPID* c = chpid(p, 0x2B);
    ready();
    user.answerDialog(CHPIDDLG_DIALOG, [&](kwbtest::Dialog& d) {
        // The button is disabled without performance data, and a disabled button would not pass
        // the click on. Enabling it by hand lets the test reach the check behind it.
        EnableWindow(d.item(CHPIDDLG_IDC_PERFORMANCE), TRUE);
        // The message is filled with the CHPID number in hex, 0x2B as "2B".
        user.answerBox(IDOK, kwbtest::BoxMatch{RingStringFilled(MSGID_NOT_IN_ACTIVE_CLOWDER, "2B"), std::nullopt,
                                               MB_OK | MB_ICONEXCLAMATION});
        d.click(CHPIDDLG_IDC_PERFORMANCE);
        // Allowed, no warning; without the hosts' system status nothing opens.
        WritePrivateProfileString(getINISectionName(), "TPX_ALL_IS_ACTIVE_CLOWDER", "true", getProfileName());
        d.click(CHPIDDLG_IDC_PERFORMANCE);
        // A null value deletes the key from the profile. Left at "true" it would outlast this
        // dialog and suppress the warning elsewhere.
        WritePrivateProfileString(getINISectionName(), "TPX_ALL_IS_ACTIVE_CLOWDER", nullptr, getProfileName());
        d.cancel();
    });
    EXPECT_EQ(main_runDlgChpid(window(), c), 0);
}

TEST_F(ChpidDlgTest, PartitionsThatTakeTheInstanceAwayLeaveOnlyOKCancelAndHelp)
{
    tagHPROC* p = proc("P2", true);
    model.part(p, "PRODC", 1, 1);
    // One spanned CHPID is two objects here: the same number 0x30 and mask 0xC0, once in channel
    // subsystem 0 and once in 1. The dialog is opened on the one in 1.
    tagHCHPID* spanned = chpid(p, 0x30, CHPID_TYPE_LURKE, CHPID_ACCESS_SPAN, 0, 0xC0);
    tagHCHPID* instance = chpid(p, 0x30, CHPID_TYPE_LURKE, CHPID_ACCESS_SPAN, 1, 0xC0);
    // Has to be set before ready(), which turns each CHPID into its host record; a later change
    // would leave the host with the old count.
    spanned->ulSpannedCount = instance->ulSpannedCount = 2;
    ready();
    user.answerDialog(CHPIDDLG_DIALOG, [&](kwbtest::Dialog& d) {
        user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& a) {
            // Only PROD of channel subsystem 0 gets access. The instance in subsystem 1 is left
            // without a partition, and that is what removes it.
            a.select(ASSIGNPARTS_IDC_UNASSIGNED, "0.PROD");
            a.click(ASSIGNPARTS_IDC_ADD_ACCESS);
            // No partition of the instance's own channel subsystem: Yes.
            user.answerBox(IDYES);
            user.answerBox(IDYES, box(RingString(MSGID_YOU_SPECIFIED_SPANNED_AS_CHPID)));
            a.ok();
        });
        d.click(CHPIDDLG_IDC_PARTITIONS);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        // The id is streamed into the failure text, as the loop would otherwise not tell which
        // control was still enabled.
        for (int id : {CHPIDDLG_IDC_PARTITIONS, CHPIDDLG_IDC_EDIT, CHPIDDLG_IDC_STATUS, CHPIDDLG_IDC_PERFORMANCE,
                       CHPIDDLG_IDC_EDIT_OBJECT, CHPIDDLG_IDC_ORDER, CHPIDDLG_IDC_PHYSICAL, CHPIDDLG_IDC_LOGICAL})
            EXPECT_FALSE(d.enabled(id)) << id;
        EXPECT_TRUE(d.items(CHPIDDLG_IDC_OBJECTS).empty());
        EXPECT_EQ(d.text(CHPIDDLG_IDC_NO_ROUTE), "This CHPID instance has been deleted. Press OK or Close.");
        d.cancel();
    });
    // The removal counts as a change, hence 1 despite Cancel. The instance is not read again after
    // this call, since the dialog has reported it deleted.
    EXPECT_EQ(main_runDlgChpid(window(), instance), 1);
}

TEST_F(ChpidDlgTest, AChannelPathIsEditedThroughEachOfItsChpidsOrRefused)
{
    tagHPROC* p = proc("P1", false);
    tagHCHPID* first = chpid(p, 0x20);
    ready();
    tagPATH* path = first->lpPath;
    // The first dialog's Cancel with nothing changed stops the walk.
    user.answerDialog(CHPIDDLG_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_EQ(main_editPathChpid(window(), path), 0);
    // OK gives 1 even with nothing edited, so the result tells how the dialog ended as well as
    // whether something changed.
    user.answerDialog(CHPIDDLG_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
    EXPECT_EQ(main_editPathChpid(window(), path), 1);

    // ready() has closed its units of work, so the new path needs one of its own.
    uow_start(__FILE_NAME__, __LINE__);
    tagPATH* empty = path_saveNew(0x77, INTTYPE_SERIAL);
    uow_end("path");
    user.answerBox(IDOK, box(RingStringFilled(MSGID_PHYSICAL_CHANNEL_HAS_NO_CHPID, path_szPhysicalNumber(empty))));
    // No dialog answer is queued: a path without a CHPID ends at the message box and returns 0.
    EXPECT_EQ(main_editPathChpid(window(), empty), 0);
}

TEST_F(ChpidDlgTest, TheContextItemsOpenTheDialogsOfTheSelectedChpid)
{
    tagHPROC* p = proc("P1", false);
    tagHCHPID* c = chpid(p, 0x20);
    ready();
    sel_clearSelections();
    // The selected object is the channel path, not the CHPID; both commands have to get from the
    // path to its CHPID.
    sel_selectObj(&c->lpPath->hdr);
    user.answerDialog(CHPIDDLG_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    main_command(IDM_POPUP_CHPID);
    user.answerDialog(EDITCHPID_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    main_command(IDM_POPUP_CHPID_EDIT);
    // The selection points into this test's model and is emptied before the fixture is torn down.
    sel_clearSelections();
}

// The bundled sample, standalone: the context items on a CHPID of PROCA
// that runs to a director.
class ChpidOnSampleTest : public HostDialogTest {
protected:
    ChpidOnSampleTest() : HostDialogTest(DialogConfig::standalone) {}
    void TearDown() override
    {
        // Cleared ahead of the base teardown, while the selected path of the sample still exists.
        sel_clearSelections();
        HostDialogTest::TearDown();
    }
};

TEST_F(ChpidOnSampleTest, TheChpidOfADirectorShowsItsPortAndControlUnitsAndOpensEdit)
{
    // Read as an open reads it, outside the undo.
    uow_startNull(__FILE_NAME__, __LINE__);
    ASSERT_TRUE(kwbtest::readSampleFile());
    uow_end("");
    dropUnits();
    tagHPROC* proca = hiHProc_find("PROCA");
    ASSERT_NE(proca, nullptr);
    tagHCHPID* switched = nullptr;
    // Takes the first CHPID that can fill both views: a port and at least one connection below its
    // path for the physical view, at least one control unit for the logical view. The array may be
    // null, so that is tested before its size.
    for (int32_t i = 0; proca->vlaHChpids != nullptr && i < vla_size(proca->vlaHChpids); ++i)
        if (auto* c = reinterpret_cast<tagHCHPID*>(vla_get(proca->vlaHChpids, i));
            switched == nullptr && c->lpHPort != nullptr && c->lpPath != nullptr &&
            logcableSrc_getnSubCmInts(c->lpPath) > 0 && vla_size(c->vlaHCuChpids) > 0)
            switched = c;
    ASSERT_NE(switched, nullptr) << "PROCA has a CHPID cabled to a director";
    sel_clearSelections();
    sel_selectObj(&switched->lpPath->hdr);
    user.answerDialog(CHPIDDLG_DIALOG, [&](kwbtest::Dialog& d) {
        // The view is clicked explicitly, because the dialog opens in whichever one was chosen
        // last.
        d.click(CHPIDDLG_IDC_PHYSICAL);
        EXPECT_FALSE(d.items(CHPIDDLG_IDC_OBJECTS).empty()) << "the director's port";
        d.click(CHPIDDLG_IDC_LOGICAL);
        // The logical view has one row for each entry of vlaHCuChpids, with or without a route.
        EXPECT_EQ(d.items(CHPIDDLG_IDC_OBJECTS).size(), static_cast<size_t>(vla_size(switched->vlaHCuChpids)))
            << "its control units";
        user.answerDialog(EDITCHPID_DIALOG, [](kwbtest::Dialog& e) { e.cancel(); });
        d.click(CHPIDDLG_IDC_EDIT);
        d.click(CHPIDDLG_IDC_PHYSICAL);
        d.cancel();
    });
    main_command(IDM_POPUP_CHPID);
    user.answerDialog(EDITCHPID_DIALOG, [&](kwbtest::Dialog& e) {
        // Two hex digits and the terminator need three bytes; a CHPID number of 5 would read "05".
        char number[4];
        wsprintf(number, "%02X", switched->ulChpid);
        EXPECT_EQ(e.text(EDITCHPID_IDC_ID), number);
        e.cancel();
    });
    main_command(IDM_POPUP_CHPID_EDIT);
}

} // namespace
} // namespace maintest
