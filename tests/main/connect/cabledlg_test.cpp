// The Assign Cable dialog on the bundled sample: the type list and losses
// by cable end, the remembered values, the checks of OK in order, the
// question before a cable is redefined, kept cables reused by label or from
// the unused-cable list, renaming, removing, the dialog in a unit of its
// own; the scroll of the unused-cable list to a typed label; and the Cable
// IDs in Use list.
#include "main/connect/cabledlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/join.h"
#include "graf/select.h"
#include "hostdlg_fixture.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/headerlistview.h"
#include "main/listview.h"
#include "main/mainlib.h"
#include "main/pcuhcu.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "support/cable_hang.h"
#include "support/sample_file.h"
#include "support/sample_interfaces.h"

namespace maintest {
namespace {

constexpr UINT kInfo = MB_OK | MB_ICONINFORMATION;
// The second button is the default, which is No: pressing Enter at the question does not redefine
// the cable.
constexpr UINT kRedefine = MB_YESNOCANCEL | MB_ICONERROR | MB_DEFBUTTON2;

// Gives the expected connection text from the same function for the dialog's field and for the
// message about a label in use, so the tests do not repeat the format.
std::string cableConnectionOf(const void* end)
{
    char text[RINGSTRING_SIZE] = {};
    cable_connection(end, text, sizeof text);
    return text;
}

ObjectListView<tagCABLE*>* unusedCableList(kwbtest::Dialog& d)
{
    // The cast gives null when the control is missing or of another class, so a test that uses the
    // list should not rely on it before one has checked it.
    return dynamic_cast<ObjectListView<tagCABLE*>*>(WinControl::fromHwnd(d.item(CABLEEDIT_IDC_UNUSED)));
}

// Each test first shapes the model, then calls ready(), then runs dialogs. SetUp leaves a unit of
// work open for the shaping, and ready() closes it, since run() starts a unit of its own for each
// dialog.
class AssignCableTest : public HostDialogTest {
protected:
    AssignCableTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // The remembered values live outside the model and would otherwise carry over from an
        // earlier test in the same process.
        cable_forgetRememberedValues();
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        dasdA = kwbtest::sampleCuInterface("DASD07", 0);
        dasdB = kwbtest::sampleCuInterface("DASD07", 1);
        tape = kwbtest::sampleCuInterface("TAPE01", 0);
        // A new serial interface on the same adapter, with no cable yet. It is the end for the
        // tests that assign a first cable.
        loose = cuInt_addToCA(kwbtest::sampleFirstCa("DASD07"), "X", -1, INTTYPE_SERIAL);
        // The tests rely on these properties of the sample, so a changed sample file stops here
        // and not in a confusing later check.
        ASSERT_TRUE(dasdA->cm.lpCable && dasdB->cm.lpCable && tape->cm.lpCable);
        ASSERT_TRUE(cmInt_isParallel(tape));
    }
    void ready()
    {
        // Ends the unit opened in SetUp and clears the undo entries, so later checks of the undo
        // menu see only what the dialog did. Changes already made to the model stay.
        uow_end("");
        dropUnits();
    }
    void TearDown() override
    {
        cable_forgetRememberedValues();
        dropUnits();
        HostDialogTest::TearDown();
    }
    // Runs the dialog on the end inside a unit of the test's; `act` answers
    // it, and `then` scripts what comes up over it.
    bool run(void* end, bool remember, std::function<void(kwbtest::Dialog&)> act, std::function<void()> then = {})
    {
        // The answer is queued before the dialog starts, because the call below returns only when
        // the dialog has closed.
        user.answerDialog(CABLEEDIT_DIALOG, std::move(act));
        // Message boxes and dialogs that open over this one are scripted after it, in the order in
        // which they will appear.
        if (then)
            then();
        uow_start(__FILE_NAME__, __LINE__);
        // An accepted dialog has its unit ended and any other has it backed out, so a cancelled
        // run must leave the model as it was.
        const bool done = cable_runAssignCableDialog(window(), end, remember);
        if (done)
            uow_end("test change");
        else
            uow_backout();
        return done;
    }
    // A kept cable of the label, as a disconnect leaves it.
    static tagCABLE* keptCable(const char* label, int16_t type, const char* length)
    {
        tagCABLE* cable = cable_saveNew(label, type, length);
        // Marking sets the time stamp that tells a kept cable from one in use: it is 0 while the
        // cable is assigned. The text stands for the last connection, which is dropped when the
        // cable is used again.
        cable_markAsKept(cable, "PROCA.10 --- GONE");
        return cable;
    }
    static std::string selectedText(kwbtest::Dialog& d, int id)
    {
        // EM_GETSEL writes start and end through the two pointers, with the end one past the last
        // selected character. Equal values give the empty text.
        DWORD start = 0;
        DWORD end = 0;
        SendMessage(d.item(id), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return d.text(id).substr(start, end - start);
    }

    // The pointers lead into the model that SetUp loads. The fixture does not own the records.
    tagCUINT* dasdA = nullptr;
    tagCUINT* dasdB = nullptr;
    tagCUINT* tape = nullptr;
    tagCUINT* loose = nullptr;
};

// The end decides what the dialog offers. Serial ends and those of interface type 5 get the fibre
// types, parallel ends get the bus types, and only serial ends can have losses.
TEST_F(AssignCableTest, TheTypeListFollowsTheEndWithItsDefaultAndTheLossesOnlyOnASerialEnd)
{
    tagCUINT* trunkEnd = cuInt_addToCA(kwbtest::sampleFirstCa("DASD07"), "Y", -1, INTTYPE_SERIAL);
    // This flag bit makes the end prefer trunks: the list is the same as for loose, but the
    // default moves from "Multi Mode Jumper" to "Multi Mode Trunk".
    trunkEnd->cm.wCmIntFlags |= 1;
    tagCUINT* internal = cuInt_addToCA(kwbtest::sampleFirstCa("DASD07"), "Z", -1, INTTYPE_INTERNAL);
    tagCUINT* parallel = cuInt_addToCA(kwbtest::sampleFirstCa("TAPE01"), "Y", -1, INTTYPE_PARALLEL);
    ready();
    const std::vector<std::string> fiber = {"Multi Mode Jumper", "Single Mode Jumper", "Multi Mode Trunk",
                                            "Single Mode Trunk"};
    const std::vector<std::string> bus = {"Gray Full Pop", "Gray Partial Pop", "Blue Full Pop", "Blue Partial Pop",
                                          "Bidirectional"};
    struct Case {
        const char* what;
        tagCUINT* end;
        std::vector<std::string> types;
        const char* selected;
        bool losses;
    };
    const Case cases[] = {
        {"a serial end", loose, fiber, "Multi Mode Jumper", true},
        {"a serial end preferring trunks", trunkEnd, fiber, "Multi Mode Trunk", true},
        {"an end of interface type 5", internal, fiber, "Multi Mode Jumper", false},
        {"a parallel end", parallel, bus, "Blue Full Pop", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(run(c.end, false, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Assign Cable");
            EXPECT_EQ(d.items(CABLEEDIT_IDC_TYPE), c.types);
            EXPECT_EQ(d.items(CABLEEDIT_IDC_TYPE)[static_cast<size_t>(d.selection(CABLEEDIT_IDC_TYPE))], c.selected);
            for (int id :
                 {CABLEEDIT_IDC_LOSS_A, CABLEEDIT_IDC_LOSS_B, CABLEEDIT_IDC_LOSS_A_LABEL, CABLEEDIT_IDC_LOSS_B_LABEL})
                EXPECT_EQ(d.enabled(id), c.losses) << id;
            // A usable loss field without a value shows "N/A", while a disabled one stays empty.
            EXPECT_EQ(d.text(CABLEEDIT_IDC_LOSS_A), c.losses ? "N/A" : "");
            EXPECT_EQ(d.enabled(CABLEEDIT_IDC_PERMANENT), c.losses);
            // The focus starts on the ID, so the user can type or overtype the label at once.
            EXPECT_EQ(focused(d), CABLEEDIT_IDC_ID);
            d.cancel();
        }));
    }
}

TEST_F(AssignCableTest, TheCableShowsItsValuesAndItsConnectionWithLossesTrimmedAndPermanenceOffWhereNotAllowed)
{
    // The two losses show the trimming: 2.5 appears as "2.5", and 3.0 loses its decimals and
    // appears as "3".
    dasdA->cm.lpCable->fLossA = 2.5F;
    dasdA->cm.lpCable->fLossB = 3.0F;
    std::strcpy(dasdA->cm.lpCable->szComment, "riser 4");
    cmInt_setConnectionPermanent(dasdA, true);
    // A converter below PROCB's path of DASD07's second interface, and a
    // new interface below the converter.
    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL);
    converter->cm.lInterfaceType = INTTYPE_SERIAL;
    // The converter goes below the channel path of the second interface, and the new interface
    // below the converter. That gives two ends whose connection runs through a converter.
    kwbtest::hangCableEnd(cmInt_superObj(dasdB), converter);
    tagCUINT* below = cuInt_addToCA(kwbtest::sampleFirstCa("DASD07"), "Y", -1, INTTYPE_SERIAL);
    kwbtest::hangCableEnd(converter, below);
    ready();
    EXPECT_FALSE(run(dasdA, false, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CABLEEDIT_IDC_CONNECTION), cableConnectionOf(dasdA));
        EXPECT_NE(d.text(CABLEEDIT_IDC_CONNECTION).find(" --- "), std::string::npos);
        EXPECT_EQ(d.text(CABLEEDIT_IDC_ID), dasdA->cm.lpCable->szName);
        EXPECT_EQ(d.text(CABLEEDIT_IDC_LENGTH), "30");
        EXPECT_EQ(d.text(CABLEEDIT_IDC_COMMENT), "riser 4");
        EXPECT_EQ(d.text(CABLEEDIT_IDC_LOSS_A), "2.5");
        EXPECT_EQ(d.text(CABLEEDIT_IDC_LOSS_B), "3");
        EXPECT_TRUE(d.checked(CABLEEDIT_IDC_PERMANENT));
        EXPECT_TRUE(d.enabled(CABLEEDIT_IDC_PERMANENT));
        d.cancel();
    }));
    // Permanence is refused for the converter, for an end below one, and for a parallel end. The
    // elements are void pointers because converters and interfaces are different record types.
    for (void* end : std::vector<void*>{converter, below, tape}) {
        EXPECT_FALSE(run(end, false, [&](kwbtest::Dialog& d) {
            EXPECT_FALSE(d.enabled(CABLEEDIT_IDC_PERMANENT));
            d.cancel();
        }));
    }
}

