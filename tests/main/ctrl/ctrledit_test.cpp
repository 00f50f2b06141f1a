// EDIT_CONTROLLER against the HOM server stand-in in-process: what it
// shows of a controller, the checks of OK in their order, the change in one
// unit with the serial sent to the host, Cancel after a committed door, the
// change of the physical description with its verdicts, and the naming of
// a description to save with the known names kept until Close.
#include "main/ctrl/ctrledit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "cudlg_fixture.h"
#include "di/ctrlsensed.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/pcuquery.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/hilink.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/ctrl/cudialogs.h"
#include "main/pcuphys.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/profile.h"
#include "objs/undo.h"
#include "support/cup_switch.h"
#include "support/host_model.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// The order matters: the position in this list is the bit number in wClass. Tape is entry 1 and is
// stored as 2, MICR/OCR is entry 5 and is stored as 32. Moving an entry breaks the selections
// checked below.
const Strings kClasses = {"DASD",     "Tape",     "Terminal", "Unit record", "Telecommunications",
                          "MICR/OCR", "Graphics", "Other"};

// Each test starts with one controller labelled ALPHA that has the single control unit 0100. A
// test that needs another kind of controller points own_ at it before calling edit().
class CtrlEditTest : public CuDialogTest {
protected:
    void SetUp() override
    {
        CuDialogTest::SetUp();
        // The names saved through the dialog outlive the dialog, and freeing them takes no
        // argument, so they are shared by the tests of the process. They are freed before and
        // after each test so that one test's names cannot show up in the next one's list.
        pcuhcu7_freeKnownSubsystems();
        first_ = controller(0x100, "Box 6639", "6639", "ALPHA");
        own_ = HCu_findController(first_);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests may
        // use own_ without checking it.
        ASSERT_NE(own_, nullptr);
    }
    void TearDown() override
    {
        pcuhcu7_freeKnownSubsystems();
        CuDialogTest::TearDown();
    }
    // The result is 1 when something was committed while the dialog was up, even if it was left
    // through Cancel, and 0 when nothing was. own_ is read at the call, so a test may change it up
    // to that point.
    int32_t edit() { return pcuhcu7_editController(window(), own_); }
    // The names of every loaded type, in their order.
    static Strings typeNames()
    {
        OclTemplate<tagSUBSYSTYPE> all(16);
        // The names are kept in the order this call delivers them, so comparing a dialog's list
        // with them checks the order as well as the content.
        subsystp_allSet(all.getOclRef());
        Strings names;
        for (const tagSUBSYSTYPE* t : all.toVector())
            names.emplace_back(t->szName);
        return names;
    }

    // Both point at records of the store. first_ is control unit 0100 and own_ the controller it
    // belongs to, so a change made by the dialog can be read through them directly.
    tagHCU* first_ = nullptr;
    tagCONTROLLER* own_ = nullptr;
};

