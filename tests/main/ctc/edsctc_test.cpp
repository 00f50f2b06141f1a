/*
 * Runs edsctc_editConnection, the editing session for a CTC connection, against a model
 * configuration and a scripted user, and checks dialog texts, list rows, undo entries and host
 * requests. A test first shapes the model, calls ready(), queues answers for the dialogs and
 * message boxes, and then starts the edit, which opens them and so runs the queued handlers.
 * Dialogs opened by a click are answered while the outer handler is still inside that click, so
 * its next check already sees the result. The return value tells whether the session changed
 * anything, matching the caption of the Cancel button, which turns to Close after a change. The
 * fixtures differ in route: point to point, switched with a proposed unit, switched with a
 * two-byte proposal, and switched with or without a dynamic switch.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/find.h"
#include "di/objname.h"
#include "di/sctcpropose.h"
#include "hi/chpidtype.h"
#include "main/ctrl/cudialogs.h"
#include "main/devcre1.h"
#include "main/devos.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/globalflags.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "serialctc_fixture.h"
#include "standin_answers.h"
#include "support/cable_hang.h"
#include "support/connection_fixture.h"
#include "support/host_model.h"

namespace {

using maintest::SerialCtcTest;

// Index passed to setGlobalFlag. While this flag is 0, Remove goes ahead without its question, so
// a test that clears it must set it back for the tests that expect the question.
constexpr int32_t kConfirmOnDelete = 28;
constexpr char kLeft = 0;
constexpr char kRight = 1;

// Adds the button's offset to the first button ID of the side, so both sides must keep their
// buttons in the same order with consecutive IDs. For example, button(kRight,
// EDSCTC_BUTTON_REMOVE) is EDSCTC_IDC_CNC_BUTTON + EDSCTC_BUTTON_REMOVE. A side other than kLeft
// counts as the right one.
int button(int side, int which)
{
    return (side == kLeft ? EDSCTC_IDC_CTC_BUTTON : EDSCTC_IDC_CNC_BUTTON) + which;
}

int listOf(int side)
{
    return side == kLeft ? EDSCTC_IDC_CTC_LIST : EDSCTC_IDC_CNC_LIST;
}

// Leaves exactly the given rows selected; an empty vector leaves none. Works for
// multiple-selection list boxes, the kind LB_SETSEL is meant for.
void selectOnly(kwbtest::Dialog& d, int id, std::vector<int> rows)
{
    // Index -1 with FALSE clears the whole list. The dialog opens with its rows selected, so
    // without this step the rows set below would merely be selected again among the others.
    SendMessage(d.item(id), LB_SETSEL, FALSE, -1);
    for (int row : rows)
        SendMessage(d.item(id), LB_SETSEL, TRUE, row);
}

// Point to point: LP1 on the CTC side has control unit 4000 with devices
// 0A00-0A03 (unit addresses 00-03), LP2 none; the CNC side's one image,
// P1's channel subsystem 0, none.
class EditConnectionTest : public SerialCtcTest {
protected:
    using SerialCtcTest::SerialCtcTest;

    void SetUp() override
    {
        // The base SetUp has to run first, because imageUnit works on the objects held in model.
        SerialCtcTest::SetUp();
        lp1Cu = imageUnit(model.ctc, model.p2Parts[0], 0x4000, 0x0A00, 4);
    }
    // True when the session changed something. The flag is handed on as the state the session
    // starts from; these tests start it unchanged.
    bool edit(bool changed = false) { return edsctc_editConnection(connection, changed, window()); }
    // Text of the image LPn as the CTC list shows it. The number is one-based: lp(1) reads
    // p2Parts[0]. Passing 0 would wrap to a huge index.
    std::string lp(int n) const { return imageText(model.p2Parts[static_cast<size_t>(n - 1)], model.cnc); }

    tagHCU* lp1Cu = nullptr;
};

TEST_F(EditConnectionTest, APointToPointConnectionShowsItsSidesWithEveryRowSelected)
{
    ready();
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit CTC Connection");
        EXPECT_FALSE(d.visible(EDSCTC_IDC_ROUTED));
        EXPECT_TRUE(d.visible(EDSCTC_IDC_POINT_TO_POINT));
        EXPECT_EQ(d.text(EDSCTC_IDC_POINT_TO_POINT), "Point-to-point CTC connection");
        EXPECT_EQ(d.text(EDSCTC_IDC_CTC_GROUP),
                  "Control units on " + barText(model.ctc, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES));
        EXPECT_EQ(d.text(EDSCTC_IDC_CNC_GROUP),
                  "Control units on " + barText(model.cnc, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES));
        EXPECT_EQ(d.text(EDSCTC_IDC_CTC_DESTINATION), "Destination on " + barText(model.p2, OBJBAR_QUALIFIED));
        EXPECT_EQ(d.text(EDSCTC_IDC_CNC_DESTINATION), "Destination on " + barText(model.p1, OBJBAR_QUALIFIED));
        // Two rows on the CTC side for LP1 and LP2, one on the CNC side for P1's single image. LP2
        // is selected too, although it has no control unit.
        EXPECT_EQ(selectedRows(d, EDSCTC_IDC_CTC_LIST), (std::vector<int>{0, 1}));
        EXPECT_EQ(selectedRows(d, EDSCTC_IDC_CNC_LIST), (std::vector<int>{0}));
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    EXPECT_FALSE(edit());
}

TEST_F(EditConnectionTest, ImageRowsNameTheImageItsNumberItsUnitAndItsDeviceGroups)
{
    ready();
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        // A row is the image name, the byte A7 and the image number, then a line with the control
        // unit and a line per device group, each led by a Y or N flag. An image without a unit
        // keeps a bare N. The literal is split after \xA7 because a hex escape takes in as many
        // hex digits as follow: "\xA71" would be read as one oversized character.
        EXPECT_EQ(d.items(EDSCTC_IDC_CTC_LIST), (std::vector<std::string>{lp(1) + "\xA7"
                                                                                  "1\nN4000\nN0A00,4\t00\n",
                                                                          lp(2) + "\xA7"
                                                                                  "2\nN\n"}));
        // Just the last three characters are compared, so the check does not depend on how the
        // image part of this row is worded.
        const std::vector<std::string> right = d.items(EDSCTC_IDC_CNC_LIST);
        ASSERT_EQ(right.size(), 1u);
        EXPECT_EQ(right[0].substr(right[0].size() - 3), "\nN\n") << "P1 is a processor of several channel "
                                                                    "subsystems and no partition uses CHPID 30";
        // The drawn text has neither the A7 byte nor the flag letters: the stored "N4000" is
        // painted as "4000", and the bare N of LP2 as nothing.
        const std::vector<kwbtest::DrawnRow> drawn = d.drawnRows(EDSCTC_IDC_CTC_LIST);
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].text, lp(1) + "1" + "4000" + "0A00,4\t00");
        EXPECT_FALSE(drawn[0].grey);
        EXPECT_EQ(drawn[1].text, lp(2) + "2");
        // Row height follows the number of device groups, with one line as the minimum, so LP2
        // without devices is as high as LP1 with one group.
        EXPECT_EQ(SendMessage(d.item(EDSCTC_IDC_CTC_LIST), LB_GETITEMHEIGHT, 0, 0), rowHeight(1));
        EXPECT_EQ(SendMessage(d.item(EDSCTC_IDC_CTC_LIST), LB_GETITEMHEIGHT, 1, 0), rowHeight(1))
            << "an image without a unit";
        d.cancel();
    });
    EXPECT_FALSE(edit());
}

TEST_F(EditConnectionTest, AGapInNumbersOrUnitAddressesStartsANewLineAndBctcDevicesAreMarked)
{
    tagHCU* cu = imageUnit(model.ctc, model.p2Parts[1], 0x4100, 0x0B00, 1);
    // 0B00, 0B01 at 00, 01 and defined to an OS; 0B03 after a number gap;
    // 0B04 after a unit-address gap.
    const struct {
        uint32_t number;
        uint32_t unitAddress;
    } devices[] = {{0x0B01, 1}, {0x0B03, 2}, {0x0B04, 5}};
    // Device numbers are kept in the upper 16 bits of the key: 0x0B00 becomes 0x0B000000. The same
    // shift is used below when the further devices are created.
    tagHDEV* first = hiHDev_find(0x0B00u << 16);
    ASSERT_NE(first, nullptr);
    // Device 0B00 already exists, made by imageUnit along with unit 4100, so its type is changed
    // in place; the other three are created as BCTC.
    std::strcpy(first->szDevUnit, "BCTC");
    model.host.devOS(first, model.host.opsys("OS1"), kwbtest::HostModel::attrs("BCTC", "", {}));
    for (const auto& dev : devices) {
        tagHDEV* device = model.host.dev(dev.number << 16, "BCTC");
        EXPECT_EQ(HObjs_link(cu, device), 0);
        model.host.devProc(device, model.p1, 0)->ulUnitAddr = dev.unitAddress;
    }
    ready();
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        // A group shows its first number, its count, (B) for BCTC and the unit address of its
        // first device. 0B01 at 01 continues 0B00 at 00, giving "0B00,2". 0B03 at 02 continues the
        // address but skips number 0B02, so it starts a new group. 0B04 continues the number, but
        // its address jumps from 02 to 05, which starts the third. The Y stands on the group
        // holding 0B00, the device given an OS definition above.
        EXPECT_EQ(d.items(EDSCTC_IDC_CTC_LIST).at(1),
                  lp(2) + "\xA7"
                          "2\nN4100\nY0B00,2 (B)\t00\nN0B03,1 (B)\t02\nN0B04,1 (B)\t05\n");
        EXPECT_EQ(SendMessage(d.item(EDSCTC_IDC_CTC_LIST), LB_GETITEMHEIGHT, 1, 0), rowHeight(3));
        d.cancel();
    });
    EXPECT_FALSE(edit());
}

TEST_F(EditConnectionTest, EachButtonRefusesASelectionItCannotServeWithItsMessage)
{
    ready();
    const std::string noUnits = " is not a valid operation for the selected items because none of them have control "
                                "units assigned yet.  Click 'Add New...' or 'Add Existing...' to assign control units "
                                "to these images.";
    const std::string allUnits = " is not a valid operation for the selected images because they all have control "
                                 "units assigned.  Click 'Edit...' to examine the control units or 'Remove' to "
                                 "deassign the control units from the images.";
    // One case per refusal: the button, the rows selected before the click, and the expected box.
    // Row 0 is LP1, which has unit 4000; row 1 is LP2, which has none. An empty selection is an
    // error, while a selection of the wrong kind gets an informational message.
    const struct {
        int which;
        std::vector<int> rows;
        std::string box;
        UINT icon;
    } cases[] = {
        {EDSCTC_BUTTON_EDIT, {}, RingString(MSGID_NO_ITEM_IS_SELECTED), MB_ICONERROR},
        {EDSCTC_BUTTON_REMOVE, {}, RingString(MSGID_NO_ITEM_IS_SELECTED), MB_ICONERROR},
        {EDSCTC_BUTTON_EDIT, {1}, "'Edit...'" + noUnits, MB_ICONINFORMATION},
        {EDSCTC_BUTTON_CU_PROC, {1}, "'CU<->Proc...'" + noUnits, MB_ICONINFORMATION},
        {EDSCTC_BUTTON_DEVICES, {1}, "'I/O Devices...'" + noUnits, MB_ICONINFORMATION},
        {EDSCTC_BUTTON_ADD_NEW, {0}, "'Add New...'" + allUnits, MB_ICONINFORMATION},
        {EDSCTC_BUTTON_ADD_EXISTING, {0}, "'Add Existing...'" + allUnits, MB_ICONINFORMATION},
        {EDSCTC_BUTTON_REMOVE,
         {1},
         "'Remove' is not a valid operation for the selected images because none of them have control units "
         "assigned yet.  Click 'Add New...' or 'Add Existing...' to assign control units to these images.",
         MB_ICONINFORMATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
            selectOnly(d, listOf(kLeft), c.rows);
            d.click(button(kLeft, c.which));
            // A refusal does not count as a change, so the button keeps its first caption.
            EXPECT_EQ(d.text(IDCANCEL), "Cancel");
            d.cancel();
        });
        user.answerBox(IDOK, kwbtest::BoxMatch{c.box, std::nullopt, static_cast<UINT>(MB_OK | c.icon)});
        expectStoreUnchanged([&] { EXPECT_FALSE(edit()); });
    }
    // After all the refusals the call log is still empty: the selection is checked before anything
    // is sent.
    EXPECT_TRUE(calllog_entries().empty());
}

TEST_F(EditConnectionTest, TheDeviceListRunsForEachUnitUntilOneIsCancelledAndAChangeTurnsCancelIntoClose)
{
    // Gives LP2 a unit as well, so that the initial selection of both rows leads to two device
    // lists.
    imageUnit(model.ctc, model.p2Parts[1], 0x4001, 0x0A10, 1);
    ready();
    // A change in a device list: their OS definitions removed, which a
    // standalone production file may send.
    uow_startNull(__FILE_NAME__, __LINE__);
    // Gives the devices an OS definition, so the Remove in the OS dialog below has something to
    // take away. The change is made in a unit of work of its own, opened and ended around this
    // call.
    kwbtest::HostModel().opsysOfAllDevices("OSX");
    uow_end("");
    dropUnits();
    for (bool cancels : {false, true}) {
        SCOPED_TRACE(cancels);
        std::vector<std::string> listed;
        user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
            d.click(button(kLeft, EDSCTC_BUTTON_DEVICES));
            // Expected in both passes: a definition removed in the nested dialog stays removed and
            // counts as a change, even when the device list itself is then cancelled.
            EXPECT_EQ(d.text(IDCANCEL), "Close");
            EXPECT_EQ(selectedRows(d, listOf(kLeft)), (std::vector<int>{0, 1})) << "the selection kept";
            d.cancel();
        });
        // Queues answers for exactly the lists that should open: two when they are closed with OK,
        // one when the first is cancelled, since cancelling ends the run through the units.
        for (int unit = 0; unit < (cancels ? 1 : 2); ++unit) {
            user.answerDialog(DEVCRE1_DEVICE_LIST_DIALOG, [&](kwbtest::Dialog& list) {
                listed.push_back(list.text(DEVLIST_IDC_TITLE));
                // The production flag is on just for this click. The OS dialog opens and is
                // answered inside the click, so its Remove runs under the flag, and the rest of
                // the session does not.
                setConfigIsProd(true);
                list.click(DEVLIST_IDC_OS_CONFIGS);
                setConfigIsProd(false);
                if (cancels)
                    list.cancel();
                else
                    list.ok();
            });
            user.answerDialog(DEVOS_LIST_DIALOG, [&](kwbtest::Dialog& os) {
                os.select(DEVOS_IDC_LIST, 0);
                os.click(DEVOS_IDC_REMOVE);
                os.cancel();
            });
            // Answers the question that Remove raises in the OS dialog.
            user.answerBox(IDYES, box(RingString(MSGID_ARE_YOU_SURE_YOU_WANT_3521)));
        }
        EXPECT_TRUE(edit());
        EXPECT_EQ(listed, cancels ? std::vector<std::string>{"Devices connected to control unit 4000"}
                                  : (std::vector<std::string>{"Devices connected to control unit 4000",
                                                              "Devices connected to control unit 4001"}));
    }
}

TEST_F(EditConnectionTest, AddNewCreatesUnitsForTheSelectedImagesWithoutOneAndRefillsBothLists)
{
    ready();
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(button(kLeft, EDSCTC_BUTTON_ADD_NEW));
        // Count 2 was entered without a device number, and the devices start at the unit's own
        // number: unit 4100 gets 4100 and 4101, shown as "4100,2" from unit address 00.
        EXPECT_EQ(d.items(listOf(kLeft)).at(1), lp(2) + "\xA7"
                                                        "2\nN4100\nN4100,2\t00\n");
        EXPECT_EQ(selectedRows(d, listOf(kLeft)), (std::vector<int>{0, 1}));
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    user.answerDialog(SCTCDLGS_CREATE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
        // Both rows are selected when Add New is clicked, but LP1 already has unit 4000. LP2
        // therefore fills row 0 of the dialog.
        EXPECT_EQ(d.text(cresctc_rowField(0, CRESCTC_FIELD_DESTINATION)), lp(2)) << "only the image without a unit";
        d.setText(cresctc_rowField(0, CRESCTC_FIELD_CU), "4100");
        d.setText(cresctc_rowField(0, CRESCTC_FIELD_COUNT), "2");
        d.ok();
    });
    EXPECT_TRUE(edit());
    EXPECT_EQ(undoText(), undoItem(CRESCTC_CREATE_UNDO));
}

TEST_F(EditConnectionTest, RemoveAsksWhileDeletionsAreConfirmedAndTakesTheUnitsOffInOneUnit)
{
    ready();
    // MB_DEFBUTTON2 makes No, the second of Yes, No and Cancel, the default answer.
    const kwbtest::BoxMatch question{"Remove CTC control unit(s)?", std::nullopt,
                                     static_cast<UINT>(MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2)};
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        // LP2 is selected here as well and has no unit. A mixed selection is accepted; Remove
        // refuses when none of the selected images has one.
        d.click(button(kLeft, EDSCTC_BUTTON_REMOVE));
        EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "No";
        d.click(button(kLeft, EDSCTC_BUTTON_REMOVE));
        EXPECT_EQ(d.items(listOf(kLeft)).at(0), lp(1) + "\xA7"
                                                        "1\nN\n");
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    // The answers are used in the order queued: the first click on Remove gets No and changes
    // nothing, the second gets Yes.
    user.answerBox(IDNO, question);
    user.answerBox(IDYES, question);
    EXPECT_TRUE(edit());
    EXPECT_EQ(undoText(), undoItem(EDSCTC_REMOVE_UNDO));
    EXPECT_EQ(HCu_find(0x4000), nullptr) << "its only link gone, the unit goes with its devices";
}

TEST_F(EditConnectionTest, AHostRefusalOfTheRemoveBacksItOutAndLeavesTheListsAsTheyWere)
{
    ready();
    // "Confirm on Delete" off: no question.
    struct NoConfirmation {
        NoConfirmation() { setGlobalFlag(kConfirmOnDelete, 0); }
        ~NoConfirmation() { setGlobalFlag(kConfirmOnDelete, 1); }
    } noConfirmation;
    // Refuses the next hiDel: the number of calls so far plus one picks it, whatever number of
    // calls the setup has made.
    fake.script("hiDel", fake.calls("hiDel") + 1, kHostSaysNo);
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        const std::vector<std::string> before = d.items(listOf(kLeft));
        d.click(button(kLeft, EDSCTC_BUTTON_REMOVE));
        EXPECT_EQ(d.items(listOf(kLeft)), before);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    // The box reporting the refusal; its text is not compared here.
    user.answerBox(IDOK);
    expectStoreUnchanged([&] { EXPECT_FALSE(edit()); });
}

TEST_F(EditConnectionTest, ADoubleClickEditsTheOneRowsUnitOrAddsOneAndRefusesSeveralRows)
{
    ready();
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        // Row 0 has a unit, so this opens the control unit dialog; row 1 has none and opens the
        // dialog that creates one. Both are cancelled below, which is why the session ends
        // unchanged.
        d.doubleClick(listOf(kLeft), 0);
        d.doubleClick(listOf(kLeft), 1);
        selectOnly(d, listOf(kLeft), {0, 1});
        // The notification is sent directly because doubleClick works on one row, while this case
        // needs two rows selected when the double click arrives.
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(listOf(kLeft), LBN_DBLCLK),
                    reinterpret_cast<LPARAM>(d.item(listOf(kLeft))));
        // With nothing selected the double click is ignored: a single box answer is queued, and
        // the two-row case uses it.
        selectOnly(d, listOf(kLeft), {});
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(listOf(kLeft), LBN_DBLCLK),
                    reinterpret_cast<LPARAM>(d.item(listOf(kLeft))));
        d.cancel();
    });
    user.answerDialog(PCUHCU_EDIT_CONTROL_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUHCU_IDC_NUMBER), "4000");
        d.cancel();
    });
    user.answerDialog(SCTCDLGS_CREATE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(cresctc_rowField(0, CRESCTC_FIELD_DESTINATION)), lp(2));
        d.cancel();
    });
    user.answerBox(IDOK, kwbtest::BoxMatch{RingString(MSGID_MULTIPLE_ITEMS_ARE_SELECTED), std::nullopt,
                                           static_cast<UINT>(MB_OK | MB_ICONINFORMATION)});
    EXPECT_FALSE(edit());
}

// Switched through director 1A: unit 4300 on the CTC CHPID with the link
// address of the partner's port (06) and LP1's CUADD reaches no partner, so
// the model proposes it for LP1.
class ProposedUnitsTest : public SerialCtcTest {
protected:
    ProposedUnitsTest() : SerialCtcTest(true) {}
    void SetUp() override
    {
        SerialCtcTest::SetUp();
        // The link address 06 and the last argument must fit the partner's port and LP1's CUADD;
        // otherwise no unit would be proposed and the accept dialog would not open.
        proposed = proposedUnit(model.ctc, 0x4300, 0x06, 1);
    }
    bool edit() { return edsctc_editConnection(connection, false, window()); }

    tagHCU* proposed = nullptr;
};

// Cancelling the accept dialog rejects the proposal without ending the session: the edit dialog
// follows, with LP1 shown as having no unit.
TEST_F(ProposedUnitsTest, TheAcceptDialogComesFirstWithTheProposedUnitsGreyAndRejectStillOpensTheEdit)
{
    ready();
    ASSERT_TRUE(SCTCCPInfo_hasProposedHCus(connection));
    size_t beeps = 0;
    user.answerDialog(SCTCDLGS_EDIT_PROPOSED_DIALOG, [&](kwbtest::Dialog& d) {
        // Read while the dialog is open, so a beep from a later dialog cannot satisfy the check at
        // the end.
        beeps = user.log(PlatLogKind::Beep).size();
        EXPECT_EQ(d.caption(), "Accept Proposed CTC Control Units");
        EXPECT_EQ(d.text(EDSCTC_IDC_PROPOSED_NOTE),
                  "The control units appearing in gray are those proposed by KWB to help complete this CTC "
                  "connection.  Accept or Reject these changes before continuing the Edit session.");
        EXPECT_EQ(d.selection(EDSCTC_IDC_CTC_LIST), LB_ERR);
        const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(EDSCTC_IDC_CTC_LIST);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_TRUE(rows[0].grey) << "LP1's proposed unit";
        EXPECT_NE(rows[0].text.find("4300"), std::string::npos);
        EXPECT_FALSE(rows[1].grey);
        // Cutting at the first newline skips the image part. The Y flag marks the unit as
        // proposed, where a joined unit has N, and no device line follows.
        EXPECT_EQ(d.items(EDSCTC_IDC_CTC_LIST).at(0).substr(d.items(EDSCTC_IDC_CTC_LIST).at(0).find('\n')),
                  "\nY4300\n");
        d.select(EDSCTC_IDC_CTC_LIST, 1);
        EXPECT_EQ(d.selection(EDSCTC_IDC_CTC_LIST), LB_ERR) << "a selection is removed at once";
        d.cancel();
    });
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        // The director's name is produced by the same function that names objects elsewhere, so
        // the test does not fix its spelling.
        char name[RINGSTRING_SIZE] = {};
        shortNameObjectBarText(model.dir1A, name, sizeof name);
        EXPECT_EQ(d.text(EDSCTC_IDC_ROUTED), std::string("CTC connection routed via ") + name);
        EXPECT_FALSE(d.visible(EDSCTC_IDC_POINT_TO_POINT));
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        EXPECT_EQ(d.items(EDSCTC_IDC_CTC_LIST).at(0).substr(d.items(EDSCTC_IDC_CTC_LIST).at(0).find('\n')), "\nN\n")
            << "rejected: no unit";
        d.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_FALSE(edit()); });
    EXPECT_GE(beeps, 1u);
}

TEST_F(ProposedUnitsTest, AcceptJoinsTheProposedUnitsInOneUnitAndTheEditOpensChanged)
{
    ready();
    user.answerDialog(SCTCDLGS_EDIT_PROPOSED_DIALOG, [&](kwbtest::Dialog& d) { d.ok(); });
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        // Nothing has been done in this dialog yet. The accepted proposal already counts as a
        // change, so the session opens it as changed and returns true even when it is left at
        // once.
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        const std::string row = d.items(EDSCTC_IDC_CTC_LIST).at(0);
        // The flag has gone from Y to N: unit 4300 is now an ordinary unit of LP1.
        EXPECT_EQ(row.substr(row.find('\n')), "\nN4300\n");
        d.cancel();
    });
    EXPECT_TRUE(edit());
    EXPECT_EQ(undoText(), undoItem(EDSCTC_ACCEPT_UNDO));
    // The accepted units travel in a single request to the host.
    ASSERT_EQ(fake.imageHCuRequests.size(), 1u);
    EXPECT_EQ(fake.imageHCuRequests[0].images[0].ulCuNumber, 0x4300u);
}

TEST_F(ProposedUnitsTest, AHostRefusalOfTheAcceptBacksItOutAndTheAcceptDialogStays)
{
    ready();
    // Refuses the next request that would join the units; the box it raises is answered inside
    // d.ok() below.
    fake.script("hiSCTC_addImageHCus", fake.calls("hiSCTC_addImageHCus") + 1, kHostSaysNo);
    user.answerDialog(SCTCDLGS_EDIT_PROPOSED_DIALOG, [&](kwbtest::Dialog& d) {
        // After the refusal ok() returns with the dialog still open, so the handler has to leave
        // it with cancel(), which rejects the proposal and leads on to the edit dialog.
        d.ok();
        EXPECT_TRUE(d.visible(EDSCTC_IDC_PROPOSED_NOTE)) << "still open";
        d.cancel();
    });
    user.answerBox(IDOK);
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_FALSE(edit()); });
}

// Both CHPIDs fibre channel whose first links use one-byte link addresses,
// the CNC CHPID entering director 2B (switch address 22) behind the chain;
// unit 4300 on the CTC CHPID with the two-byte link address 2205 and LP1's
// CUADD is proposed: accepting it converts both sides.
class TwoByteProposedUnitsTest : public SerialCtcTest {
protected:
    TwoByteProposedUnitsTest() : SerialCtcTest(true) {}
    void SetUp() override
    {
        SerialCtcTest::SetUp();
        tagDIRPORT* old = kwbtest::ConnectionFixture::dirPort(model.dir1A, 0x06);
        // Moves the CNC CHPID from port 06 of director 1A to port 05 of director 2B. The old cable
        // end has to be detached from both its path and its parent before the new one is hung.
        logcableSrc_removeSubCmInt(model.cnc->lpPath, old);
        cmInt_setSuperObj(old, nullptr);
        kwbtest::hangCableEnd(model.cnc->lpPath, kwbtest::ConnectionFixture::dirPort(model.dir2B, 0x05));
        // The object links mirror the cabling and are kept separately, so they are moved as well;
        // otherwise the two would disagree about the port.
        EXPECT_EQ(HObjs_unlink(kwbtest::ConnectionFixture::hostPort(model.dir1A, 0x06), model.cnc), 0);
        EXPECT_EQ(HObjs_link(kwbtest::ConnectionFixture::hostPort(model.dir2B, 0x05), model.cnc), 0);
        // Supplies the high byte of the two-byte address: switch address 22 and port 05 together
        // form 2205, the link address given to the proposed unit.
        model.dir2B->lpHSwitch->eSwitchAddrPresent = 'Y';
        model.dir2B->lpHSwitch->ulSwitchAddr = 0x22;
        for (tagHCHPID* chpid : {model.ctc, model.cnc}) {
            chpid->ulType = CHPID_TYPE_LURKE;
            // Marks the existing unit's link on both CHPIDs as one-byte, so that the two-byte unit
            // proposed below requires a conversion on either side.
            tagHCUCHPID* oneByte = model.host.cuChpid(model.cus[0], chpid);
            oneByte->eDLAFlg = 'Y';
            oneByte->ulDLA = 0x10;
            oneByte->eDLA2ByteFlg = 'N';
        }
        tagHCU* proposed = proposedUnit(model.ctc, 0x4300, 0x2205, 1);
        // The proposed unit's own links carry the two-byte marker, which sets them apart from the
        // one-byte links above.
        for (int32_t i = 0; i < vla_size(proposed->vlaHCuChpids); ++i)
            reinterpret_cast<tagHCUCHPID*>(vla_get(proposed->vlaHCuChpids, i))->eDLA2ByteFlg = 'Y';
    }
};

TEST_F(TwoByteProposedUnitsTest, AcceptAsksForBothSidesCtcSideFirstAndNoKeepsTheAcceptDialog)
{
    ready();
    ASSERT_TRUE(SCTCCPInfo_hasProposedHCus(connection));
    user.answerDialog(SCTCDLGS_EDIT_PROPOSED_DIALOG, [&](kwbtest::Dialog& d) {
        d.ok();
        EXPECT_TRUE(d.visible(EDSCTC_IDC_PROPOSED_NOTE)) << "No: still open";
        d.cancel();
    });
    // The text lists the CTC CHPID before the CNC CHPID, one per line, and No is given as the
    // answer.
    user.answerBox(IDNO,
                   kwbtest::BoxMatch{"The following CHPIDs will be converted to use 2-byte link addresses:\r\n\r\n" +
                                         barText(model.ctc, OBJBAR_QUALIFIED) + "\r\n" +
                                         barText(model.cnc, OBJBAR_QUALIFIED) + "\r\n\r\nDo you still want to proceed?",
                                     std::nullopt, static_cast<UINT>(MB_YESNO)});
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) { d.cancel(); });
    expectStoreUnchanged([&] { EXPECT_FALSE(edsctc_editConnection(connection, false, window())); });
    // The question comes before the request, so answering No means the host is not called at all.
    EXPECT_EQ(fake.calls("hiSCTC_addImageHCus"), 0);
}

} // namespace

namespace {

// Switched through director 1A: the title names the dynamic switch's
// director, or "cascading switches" where the CHPIDs have none.
class SwitchedEditTitleTest : public SerialCtcTest {
protected:
    SwitchedEditTitleTest() : SerialCtcTest(true) {}
};

TEST_F(SwitchedEditTitleTest, TheRouteNamesTheDynamicSwitchsDirectorOrCascadingSwitchesWithoutOne)
{
    char director[RINGSTRING_SIZE] = {};
    shortNameObjectBarText(model.dir1A, director, sizeof director);
    ready();
    for (auto [present, via] :
         {std::pair{'Y', std::string(director)}, std::pair{'N', std::string("cascading switches")}}) {
        SCOPED_TRACE(via);
        // The field holds the letter itself, 'Y' or 'N', widened to 32 bits, not a truth value.
        for (tagHCHPID* chpid : {model.ctc, model.cnc})
            chpid->eDynamicSwIdPresent = static_cast<uint32_t>(present);
        // The CHPIDs are changed after ready(), so what was computed for the connection is worked
        // out again here; the title would otherwise rest on the earlier state.
        SCTCCPInfo_recompute(connection);
        ASSERT_FALSE(SCTCCPInfo_isPointToPoint(connection));
        // via is copied by name into the capture because a structured binding cannot be captured
        // directly before C++20.
        user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&, via = via](kwbtest::Dialog& d) {
            EXPECT_TRUE(d.visible(EDSCTC_IDC_ROUTED));
            EXPECT_FALSE(d.visible(EDSCTC_IDC_POINT_TO_POINT));
            EXPECT_EQ(d.text(EDSCTC_IDC_ROUTED), "CTC connection routed via " + via);
            d.cancel();
        });
        EXPECT_FALSE(edsctc_editConnection(connection, false, window()));
    }
}

} // namespace