// OK stores the values whatever the flag says; the flag decides only whether a later dialog starts
// from them. That dialog must be for an end without a cable, since a cable's own values come
// first.
TEST_F(AssignCableTest, AnOkWithALabelledCableIsRememberedForTheNextEndWithoutACableOnlyWithTheFlag)
{
    tagCUINT* next = cuInt_addToCA(kwbtest::sampleFirstCa("DASD07"), "Y", -1, INTTYPE_SERIAL);
    tagCUINT* third = cuInt_addToCA(kwbtest::sampleFirstCa("DASD07"), "Z", -1, INTTYPE_SERIAL);
    ready();
    // Counted after ready(), so the difference below is what the dialog added.
    const size_t cables = op_recordsOf(TYPE_CABLE).size();
    ASSERT_TRUE(run(loose, false, [&](kwbtest::Dialog& d) {
        d.setText(CABLEEDIT_IDC_ID, "P1/J04");
        d.setText(CABLEEDIT_IDC_LENGTH, "12");
        d.setText(CABLEEDIT_IDC_COMMENT, "to the tape room");
        d.select(CABLEEDIT_IDC_TYPE, "Single Mode Trunk");
        d.ok();
    }));
    ASSERT_NE(loose->cm.lpCable, nullptr);
    EXPECT_EQ(op_recordsOf(TYPE_CABLE).size(), cables + 1);
    EXPECT_STREQ(loose->cm.lpCable->szName, "P1/J04");
    EXPECT_EQ(loose->cm.lpCable->sCableType, CABLE_SM_TRUNK);
    EXPECT_EQ(cable_rememberedValues().label, "P1/J04");
    EXPECT_FALSE(run(next, true, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CABLEEDIT_IDC_ID), "P1/J04");
        // Only the part behind the slash is selected, so typing replaces the position "J04" and
        // keeps the panel "P1/".
        EXPECT_EQ(selectedText(d, CABLEEDIT_IDC_ID), "J04");
        EXPECT_EQ(d.text(CABLEEDIT_IDC_LENGTH), "12");
        EXPECT_EQ(d.text(CABLEEDIT_IDC_COMMENT), "to the tape room");
        EXPECT_EQ(d.items(CABLEEDIT_IDC_TYPE)[static_cast<size_t>(d.selection(CABLEEDIT_IDC_TYPE))],
                  "Single Mode Trunk");
        EXPECT_EQ(d.text(CABLEEDIT_IDC_LOSS_A), "N/A");
        d.cancel();
    }));
    // The same end and the same remembered values, but without the flag the fields start empty.
    EXPECT_FALSE(run(next, false, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CABLEEDIT_IDC_ID), "");
        EXPECT_EQ(d.text(CABLEEDIT_IDC_LENGTH), "");
        EXPECT_EQ(d.text(CABLEEDIT_IDC_COMMENT), "");
        EXPECT_EQ(d.text(CABLEEDIT_IDC_LOSS_A), "N/A");
        EXPECT_EQ(d.text(CABLEEDIT_IDC_LOSS_B), "N/A");
        d.cancel();
    }));
    // A remembered ID that ends in a slash has no suffix to select.
    ASSERT_TRUE(run(next, false, [&](kwbtest::Dialog& d) {
        d.setText(CABLEEDIT_IDC_ID, "P1/");
        d.ok();
    }));
    // The dialog needs another end here, because next was given the cable "P1/" just above.
    EXPECT_FALSE(run(third, true, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CABLEEDIT_IDC_ID), "P1/");
        EXPECT_EQ(selectedText(d, CABLEEDIT_IDC_ID), "");
        d.cancel();
    }));
}