TEST_F(CtrlEditTest, TheDialogShowsTheControllerItsTypeAndItsClass)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    // The record is saved before its first field is written, and both steps lie inside the unit.
    // The later set-ups in this test keep the same order.
    undo_save(&own_->hdr);
    std::strcpy(own_->szDevType, "3390");
    // Bit 0 means not installed and bit 1 means integrated. With both set the two check boxes must
    // show opposite states, which catches a mix-up of the bits or a missed inversion.
    own_->wFlags = 0x3;
    // 32 is bit 5, so the list must select entry 5, counted from zero.
    own_->wClass = 32;
    uow_end("");
    // The answer is only queued here. The lambda runs when edit() opens the dialog, so it sees the
    // fields as they were set above.
    user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Controller");
        EXPECT_EQ(d.text(PCUHCU_IDC_CTRL_LABEL), "ALPHA");
        EXPECT_EQ(focused(d), PCUHCU_IDC_CTRL_LABEL);
        EXPECT_EQ(d.text(PCUHCU_IDC_CTRL_SERIAL), "SER1");
        EXPECT_EQ(d.text(PCUHCU_IDC_CTRL_DEVICE_TYPE), "3390");
        EXPECT_EQ(d.text(PCUHCU_IDC_CTRL_DEFAULT_TYPE),
                  "(Default: " + std::string(controller_getDefaultDeviceType(own_)) + ")");
        EXPECT_EQ(d.text(PCUHCU_IDC_CTRL_TYPE_NAME), "Box 6639");
        EXPECT_FALSE(d.checked(PCUHCU_IDC_CTRL_INSTALLED)) << "bit 0 set: not installed";
        EXPECT_TRUE(d.checked(PCUHCU_IDC_CTRL_INTEGRATED));
        EXPECT_EQ(d.items(PCUHCU_IDC_CTRL_CLASS), kClasses);
        EXPECT_EQ(d.selection(PCUHCU_IDC_CTRL_CLASS), 5) << "MICR/OCR";
        // The second half of this test raises the type's controller count to 2 and expects the
        // same button to be enabled, so the two halves together pin the rule.
        EXPECT_FALSE(d.enabled(PCUHCU_IDC_CTRL_GROUP)) << "the type defines one controller";
        for (int id : {PCUHCU_IDC_CTRL_CHANGE_DESCRIPTION, PCUHCU_IDC_CTRL_ARRANGE, PCUHCU_IDC_CTRL_SAVE_DESCRIPTION,
                       PCUHCU_IDC_CTRL_CLASS, PCUHCU_IDC_CTRL_INSTALLED})
            EXPECT_TRUE(d.enabled(id)) << id;
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    // The dialog is opened and cancelled inside the comparison, so filling the fields must not
    // write to the store either.
    expectStoreUnchanged([&] { EXPECT_EQ(edit(), 0); });
    EXPECT_EQ(helpTopics(), Strings{"5353"});

    // Clear flags, a class outside the list, a type of two controllers.
    tagSUBSYSTYPE* box = type("Box 6639");
    uow_startNull(__FILE_NAME__, __LINE__);
    undo_save(&own_->hdr);
    own_->wFlags = 0;
    // 256 is bit 8, while the eight classes take bits 0 to 7. No entry matches, and the list must
    // show no selection instead of a wrong one.
    own_->wClass = 256;
    undo_save(&box->hdr);
    box->lCtrlCount = 2;
    uow_end("");
    user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(PCUHCU_IDC_CTRL_INSTALLED));
        EXPECT_FALSE(d.checked(PCUHCU_IDC_CTRL_INTEGRATED));
        EXPECT_EQ(d.selection(PCUHCU_IDC_CTRL_CLASS), -1);
        EXPECT_TRUE(d.enabled(PCUHCU_IDC_CTRL_GROUP));
        d.cancel();
    });
    EXPECT_EQ(edit(), 0);
}

TEST_F(CtrlEditTest, ADirectorsInternalControllerKeepsItsStructureAndClass)
{
    kwbtest::HostModel model;
    uow_startNull(__FILE_NAME__, __LINE__);
    stringtp_createDefault();
    // The switch type is loaded before the switch that uses it is built. The switch comes with
    // control unit 0500, through which its internal controller is found below.
    kwbtest::loadSwitchTypes({{"9032", "", 0xFE}});
    kwbtest::cupSwitch(model, 0x05, 0x500, {});
    uow_end("");
    own_ = HCu_findController(HCu_find(0x500));
    ASSERT_NE(own_, nullptr);
    // This guards the premise. If the controller were not a director's internal one, the disabled
    // buttons below would prove nothing about that case.
    ASSERT_TRUE(controller_isInternalDirectorCU(own_));
    user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        for (int id :
             {PCUHCU_IDC_CTRL_CHANGE_DESCRIPTION, PCUHCU_IDC_CTRL_ARRANGE, PCUHCU_IDC_CTRL_SAVE_DESCRIPTION,
              PCUHCU_IDC_CTRL_GROUP, PCUHCU_IDC_CTRL_INSTALLED, PCUHCU_IDC_CTRL_INTEGRATED, PCUHCU_IDC_CTRL_CLASS})
            EXPECT_FALSE(d.enabled(id)) << id;
        // Information and the label stay open to the user: such a controller can be renamed
        // although its structure, class and flags are fixed.
        EXPECT_TRUE(d.enabled(PCUHCU_IDC_CTRL_INFO));
        EXPECT_TRUE(d.enabled(PCUHCU_IDC_CTRL_LABEL));
        d.cancel();
    });
    EXPECT_EQ(edit(), 0);
}