// If the remembered values pointed into the cable record, deleting the cable would leave them
// dangling. The next dialog must still be able to fill its fields from them.
TEST_F(AssignCableTest, TheRememberedValuesOutliveTheCableTheyCameFrom)
{
    tagCUINT* next = cuInt_addToCA(kwbtest::sampleFirstCa("DASD07"), "Y", -1, INTTYPE_SERIAL);
    ready();
    ASSERT_TRUE(run(loose, false, [&](kwbtest::Dialog& d) {
        d.setText(CABLEEDIT_IDC_ID, "J77");
        d.ok();
    }));
    // The cable goes altogether; the remembered values are copies.
    uow_start(__FILE_NAME__, __LINE__);
    tagCABLE* cable = loose->cm.lpCable;
    // The interface is saved for undo before it is changed, and its pointer is cleared before the
    // cable is deleted, so the model never refers to a deleted record.
    undo_save(&loose->cm.hdr);
    loose->cm.lpCable = nullptr;
    cable_delete(cable);
    uow_end("gone");
    EXPECT_EQ(cable_rememberedValues().label, "J77");
    EXPECT_FALSE(run(next, true, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CABLEEDIT_IDC_ID), "J77");
        d.cancel();
    }));
}

// For each refusal the message, the box flags and the field that gets the focus are checked. The
// user can correct the entry, since the dialog stays open, and the later cancel must leave nothing
// changed.
TEST_F(AssignCableTest, OkRefusesInOrderWithItsMessageAndLeavesTheDialogOpenAndTheModelUnchanged)
{
    const std::string otherLabel = dasdB->cm.lpCable->szName;
    ready();
    struct Case {
        const char* what;
        tagCUINT* end;
        std::function<void(kwbtest::Dialog&)> enter;
        std::string message;
        int focus;
    };
    // The type list offers only the family that suits the end, so the wrong family cannot be
    // picked. Adding an item with a foreign type code is the way to reach OK's own check.
    auto addType = [](kwbtest::Dialog& d, const char* text, int16_t code) {
        const auto i = SendMessage(d.item(CABLEEDIT_IDC_TYPE), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // The code is attached to the item before the item is selected, because the dialog works
        // with the item's data and not with its text.
        SendMessage(d.item(CABLEEDIT_IDC_TYPE), CB_SETITEMDATA, static_cast<WPARAM>(i), code);
        d.select(CABLEEDIT_IDC_TYPE, static_cast<int>(i));
    };
    const std::string range = " must be a value between 0 and 9999.";
    // The losses meet two kinds of check. 10000 and -1 are numbers outside 0 to 9999. "abc", "inf"
    // and "nan" are refused as no usable number, and 1e39 has a message of its own, being above
    // the largest float of about 3.4e38.
    const std::vector<Case> cases = {
        {"a fibre type on a parallel end", tape, [&](kwbtest::Dialog& d) { addType(d, "fibre", CABLE_MM_JUMPER); },
         "Cable type may not be fiber.", CABLEEDIT_IDC_TYPE},
        {"a parallel type on a serial end", dasdA, [&](kwbtest::Dialog& d) { addType(d, "bus", 7); },
         "Cable type must be fiber.", CABLEEDIT_IDC_TYPE},
        {"loss A too large", dasdA, [](kwbtest::Dialog& d) { d.setText(CABLEEDIT_IDC_LOSS_A, "10000"); },
         "Loss A" + range, CABLEEDIT_IDC_LOSS_A},
        {"loss A below 0", dasdA, [](kwbtest::Dialog& d) { d.setText(CABLEEDIT_IDC_LOSS_A, "-1"); }, "Loss A" + range,
         CABLEEDIT_IDC_LOSS_A},
        {"loss B too large", dasdA, [](kwbtest::Dialog& d) { d.setText(CABLEEDIT_IDC_LOSS_B, "10000"); },
         "Loss B" + range, CABLEEDIT_IDC_LOSS_B},
        {"loss B below 0", dasdA, [](kwbtest::Dialog& d) { d.setText(CABLEEDIT_IDC_LOSS_B, "-1"); }, "Loss B" + range,
         CABLEEDIT_IDC_LOSS_B},
        {"loss A no number", dasdA, [](kwbtest::Dialog& d) { d.setText(CABLEEDIT_IDC_LOSS_A, "abc"); },
         "'abc' cannot be converted to a floating point value", CABLEEDIT_IDC_LOSS_A},
        {"loss A infinite", dasdA, [](kwbtest::Dialog& d) { d.setText(CABLEEDIT_IDC_LOSS_A, "inf"); },
         "'inf' cannot be converted to a floating point value", CABLEEDIT_IDC_LOSS_A},
        {"loss B not a number", dasdA, [](kwbtest::Dialog& d) { d.setText(CABLEEDIT_IDC_LOSS_B, "nan"); },
         "'nan' cannot be converted to a floating point value", CABLEEDIT_IDC_LOSS_B},
        {"loss A beyond a float", dasdA, [](kwbtest::Dialog& d) { d.setText(CABLEEDIT_IDC_LOSS_A, "1e39"); },
         "'1e39' is too large to be stored as a floating point value", CABLEEDIT_IDC_LOSS_A},
        {"a label another end's cable has", dasdA, [&](kwbtest::Dialog& d) { d.setText(CABLEEDIT_IDC_ID, otherLabel); },
         "Cable " + otherLabel + " is already assigned to connection\r\n" + cableConnectionOf(dasdB) + ".",
         CABLEEDIT_IDC_ID},
        {"an empty ID with a length", loose, [](kwbtest::Dialog& d) { d.setText(CABLEEDIT_IDC_LENGTH, "3"); },
         "Cable ID cannot be blank when a length, type, comment, or db Loss value has been specified.\r\n\r\nIf you "
         "wish to remove the cable assignment, click 'Clear'.",
         CABLEEDIT_IDC_ID},
        {"an empty ID with another type", loose, [](kwbtest::Dialog& d) { d.select(CABLEEDIT_IDC_TYPE, 1); },
         "Cable ID cannot be blank when a length, type, comment, or db Loss value has been specified.\r\n\r\nIf you "
         "wish to remove the cable assignment, click 'Clear'.",
         CABLEEDIT_IDC_ID},
        {"an empty ID with a comment", loose, [](kwbtest::Dialog& d) { d.setText(CABLEEDIT_IDC_COMMENT, "x"); },
         "Cable ID cannot be blank when a length, type, comment, or db Loss value has been specified.\r\n\r\nIf you "
         "wish to remove the cable assignment, click 'Clear'.",
         CABLEEDIT_IDC_ID},
        {"an empty ID with a loss", loose, [](kwbtest::Dialog& d) { d.setText(CABLEEDIT_IDC_LOSS_B, "1.5"); },
         "Cable ID cannot be blank when a length, type, comment, or db Loss value has been specified.\r\n\r\nIf you "
         "wish to remove the cable assignment, click 'Clear'.",
         CABLEEDIT_IDC_ID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cancelled run is wrapped as a whole, so a value written before the failing check
        // would be noticed.
        expectStoreUnchanged([&] {
            EXPECT_FALSE(run(
                c.end, false,
                [&](kwbtest::Dialog& d) {
                    c.enter(d);
                    d.ok();
                    EXPECT_TRUE(IsWindow(d.hwnd())) << "the dialog stays open";
                    // The focus moves to the field that caused the message, not back to the ID.
                    EXPECT_EQ(focused(d), c.focus);
                    d.cancel();
                },
                [&] {
                    user.answerBox(IDOK, kwbtest::BoxMatch{c.message, std::string(main_getCaption()), kInfo});
                }));
        });
    }
}

// The losses start at 4 and 5, so the zeros can only come from the dialog. "n/a  " shows that
// neither case nor trailing blanks matter.
TEST_F(AssignCableTest, NotAvailableAndAnEmptyLossMeanZero)
{
    dasdA->cm.lpCable->fLossA = 4;
    dasdA->cm.lpCable->fLossB = 5;
    ready();
    ASSERT_TRUE(run(dasdA, false, [](kwbtest::Dialog& d) {
        d.setText(CABLEEDIT_IDC_LOSS_A, "n/a  ");
        put(d, CABLEEDIT_IDC_LOSS_B, "");
        d.ok();
    }));
    EXPECT_EQ(dasdA->cm.lpCable->fLossA, 0);
    EXPECT_EQ(dasdA->cm.lpCable->fLossB, 0);
    // No box is scripted: a change of the losses alone is taken without the question that a new
    // length or type brings.
    ASSERT_TRUE(run(dasdA, false, [](kwbtest::Dialog& d) {
        d.setText(CABLEEDIT_IDC_LOSS_A, "0.75");
        d.ok();
    }));
    EXPECT_FLOAT_EQ(dasdA->cm.lpCable->fLossA, 0.75F);
}

// An end of this type takes fibre cables although it is not serial. Its loss fields are disabled
// and empty, and the empty text is stored as 0 without a message.
TEST_F(AssignCableTest, AFibreTypeOnAnEndOfInterfaceType5IsTakenWithoutLosses)
{
    tagCUINT* internal = cuInt_addToCA(kwbtest::sampleFirstCa("DASD07"), "Z", -1, INTTYPE_INTERNAL);
    ready();
    ASSERT_TRUE(run(internal, false, [](kwbtest::Dialog& d) {
        d.setText(CABLEEDIT_IDC_ID, "J55");
        d.ok();
    }));
    ASSERT_NE(internal->cm.lpCable, nullptr);
    EXPECT_EQ(internal->cm.lpCable->sCableType, CABLE_MM_JUMPER);
    EXPECT_EQ(internal->cm.lpCable->fLossA, 0);
}

// The question names the cable as it stands, with its length of 30 and its type, before anything
// is written. No and Cancel both lead back to the open dialog with the typed length still in
// place.
TEST_F(AssignCableTest, ALengthOrTypeChangeOfAnExistingCableIsAskedAndOnlyYesGoesOn)
{
    const std::string label = dasdA->cm.lpCable->szName;
    ready();
    const std::string question = "Cable " + label +
                                 " is already defined as 30 MM Jumper cable.\r\n\r\nAre you sure you wish to change "
                                 "description of the existing cable?";
    for (int answer : {IDNO, IDCANCEL}) {
        SCOPED_TRACE(answer);
        // The unit is backed out after the cancel, and the store must equal what it was before the
        // question.
        expectStoreUnchanged([&] {
            EXPECT_FALSE(run(
                dasdA, false,
                [](kwbtest::Dialog& d) {
                    d.setText(CABLEEDIT_IDC_LENGTH, "45");
                    d.ok();
                    EXPECT_TRUE(IsWindow(d.hwnd()));
                    EXPECT_EQ(d.text(CABLEEDIT_IDC_LENGTH), "45");
                    d.cancel();
                },
                [&] {
                    user.answerBox(answer, kwbtest::BoxMatch{question, std::string(main_getCaption()), kRedefine});
                }));
        });
    }
    ASSERT_TRUE(run(
        dasdA, false,
        [](kwbtest::Dialog& d) {
            d.select(CABLEEDIT_IDC_TYPE, "Single Mode Jumper");
            d.ok();
        },
        [&] {
            // Here the caption is left unchecked; the loop above has already compared it.
            user.answerBox(IDYES, kwbtest::BoxMatch{question, std::nullopt, kRedefine});
        }));
    EXPECT_EQ(dasdA->cm.lpCable->sCableType, CABLE_SM_JUMPER);
    // Only the type was changed, so the length has to survive the redefinition.
    EXPECT_STREQ(dasdA->cm.lpCable->szLength, "30");
}

// Entering the label of a kept cable assigns that very record instead of making a new one. What
// happens to the cable the end had depends on its label: with one it is kept for later, without
// one nobody could find it again, so it is deleted.
TEST_F(AssignCableTest, AKeptCablesLabelReusesItWithItsLengthAndTheEndsCableIsKeptOrDeleted)
{
    tagCABLE* kept = keptCable("K01", CABLE_MM_JUMPER, "25");
    tagCABLE* kept2 = keptCable("K02", CABLE_MM_JUMPER, "");
    tagCABLE* before = dasdA->cm.lpCable;
    // An anonymous cable at the second end.
    tagCABLE* anonymous = dasdB->cm.lpCable;
    // Emptying the name makes the cable anonymous. It happens before ready(), so it is no part of
    // the run that is checked.
    anonymous->szName[0] = '\0';
    ready();
    const size_t cables = op_recordsOf(TYPE_CABLE).size();
    ASSERT_TRUE(run(dasdA, false, [](kwbtest::Dialog& d) {
        // The length field is emptied first, so the 25 found afterwards must come from the kept
        // cable.
        put(d, CABLEEDIT_IDC_LENGTH, "");
        d.setText(CABLEEDIT_IDC_ID, "K01");
        d.ok();
    }));
    EXPECT_EQ(dasdA->cm.lpCable, kept);
    EXPECT_STREQ(kept->szLength, "25");
    // A cable back in use has no time stamp and no last connection. The cable it replaced now has
    // a time stamp instead.
    EXPECT_EQ(kept->lTimeStamp, 0);
    EXPECT_EQ(kept->lpLastConnection, nullptr);
    EXPECT_NE(before->lTimeStamp, 0) << "the labelled cable the end had is kept";
    // Two cables changed places, so the number of records stays the same.
    EXPECT_EQ(op_recordsOf(TYPE_CABLE).size(), cables);
    ASSERT_TRUE(run(dasdB, false, [](kwbtest::Dialog& d) {
        d.setText(CABLEEDIT_IDC_ID, "K02");
        d.ok();
    }));
    EXPECT_EQ(dasdB->cm.lpCable, kept2);
    EXPECT_EQ(op_recordsOf(TYPE_CABLE).size(), cables - 1) << "the anonymous cable is deleted";
}

// A label that no other cable holds renames the record already at the end; it does not create a
// second one. A cable of type 0 does not count as a holder, so its label can be given to another
// cable.
TEST_F(AssignCableTest, ANewLabelRenamesTheEndsCableAndAnUntypedCableDoesNotHoldItsLabel)
{
    tagCABLE* cable = dasdA->cm.lpCable;
    // The second end's cable is of no type: its label is free.
    const std::string untyped = dasdB->cm.lpCable->szName;
    // Type 0 takes this cable out of the check for labels in use. With its type left in place, the
    // second run below would be refused as in the test of the messages.
    dasdB->cm.lpCable->sCableType = 0;
    ready();
    const size_t cables = op_recordsOf(TYPE_CABLE).size();
    ASSERT_TRUE(run(dasdA, false, [](kwbtest::Dialog& d) {
        d.setText(CABLEEDIT_IDC_ID, "NEW1");
        d.ok();
    }));
    EXPECT_EQ(dasdA->cm.lpCable, cable);
    EXPECT_STREQ(cable->szName, "NEW1");
    // Afterwards two records carry the same label, one of them without a type. That is accepted
    // here.
    ASSERT_TRUE(run(dasdA, false, [&](kwbtest::Dialog& d) {
        d.setText(CABLEEDIT_IDC_ID, untyped);
        d.ok();
    }));
    EXPECT_EQ(cable->szName, untyped);
    EXPECT_EQ(op_recordsOf(TYPE_CABLE).size(), cables);
}

// An empty ID does not by itself mean removal. Only Clear followed by OK takes the cable off the
// end, and the labelled cable then joins the kept ones.
TEST_F(AssignCableTest, ClearThenOkRemovesTheCableAndAnEmptyIdAloneKeepsIt)
{
    tagCABLE* cable = dasdA->cm.lpCable;
    ready();
    expectStoreUnchanged([&] {
        // OK succeeds, so the unit is ended and not backed out, and still nothing in the store may
        // differ.
        ASSERT_TRUE(run(dasdA, false, [](kwbtest::Dialog& d) {
            put(d, CABLEEDIT_IDC_ID, "");
            put(d, CABLEEDIT_IDC_LENGTH, "");
            d.ok();
        }));
        EXPECT_EQ(dasdA->cm.lpCable, cable);
    });
    ASSERT_TRUE(run(dasdA, false, [](kwbtest::Dialog& d) {
        d.click(CABLEEDIT_IDC_CLEAR);
        EXPECT_EQ(d.text(CABLEEDIT_IDC_ID), "");
        EXPECT_EQ(d.text(CABLEEDIT_IDC_LOSS_A), "N/A");
        // Clear also takes away the selected type, which emptying the fields by hand does not do.
        EXPECT_EQ(d.selection(CABLEEDIT_IDC_TYPE), -1);
        // Permanence belongs to the connection and not to the cable, so it can be set in the same
        // step that removes the cable.
        d.check(CABLEEDIT_IDC_PERMANENT, true);
        d.ok();
    }));
    EXPECT_EQ(dasdA->cm.lpCable, nullptr);
    EXPECT_NE(cable->lTimeStamp, 0) << "the labelled cable is kept";
    EXPECT_TRUE(cmInt_isConnectionPermanent(dasdA));
}

// This uses cabledlg_editCable directly, not run(), because here the dialog must open, end or back
// out its own unit.
TEST_F(AssignCableTest, InItsOwnUnitOkIsOneUndoEntryAndCancelLeavesNone)
{
    ready();
    user.answerDialog(CABLEEDIT_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(CABLEEDIT_IDC_COMMENT, "checked");
        d.ok();
    });
    ASSERT_TRUE(cabledlg_editCable(dasdA, window(), true));
    EXPECT_EQ(undoText(), "Undo change to Cable\tAlt+Backspace");
    EXPECT_STREQ(dasdA->cm.lpCable->szComment, "checked");
    // The entry of the first edit is dropped so that the empty undo menu checked below says
    // something about the cancelled one. The comment "checked" stays in the model.
    dropUnits();
    expectStoreUnchanged([&] {
        user.answerDialog(CABLEEDIT_DIALOG, [](kwbtest::Dialog& d) {
            d.setText(CABLEEDIT_IDC_COMMENT, "dropped");
            d.cancel();
        });
        EXPECT_FALSE(cabledlg_editCable(dasdA, window(), true));
    });
    EXPECT_TRUE(undo_menuIsEmpty());
    // A refused end (a production file takes no cable change): backed out.
    setConfigIsProd(1);
    user.answerDialog(CABLEEDIT_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(CABLEEDIT_IDC_COMMENT, "refused");
        d.ok();
    });
    // The refusal brings a box; its text is not compared. What counts is that the call answers
    // false and the comment from the first edit is still there.
    user.answerBox(IDOK);
    EXPECT_FALSE(cabledlg_editCable(dasdA, window(), true));
    EXPECT_STREQ(dasdA->cm.lpCable->szComment, "checked");
}

// The unused list does not filter by the end: a bus cable is offered at a serial end too.
// Selecting a row only fills the fields, and nothing is assigned until OK or a double click.
TEST_F(AssignCableTest, TheUnusedListOffersKeptCablesOfEveryFamilyAndFillsTheFieldsFromOne)
{
    tagCABLE* trunk = keptCable("K03", CABLE_SM_TRUNK, "80");
    trunk->fLossA = 1.5F;
    std::strcpy(trunk->szComment, "spare trunk");
    tagCABLE* bus = keptCable("K04", 6, "15");
    tagCABLE* jumper = keptCable("K05", CABLE_SM_JUMPER, "5");
    ready();
    EXPECT_FALSE(run(dasdA, false, [&](kwbtest::Dialog& d) {
        ObjectListView<tagCABLE*>* list = unusedCableList(d);
        ASSERT_NE(list, nullptr);
        std::vector<tagCABLE*> listed = list->getAllObjects();
        // Both vectors are sorted by address, so the check does not depend on the row order of the
        // list.
        std::sort(listed.begin(), listed.end());
        std::vector<tagCABLE*> expected = {trunk, bus, jumper};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed, expected);
        const int row = list->indexOf(trunk);
        d.select(CABLEEDIT_IDC_UNUSED, row);
        EXPECT_EQ(d.text(CABLEEDIT_IDC_ID), "K03");
        EXPECT_EQ(d.text(CABLEEDIT_IDC_LENGTH), "80");
        EXPECT_EQ(d.text(CABLEEDIT_IDC_COMMENT), "spare trunk");
        EXPECT_EQ(d.text(CABLEEDIT_IDC_LOSS_A), "1.5");
        // The cable's loss B is 0, which is shown as "N/A"; loss A has a value and is shown as a
        // number.
        EXPECT_EQ(d.text(CABLEEDIT_IDC_LOSS_B), "N/A");
        EXPECT_EQ(d.items(CABLEEDIT_IDC_TYPE)[static_cast<size_t>(d.selection(CABLEEDIT_IDC_TYPE))],
                  "Single Mode Trunk");
        // Filling the fields must not count as an edit, since an edit drops the selection, as the
        // loop below shows.
        EXPECT_EQ(list->getSelectedObjects(), std::vector<tagCABLE*>{trunk}) << "filling keeps the selection";
        for (int id : {CABLEEDIT_IDC_ID, CABLEEDIT_IDC_LENGTH, CABLEEDIT_IDC_COMMENT}) {
            // Each round has to select the row again, because the edit before it cleared the
            // selection.
            d.select(CABLEEDIT_IDC_UNUSED, row);
            d.type(id, "9");
            EXPECT_TRUE(list->getSelectedObjects().empty()) << id;
        }
        d.select(CABLEEDIT_IDC_UNUSED, row);
        d.select(CABLEEDIT_IDC_TYPE, 0);
        EXPECT_TRUE(list->getSelectedObjects().empty());
        d.cancel();
    }));
    // A double click takes the kept cable over as OK does.
    ASSERT_TRUE(run(dasdA, false, [&](kwbtest::Dialog& d) {
        // The double click closes the dialog by itself, so no ok() follows. The jumper's length 5
        // and single mode type differ from the end's cable, but it is another cable that is taken
        // over, so no question comes.
        d.doubleClick(CABLEEDIT_IDC_UNUSED, unusedCableList(d)->indexOf(jumper));
    }));
    EXPECT_EQ(dasdA->cm.lpCable, jumper);
    EXPECT_EQ(jumper->lTimeStamp, 0);
}