TEST_F(CtrlEditTest, OKChecksTheClassAndTheLabelInOrderAndSelectsTheLabel)
{
    // A second controller must hold the label TAKEN, or the duplicate check would have nothing to
    // find.
    controller(0x101, "Box 6639", "6639", "TAKEN");
    // The first row has neither a class nor a label, yet only the class message is expected, which
    // proves that the class is checked first. The other rows have a class and fail on the label
    // alone.
    const struct {
        bool noClass;
        const char* label;
        std::string message;
    } cases[] = {
        {true, "", "Select Class"},
        {false, "", "Label must be specified.\r\n\r\nType in a Label."},
        {false, "TAKEN", "Physical Label already in use by another Controller."},
        {false, "A.B", "controller label must not contain \".\""},
    };
    user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.message);
            // Minus one clears the selection of the list box and 0 selects DASD. The class is set
            // again for each row, because the dialog stays open between them.
            SendMessage(d.item(PCUHCU_IDC_CTRL_CLASS), LB_SETCURSEL, c.noClass ? -1 : 0, 0);
            put(d, PCUHCU_IDC_CTRL_LABEL, c.label);
            // The focus is moved away first. Without this the check after OK would pass even if
            // the dialog left the focus where it was.
            SetFocus(d.item(PCUHCU_IDC_CTRL_SERIAL));
            d.ok();
            if (!c.noClass) {
                EXPECT_EQ(focused(d), PCUHCU_IDC_CTRL_LABEL);
            }
        }
        // Its own label and one of another case are free; nothing changed
        // ends the dialog with its result.
        put(d, PCUHCU_IDC_CTRL_LABEL, "ALPHA");
        d.ok();
    });
    // The boxes are queued in the order of the table, since the loop in the dialog raises one
    // refusal per row in that order.
    for (const auto& c : cases)
        user.answerBox(IDOK, box(c.message));
    expectStoreUnchanged([&] { EXPECT_EQ(edit(), 0); });
    EXPECT_EQ(sent(HRB_UPDATE), 0u);
}

TEST_F(CtrlEditTest, OKStoresTheFieldsInOneUnitAndSendsANewSerialToTheControlUnits)
{
    // With a second control unit in the controller, the test can show that a new serial reaches
    // all of its control units and not just the first.
    addTo(segmentOf(own_, 0), 0x102);
    user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, PCUHCU_IDC_CTRL_LABEL, "omega");
        put(d, PCUHCU_IDC_CTRL_SERIAL, "75-99999");
        put(d, PCUHCU_IDC_CTRL_DEVICE_TYPE, "3390-9");
        // Clearing Installed sets bit 0, and checking Integrated sets bit 1, so the two low bits
        // of wFlags must come out as 3. The check masks the other bits, which it makes no claim
        // about.
        d.check(PCUHCU_IDC_CTRL_INSTALLED, false);
        d.check(PCUHCU_IDC_CTRL_INTEGRATED, true);
        // Tape is entry 1 of the class list, which is stored as bit 1, the value 2.
        d.select(PCUHCU_IDC_CTRL_CLASS, "Tape");
        d.ok();
    });
    EXPECT_EQ(edit(), 1);
    EXPECT_STREQ(own_->szName, "omega");
    EXPECT_STREQ(own_->szSerial, "75-99999");
    EXPECT_STREQ(own_->szDevType, "3390-9");
    EXPECT_EQ(own_->wFlags & 0x3, 0x3);
    EXPECT_EQ(own_->wClass, 2);
    EXPECT_STREQ(first_->szCuSerial, "75-99999");
    EXPECT_STREQ(HCu_find(0x102)->szCuSerial, "75-99999");
    EXPECT_NE(sent(HRB_UPDATE), 0u);
    // The undo text carries the new label, so it is built after the name has been stored.
    EXPECT_EQ(undoText(), "Undo changes to Controller omega\tAlt+Backspace");
    int32_t validate = 0;
    int32_t mayValidate = 1;
    // A single Undo brings back both the controller's label and the control unit's serial, which
    // holds only if all the changes were made in one unit.
    command_doMenuItem(IDM_EDIT_UNDO, &validate, &mayValidate);
    EXPECT_STREQ(own_->szName, "ALPHA");
    EXPECT_STREQ(first_->szCuSerial, "SER1");
}

TEST_F(CtrlEditTest, ARefusedSerialFocusesItsFieldAndBacksOutTheWholeChange)
{
    // The host is set to refuse the update and to name the serial as the field at fault. The
    // dialog has to turn that field name into the control to focus.
    refuseNaming(HRB_UPDATE, "CUISER");
    user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        // The label is changed along with the serial although the host objects to the serial
        // alone. That is how the test sees that the whole change is backed out.
        put(d, PCUHCU_IDC_CTRL_LABEL, "REFUSED");
        put(d, PCUHCU_IDC_CTRL_SERIAL, "BAD");
        d.ok();
        EXPECT_EQ(focused(d), PCUHCU_IDC_CTRL_SERIAL);
        // A refusal leaves the dialog open with the user's input, so it still has to be cancelled.
        // Nothing was committed, and the result is 0.
        d.cancel();
    });
    answerHostMessage();
    expectStoreUnchanged([&] { EXPECT_EQ(edit(), 0); });
    EXPECT_STREQ(own_->szName, "ALPHA");
}

TEST_F(CtrlEditTest, AfterACommittedArrangementCancelReadsCloseAndStoresTheLabelToo)
{
    user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(PCUHCU_IDC_CTRL_ARRANGE);
        // Once a nested dialog has committed, its change can no longer be cancelled from here, so
        // the button's text changes from Cancel to Close.
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        // Close also stores the label, so it checks it as OK does. An empty label brings up the
        // message queued below and keeps the dialog open, and the second attempt with ARRANGED
        // ends it.
        put(d, PCUHCU_IDC_CTRL_LABEL, "");
        d.cancel();
        put(d, PCUHCU_IDC_CTRL_LABEL, "ARRANGED");
        d.cancel();
    });
    // This dialog opens from within the one above, and the order dialog from within this one.
    // Their answers are queued in the order in which they open.
    user.answerDialog(PCUPHYS_ARRANGE_CONTROLLER_DIALOG, [&](kwbtest::Dialog& a) {
        EXPECT_EQ(a.items(PCUPHYS_IDC_STRUCTURE).front(), "ALPHA");
        a.click(PCUPHYS_IDC_ORDER);
        EXPECT_EQ(a.text(IDCANCEL), "Close");
        a.cancel();
    });
    // The arrangement's interface order commits.
    user.answerDialog(PCUPHYS_ORDER_INTERFACES_DIALOG, [&](kwbtest::Dialog& o) { o.ok(); });
    user.answerBox(IDOK, box(RingString(MSGID_LABEL_MUST_BE_SPECIFIED)));
    EXPECT_EQ(edit(), 1);
    EXPECT_STREQ(own_->szName, "ARRANGED");
    EXPECT_EQ(undoText(), "Undo changes to Controller ARRANGED\tAlt+Backspace");

    // A grouping that commits nothing leaves Cancel as it was; after a
    // committed one (BETA joins ARRANGED's subsystem) Cancel with nothing
    // changed ends with 1.
    tagCONTROLLER* beta = HCu_findController(controller(0x200, "Box 6639", "6639", "BETA"));
    ASSERT_NE(beta, nullptr);
    // A type that allows two controllers.
    tagSUBSYSTYPE* boxType = own_->lpSubsystem->lpSubsysType;
    // The set-up runs in its own unit and its end is asserted, so the type's new controller count
    // is committed before the dialog reads it.
    uow_start(__FILE_NAME__, __LINE__);
    undo_save(&boxType->hdr);
    boxType->lCtrlCount = 2;
    ASSERT_TRUE(uow_end("setup"));
    user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        // The button is enabled by hand, so the two clicks do not depend on the dialog's own rule
        // for enabling it.
        EnableWindow(d.item(PCUHCU_IDC_CTRL_GROUP), TRUE);
        d.click(PCUHCU_IDC_CTRL_GROUP);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.click(PCUHCU_IDC_CTRL_GROUP);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    // The first click on Group meets this Cancel and the second meets the answer below it, which
    // adds BETA. The button text checked after each click tells a cancelled grouping from a
    // committed one.
    user.answerDialog(PCUPHYS_GROUP_CONTROLLERS_DIALOG, [&](kwbtest::Dialog& g) { g.cancel(); });
    user.answerDialog(PCUPHYS_GROUP_CONTROLLERS_DIALOG, [&](kwbtest::Dialog& g) {
        EXPECT_EQ(g.items(PCUPHYS_IDC_GC_INDEPENDENT), Strings{"BETA"});
        g.select(PCUPHYS_IDC_GC_INDEPENDENT, 0);
        g.click(PCUPHYS_IDC_GC_ADD);
        g.ok();
    });
    // The label was not touched this time. The result is 1 because of the committed grouping
    // alone.
    EXPECT_EQ(edit(), 1);
    EXPECT_EQ(beta->lpSubsystem, own_->lpSubsystem);
}