// The labels run from K100 to K139, so the row is the number minus 100. The list scrolls only to
// help the user find a label.
TEST_F(AssignCableTest, TypingAnIdScrollsTheListSortedByLabelToTheFirstLabelNotLessThanIt)
{
    for (int i = 0; i < 40; ++i)
        keptCable(("K" + std::to_string(100 + i)).c_str(), CABLE_MM_JUMPER, "1");
    ready();
    EXPECT_FALSE(run(loose, false, [&](kwbtest::Dialog& d) {
        ObjectListView<tagCABLE*>* list = unusedCableList(d);
        FilterContext& context = list->getFilterContext();
        // The scroll needs the list sorted by label, ascending. The sort is set and the list
        // refilled only if another column was in use.
        if (context.getSortField(0) != 0) {
            context.sortByField(0);
            list->refill();
        }
        ASSERT_EQ(context.getSortField(0), 0);
        ASSERT_TRUE(context.isSortAscending(0));
        d.setText(CABLEEDIT_IDC_ID, "K120");
        EXPECT_EQ(list->getTopIndex(), 20);
        // As text "K1195" comes after "K119" and before "K120", so the first label not less than
        // it is again in row 20. An empty ID goes back to the top.
        d.setText(CABLEEDIT_IDC_ID, "K1195");
        EXPECT_EQ(list->getTopIndex(), 20);
        put(d, CABLEEDIT_IDC_ID, "");
        EXPECT_EQ(list->getTopIndex(), 0);
        d.cancel();
    }));
}