TEST_F(CtrlEditTest, TheDescriptionChangeListsEveryTypeAndRefusesWithoutASelection)
{
    user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(PCUHCU_IDC_CTRL_CHANGE_DESCRIPTION);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    user.answerDialog(PCUHCU_CHOOSE_DESCRIPTION_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUHCU_IDC_HEADING), "Controller ALPHA:");
        EXPECT_EQ(d.items(PCUHCU_IDC_DESCRIPTIONS), typeNames());
        // The controller's present description is preselected, so pressing OK needs a deliberate
        // choice to change anything.
        EXPECT_EQ(d.text(PCUHCU_IDC_DESCRIPTIONS), "Box 6639");
        EXPECT_EQ(focused(d), PCUHCU_IDC_DESCRIPTIONS);
        // A user can hardly empty this selection by hand, so the message is sent directly. OK must
        // then refuse and leave the dialog open, which the help click and the Cancel after it rely
        // on.
        SendMessage(d.item(PCUHCU_IDC_DESCRIPTIONS), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        d.ok();
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    user.answerBox(IDOK, box("Select Physical Description"));
    expectStoreUnchanged([&] { EXPECT_EQ(edit(), 0); });
    EXPECT_EQ(helpTopics(), Strings{"5341"});
}

TEST_F(CtrlEditTest, ARefusedDescriptionChangeIsShownAndChangesNothing)
{
    // Triple 7000 has three segments. With control units in segments 0 and 1, the controller
    // cannot become a Box 6639, which has one segment.
    tagHCU* triple = controller(0x300, "Triple 7000", "7000", "TRIPLE");
    own_ = HCu_findController(triple);
    addTo(segmentOf(own_, 1), 0x301, "7000");
    user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(PCUHCU_IDC_CTRL_CHANGE_DESCRIPTION);
        d.cancel();
    });
    user.answerDialog(PCUHCU_CHOOSE_DESCRIPTION_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(PCUHCU_IDC_DESCRIPTIONS, "Box 6639");
        d.ok();
        d.cancel();
    });
    // Only the style is given, because the test is about the kind of box: an exclamation with OK
    // as its sole button, so the user has no way to go on.
    kwbtest::BoxMatch refusal;
    refusal.style = MB_OK | MB_ICONEXCLAMATION;
    user.answerBox(IDOK, refusal);
    expectStoreUnchanged([&] { EXPECT_EQ(edit(), 0); });
    EXPECT_EQ(own_->lpSubsystem->lpSubsysType, type("Triple 7000"));
    // The refusal also sounds a beep. The number of beeps is left open.
    EXPECT_NE(user.log(PlatLogKind::Beep).size(), 0u);
}

TEST_F(CtrlEditTest, AChangeToFewerInterfacesThanTheConnectedOnesIsAskedAndNoKeepsTheController)
{
    // A third interface, taken as connected, beyond the two of the type.
    tagCUINT* third = nullptr;
    tagPATH* path = nullptr;
    uow_startNull(__FILE_NAME__, __LINE__);
    path = path_saveNew(0x10, 2);
    tagSEGMENT* segment = segmentOf(own_, 0);
    // The loop adds two interfaces and keeps the pointer to the last, labelled C, which is the one
    // connected below.
    for (const char* label : {"B", "C"})
        third = cuInt_addToCA(CA_addToSegment(segment, ""), label, -1, 2);
    uow_end("");
    // Outside any unit: what a unit's end checks would not take it.
    third->lpSuper = &path->hdr;
    user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(PCUHCU_IDC_CTRL_CHANGE_DESCRIPTION);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    user.answerDialog(PCUHCU_CHOOSE_DESCRIPTION_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(PCUHCU_IDC_DESCRIPTIONS, "Box 6639-A one");
        d.ok();
        d.cancel();
    });
    kwbtest::BoxMatch question;
    // This is a question, where the refusal in the test before was a plain message. The second
    // button, No, is the default, so pressing Enter without reading does not drop a connected
    // interface.
    question.style = MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2;
    user.answerBox(IDNO, question);
    expectStoreUnchanged([&] { EXPECT_EQ(edit(), 0); });
    EXPECT_EQ(own_->lpSubsystem->lpSubsysType, type("Box 6639"));
    // The link was set by hand outside any unit, so it is also taken off by hand before the store
    // is torn down.
    third->lpSuper = nullptr;
}