// Checks the search on its own, without a dialog: it gets the number of rows and a function that
// returns the label of a row, and the rows must already be sorted.
TEST(CableLabelRow, IsTheFirstRowWhoseLabelIsNotLessThanTheTypedOne)
{
    std::vector<std::string> prefixed;
    for (int i = 0; i < 10000; ++i) {
        char label[17];
        // The five digits with leading zeros make text order equal number order, so the label with
        // number 4711 must be found in row 4711.
        std::snprintf(label, sizeof label, "PANEL01/J%05d", i);
        prefixed.emplace_back(label);
    }
    struct Case {
        const char* what;
        std::vector<std::string> labels;
        std::string typed;
        int32_t row;
    };
    // Past the last label the answer is the last row, not one beyond it: "G" after three labels
    // gives 2. No rows and an empty ID give 0. "PANEL01/J099995" is longer than the last label
    // "PANEL01/J09999" and so sorts behind it, which gives 9999.
    const std::vector<Case> cases = {
        {"no rows", {}, "J1", 0},
        {"one row", {"J9"}, "J1", 0},
        {"an empty ID", {"A", "B", "C"}, "", 0},
        {"before every label", {"B", "C", "D"}, "A", 0},
        {"the first label", {"B", "C", "D"}, "B", 0},
        {"between labels", {"B", "D", "F"}, "C", 1},
        {"an equal label", {"B", "D", "F"}, "F", 2},
        {"after every label", {"B", "D", "F"}, "G", 2},
        {"labels compared as texts", {"J1", "J10", "J2"}, "J2", 2},
        {"labels sharing a prefix", prefixed, "PANEL01/J04711", 4711},
        {"a prefix itself", prefixed, "PANEL01/J", 0},
        {"between prefixed labels", prefixed, "PANEL01/J099995", 10000 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cable_rowOfLabel(
                      static_cast<int32_t>(c.labels.size()),
                      [&](int32_t r) { return c.labels[static_cast<size_t>(r)].c_str(); }, c.typed),
                  c.row);
    }
}