TEST_F(CtrlEditTest, AnAllowedChangeTakesItsOwnUnitAndTheDialogShowsTheNewType)
{
    tagSUBSYSTYPE* pair = type("Pair 8000");
    uow_startNull(__FILE_NAME__, __LINE__);
    undo_save(&pair->hdr);
    // Communicator cables are one reason for the Group button to be enabled, whatever the
    // controller count. The flag on the next line sets the type's default for Integrated.
    pair->lComGroup = 1;
    pair->lIntegrated = 1;
    undo_save(&own_->hdr);
    own_->wFlags = 0x2;
    uow_end("");
    user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        // The box is cleared but not stored. After the change of description it must be checked
        // again, as the fields are filled anew from the type and the controller.
        d.check(PCUHCU_IDC_CTRL_INTEGRATED, false);
        d.click(PCUHCU_IDC_CTRL_CHANGE_DESCRIPTION);
        EXPECT_EQ(d.text(PCUHCU_IDC_CTRL_TYPE_NAME), "Pair 8000");
        EXPECT_EQ(d.items(PCUHCU_IDC_CTRL_CLASS), kClasses);
        EXPECT_EQ(d.selection(PCUHCU_IDC_CTRL_CLASS), 0);
        EXPECT_EQ(d.text(PCUHCU_IDC_CTRL_DEVICE_TYPE), own_->szDevType);
        EXPECT_TRUE(d.checked(PCUHCU_IDC_CTRL_INTEGRATED)) << "the type's default and the controller's bit";
        EXPECT_TRUE(d.enabled(PCUHCU_IDC_CTRL_GROUP)) << "the type uses communicator cables";
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        // The text is read while the dialog is still open, so the change of description has
        // already ended its unit without waiting for OK.
        EXPECT_EQ(undoText(), "Undo changes to Controller ALPHA\tAlt+Backspace");
        d.cancel();
    });
    user.answerDialog(PCUHCU_CHOOSE_DESCRIPTION_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(PCUHCU_IDC_DESCRIPTIONS, "Pair 8000");
        d.ok();
    });
    EXPECT_EQ(edit(), 1);
    EXPECT_EQ(own_->lpSubsystem->lpSubsysType, pair);
    // Pair 8000 has two segments, where Box 6639 had one. The controller is converted in place,
    // and own_ stays valid across the change.
    EXPECT_EQ(vla_size(own_->vlaSegments), 2);
}

// SPECIFY_SUBSYSTEM, opened from EDIT_CONTROLLER's Save button.
class SpecifySubsystemTest : public CtrlEditTest {
protected:
    void SetUp() override
    {
        CtrlEditTest::SetUp();
        // The directory for saved descriptions is set inside the test's own folder.
        util_setPrivateProfileString("PDFSAVEDIR", (folder() / "CPDFA").string().c_str());
    }
    // EDIT_CONTROLLER, its Save button, SPECIFY_SUBSYSTEM as `act` answers
    // it, then Cancel.
    void specify(const std::function<void(kwbtest::Dialog&)>& act)
    {
        // The save runs from the button while the controller dialog is open. Its answer is queued
        // first because it opens first.
        user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
            d.click(PCUHCU_IDC_CTRL_SAVE_DESCRIPTION);
            EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "a save changes nothing";
            d.cancel();
        });
        user.answerDialog(PCUHCU_SPECIFY_SUBSYSTEM_DIALOG, act);
    }
};

TEST_F(SpecifySubsystemTest, TheKnownNamesAreTheLoadedTypesAndANameMustBeNewAndWritable)
{
    const Strings known = typeNames();
    // Blanks and tabs at the end of a name are dropped before it is compared, so the third row
    // counts as a duplicate. The last row has 65 characters and is refused for its length. The
    // fault messages are built from the offending character or, for the length, from the whole
    // name.
    const struct {
        std::string name;
        std::string message;
    } cases[] = {
        {"   ", RingString(MSGID_FIELD_SUBSYSTEM_NAME_IS_BLANK)},
        {"Box 6639", RingString(MSGID_SUBSYSTEM_NAME_IS_NOT_UNIQUE)},
        {"Box 6639  \t", RingString(MSGID_SUBSYSTEM_NAME_IS_NOT_UNIQUE)},
        {"My \"box\"", pcuhcu7_subsystemNameFault("\"")},
        {"My\rbox", pcuhcu7_subsystemNameFault("\r")},
        {std::string(65, 'M'), pcuhcu7_subsystemNameFault(std::string(65, 'M').c_str())},
    };
    specify([&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Specify Subsystem Name");
        EXPECT_EQ(d.items(PCUHCU_IDC_KNOWN_NAMES), known);
        EXPECT_EQ(d.text(PCUHCU_IDC_KNOWN_NAMES), "Box 6639");
        EXPECT_EQ(d.text(PCUHCU_IDC_SUBSYSTEM_NAME), "Box 6639");
        EXPECT_EQ(focused(d), PCUHCU_IDC_SUBSYSTEM_NAME);
        // Choosing a known name copies it into the entry field, as a start for a new name. It is
        // still refused if left unchanged.
        d.select(PCUHCU_IDC_KNOWN_NAMES, "Pair 8000");
        EXPECT_EQ(d.text(PCUHCU_IDC_SUBSYSTEM_NAME), "Pair 8000");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            put(d, PCUHCU_IDC_SUBSYSTEM_NAME, c.name.c_str());
            SetFocus(d.item(PCUHCU_IDC_KNOWN_NAMES));
            d.ok();
            EXPECT_EQ(focused(d), PCUHCU_IDC_SUBSYSTEM_NAME);
        }
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    for (const auto& c : cases)
        user.answerBox(IDOK, box(c.message));
    EXPECT_EQ(edit(), 0);
    EXPECT_EQ(helpTopics(), Strings{"5994"});
}

TEST_F(SpecifySubsystemTest, ASavedNameIsKnownUntilCloseAndACancelledFileRequestKeepsTheDialog)
{
    // Elsewhere than the configuration's description folders.
    fs::create_directories(folder() / "saved");
    const fs::path target = folder() / "saved" / "My6639.txt";
    specify([&](kwbtest::Dialog& d) {
        // The two trailing blanks test the trimming: the field keeps them while the dialog is
        // open, but the name is later known as MYSUB.
        put(d, PCUHCU_IDC_SUBSYSTEM_NAME, "MYSUB  ");
        // The file answers are queued just before the OK that uses them. The first OK meets a
        // Cancel and leaves the name dialog open, and the second gets a path, writes the file and
        // closes it.
        user.answerFileDialog(kwbtest::FileAnswer::cancel());
        d.ok();
        EXPECT_EQ(d.text(PCUHCU_IDC_SUBSYSTEM_NAME), "MYSUB  ") << "still open";
        user.answerFileDialog(kwbtest::FileAnswer::path(target.string()));
        d.ok();
    });
    EXPECT_EQ(edit(), 0);
    ASSERT_TRUE(fs::exists(target));
    Strings known = typeNames();
    // The saved name is not a loaded type, so it is missing from typeNames(). It is expected at
    // the end of the list, after the loaded ones.
    known.push_back("MYSUB");
    specify([&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(PCUHCU_IDC_KNOWN_NAMES), known);
        put(d, PCUHCU_IDC_SUBSYSTEM_NAME, "MYSUB");
        d.ok();
        d.cancel();
    });
    user.answerBox(IDOK, box(RingString(MSGID_SUBSYSTEM_NAME_IS_NOT_UNIQUE)));
    EXPECT_EQ(edit(), 0);

    // Close frees the known names: the next configuration knows its own.
    main_command(IDM_FILE_CLOSE);
    uow_startNull(__FILE_NAME__, __LINE__);
    // Closing took the loaded types and the old controller with it, so the descriptions are read
    // again and own_ is pointed at a new controller before the dialog is used.
    EXPECT_TRUE(pdfparse_loadControllerPDFsFrom(window(), (folder().string() + "/").c_str()));
    own_ = controller_create(type("Box 6639"), "AGAIN", "", "");
    uow_end("");
    specify([&](kwbtest::Dialog& d) {
        // MYSUB must be gone from the list, though its file still exists.
        EXPECT_EQ(d.items(PCUHCU_IDC_KNOWN_NAMES), typeNames());
        d.cancel();
    });
    EXPECT_EQ(edit(), 0);
}

} // namespace
} // namespace maintest