// Some cables are changed first to cover what is left out, a missing type and a missing label, and
// to have two labels whose text order differs from their number order.
TEST_F(AssignCableTest, CableIdsInUseListsTheLabelledTypedCablesSortedByLabelText)
{
    // A labelled cable of no type is not listed, nor an anonymous one;
    // labels sort as texts, J10 before J2.
    dasdB->cm.lpCable->sCableType = 0;
    tape->cm.lpCable->szName[0] = '\0';
    std::strcpy(dasdA->cm.lpCable->szComment, "riser");
    std::strcpy(dasdA->cm.lpCable->szName, "J2");
    std::strcpy(kwbtest::sampleCuInterface("DASD07", 2)->cm.lpCable->szName, "J10");
    ready();
    // The expected labels are collected from the cable records by the listing's rule: a type, a
    // label, and a time stamp of 0, which excludes kept cables.
    std::vector<std::string> expected;
    for (tagHEADER* record : op_recordsOf(TYPE_CABLE)) {
        const auto* cable = reinterpret_cast<const tagCABLE*>(record);
        if (cable->sCableType != 0 && cable->szName[0] != '\0' && cable->lTimeStamp == 0)
            expected.emplace_back(cable->szName);
    }
    // The order comes from lstrcmp, the platform's text comparison, and not from the byte order
    // that std::string would use.
    std::sort(expected.begin(), expected.end(),
              [](const std::string& a, const std::string& b) { return lstrcmp(a.c_str(), b.c_str()) < 0; });
    user.answerDialog(CABLEIDS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Cable IDs in Use");
        auto* list = dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(CABLEIDS_IDC_LIST)));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->getColumnCount(), 4);
        const std::vector<std::pair<std::string, int>> columns = {
            {"ID", 80}, {"Length", 40}, {"Type", 36}, {"Comment", 160}};
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(list->getColumnTitle(c), columns[static_cast<size_t>(c)].first);
            EXPECT_EQ(list->getColumnWidth(c), columns[static_cast<size_t>(c)].second);
        }
        EXPECT_FALSE(list->getHeaderButtons());
        std::vector<std::string> labels;
        for (int row = 0; row < list->getItemCount(); ++row) {
            // A cell has no stored text to read: fetchCellText asks for it, and the answer is then
            // in getNotifyText.
            list->fetchCellText(row, 0);
            labels.emplace_back(list->getNotifyText());
        }
        EXPECT_EQ(labels, expected);
        EXPECT_LT(std::find(labels.begin(), labels.end(), "J10"), std::find(labels.begin(), labels.end(), "J2"));
        // The rows stand for cable ends, not for cables, so the row is looked up by the interface.
        const int row = list->indexOfObject(reinterpret_cast<ListView::Item>(dasdA));
        ASSERT_GE(row, 0);
        std::vector<std::string> cells;
        for (int column = 0; column < 4; ++column) {
            list->fetchCellText(row, column);
            cells.emplace_back(list->getNotifyText());
        }
        EXPECT_EQ(cells, (std::vector<std::string>{dasdA->cm.lpCable->szName, "30", "MM Jumper", "riser"}));
        d.ok();
    });
    cable_runCableIDsInUseDialog(window());
}

// The list opens while the Assign Cable dialog is still running, so its answer is scripted before
// the button is clicked. Afterwards the first dialog must still be there.
TEST_F(AssignCableTest, TheCableIdsButtonOpensTheListOverTheDialog)
{
    ready();
    EXPECT_FALSE(run(
        dasdA, false,
        [](kwbtest::Dialog& d) {
            d.click(CABLEEDIT_IDC_IDS_IN_USE);
            EXPECT_TRUE(IsWindow(d.hwnd()));
            d.cancel();
        },
        [&] { user.answerDialog(CABLEIDS_DIALOG, [](kwbtest::Dialog& d) { d.ok(); }); }));
}

// A cable that belongs to the selection is edited; without one the
// selection's own dialog opens (the controller's, for a free CU interface).
TEST_F(AssignCableTest, TheCableCommandsEditTheSelectionsCableOrElseItsOwnDialog)
{
    ready();
    struct Case {
        const char* what;
        tagHEADER* selected;
        UINT command;
        const char* dialog;
    };
    // The same command can lead to either dialog: the Cable item opens Assign Cable for dasdA, but
    // for loose, which has no cable, it opens the controller's dialog.
    const Case cases[] = {
        {"a cabled CU interface's Cable item", &dasdA->cm.hdr, IDM_POPUP_CUINT_CABLE, CABLEEDIT_DIALOG},
        {"Edit cable on selected interface", &dasdB->cm.hdr, IDM_EDIT_SELECTED_CABLE, CABLEEDIT_DIALOG},
        {"a CU interface hanging from nothing", &loose->cm.hdr, IDM_POPUP_CUINT_CABLE, PCUHCU_CONTROLLER_DIALOG},
        {"a channel path's Cable item", cmInt_superObj(dasdA), IDM_POPUP_CHPID_CABLE, CABLEEDIT_DIALOG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The undo entries and the selection of the case before are cleared first, so the checks
        // below depend on this command alone.
        dropUnits();
        sel_clearSelections();
        sel_selectObj(c.selected);
        // Compared as std::string, because comparing the two character pointers would compare
        // addresses and not the names.
        const bool cable = std::string(c.dialog) == CABLEEDIT_DIALOG;
        user.answerDialog(c.dialog, [cable](kwbtest::Dialog& d) {
            if (!cable) {
                d.cancel();
                return;
            }
            d.setText(CABLEEDIT_IDC_COMMENT, "seen");
            d.ok();
        });
        main_command(c.command);
        // If the command opened another dialog than the one named in the case, the scripted answer
        // would still be pending here.
        EXPECT_EQ(user.pending(), 0u);
        // An accepted cable edit leaves an undo entry, while the cancelled controller dialog
        // leaves the menu empty.
        EXPECT_EQ(undo_menuIsEmpty() == 0, cable);
    }
    sel_clearSelections();
    EXPECT_STREQ(dasdA->cm.lpCable->szComment, "seen");
}

} // namespace
} // namespace maintest
