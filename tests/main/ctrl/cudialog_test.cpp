// The control-unit dialog on its three templates against the HOM server
// stand-in in-process: the template and help by parameter, the unit-class
// filter, the type-model split, the label proposal, the checks of OK in
// their order, the physical description and segment choosers, a new
// controller with a control unit for each further segment, the edit with
// its logical control unit, and host failures backed out.
#include "main/ctrl/cudialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "cudlg_fixture.h"
#include "di/dierror.h"
#include "di/find.h"
#include "di/objname.h"
#include "hi/hilink.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "support/host_model.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

constexpr char kBadLabel[] = "controller label must not contain \".\"";

int32_t createController()
{
    // With no controller, segment or control unit to start from, the call opens the template for a
    // new controller.
    return pcuhcu_createControlUnit(nullptr, nullptr, nullptr, nullptr);
}

void fill(kwbtest::Dialog& d, const char* number, const char* typeModel, const char* label = "")
{
    CuDialogTest::put(d, PCUHCU_IDC_NUMBER, number);
    CuDialogTest::put(d, PCUHCU_IDC_TYPE, typeModel);
    // The label exists only where a controller is being made. On a template without that field it
    // is skipped, so the helper works for both kinds.
    if (GetDlgItem(d.hwnd(), PCUHCU_IDC_LABEL) != nullptr)
        CuDialogTest::put(d, PCUHCU_IDC_LABEL, label);
}

TEST_F(CuDialogTest, TheParameterChoosesTheTemplateAndItsHelpTopic)
{
    tagHCU* first = controller(0x100, "Box 6639", "6639", "6639 #1");
    tagCONTROLLER* own = HCu_findController(first);
    // The three dialogs are opened one after the other and Help is clicked once in each, so the
    // topics collected at the end tell in their order which template was used.
    user.answerDialog(PCUHCU_CREATE_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Create Controller");
        EXPECT_EQ(d.text(PCUHCU_IDC_TYPE), "");
        EXPECT_EQ(focused(d), PCUHCU_IDC_NUMBER);
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    EXPECT_EQ(createController(), 0);
    user.answerDialog(PCUHCU_CREATE_CONTROL_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Create Control Unit");
        EXPECT_EQ(d.text(PCUHCU_IDC_NUMBER), "") << "the number is the user's";
        EXPECT_EQ(d.text(PCUHCU_IDC_TYPE), "6639") << "as the first control unit's";
        EXPECT_EQ(d.text(PCUHCU_IDC_DESCRIPTION), "first");
        EXPECT_EQ(d.text(PCUHCU_IDC_SERIAL), "SER1") << "the controller's";
        EXPECT_EQ(GetDlgItem(d.hwnd(), PCUHCU_IDC_LABEL), nullptr);
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    // Passing a controller as the third argument asks for a control unit in it. Its fields are
    // then filled from the first control unit and the controller, except for the number.
    EXPECT_EQ(pcuhcu_createControlUnit(window(), nullptr, own, nullptr), 0);
    user.answerDialog(PCUHCU_EDIT_CONTROL_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Control Unit");
        EXPECT_EQ(d.text(PCUHCU_IDC_NUMBER), "0100");
        // A control unit without an SSID shows an empty field and not a number.
        EXPECT_EQ(d.text(PCUHCU_IDC_SSID), "") << "none";
        EXPECT_NE(d.text(PCUHCU_IDC_SEGMENT), "");
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    // The result is 0 both for Cancel and for an OK that changed nothing. This flag is what tells
    // the two apart.
    int32_t cancelled = 0;
    EXPECT_EQ(pcuhcu_editControlUnit(window(), first, nullptr, nullptr, nullptr, &cancelled), 0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(helpTopics(), (Strings{"5340", "5350", "5352"}));
    EXPECT_EQ(sent(HRB_ADD) + sent(HRB_UPDATE), 0u);
}

TEST_F(CuDialogTest, TheFilterHoldsNineClassesWhoseMaskTheTypeModelProposalsAsk)
{
    const Strings names = {"All",      "DASD",     "Tape", "Terminal", "Unit record", "Telecommunications",
                           "MICR/OCR", "Graphics", "Other"};
    // The entries run parallel to the names above, and the values do not simply fall from one
    // entry to the next: Terminal asks for 20000000 and Unit record, right after it, for 02000000.
    // A new class has to be put at the same position in both lists.
    const Strings masks = {"0",        "80000000", "40000000", "20000000", "02000000",
                           "10000000", "08000000", "04000000", "01000000"};
    user.answerDialog(PCUHCU_CREATE_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(PCUHCU_IDC_FILTER), names);
        EXPECT_EQ(d.text(PCUHCU_IDC_FILTER), "All");
        for (int i = 0; i < static_cast<int>(masks.size()); ++i) {
            SCOPED_TRACE(names[i]);
            d.select(PCUHCU_IDC_FILTER, i);
            // Without clearing the log, a request of an earlier round could satisfy the check for
            // this round's mask.
            host().server().clearLog();
            // The reply is set in every round, because opening the list asks the host again and
            // nothing is kept from the round before.
            host().canPrompt({"6639-A", "7000"});
            dropDown(d, PCUHCU_IDC_TYPE);
            EXPECT_TRUE(promptAsked(masks[i]));
            EXPECT_EQ(d.items(PCUHCU_IDC_TYPE), (Strings{"6639-A", "7000"}));
        }
        d.cancel();
    });
    EXPECT_EQ(createController(), 0);
}

TEST_F(CuDialogTest, AControlUnitStartsOnTheFilterOfItsLastClassFlag)
{
    tagHCU* first = controller(0x100, "Box 6639", "6639", "6639 #1");
    // Two class flags are set to show which one wins. DASD comes before Tape in the filter, and
    // the later one is taken, so the list starts on Tape and the host is asked with 40000000.
    first->eDASDFlag = 'Y';
    first->eCuGTapeFlag = 'Y';
    user.answerDialog(PCUHCU_EDIT_CONTROL_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUHCU_IDC_FILTER), "Tape");
        host().canPrompt({"3590"});
        dropDown(d, PCUHCU_IDC_TYPE);
        EXPECT_TRUE(promptAsked("40000000"));
        d.cancel();
    });
    EXPECT_EQ(pcuhcu_editControlUnit(window(), first, nullptr, nullptr, nullptr, nullptr), 0);
}

// Hyphens before the type are skipped, and the first one after it ends it. The rest is the model,
// with any further hyphens kept: "--6639-3" gives 6639 and 3, and "6639-A-B" gives 6639 and A-B.
// Blanks around either part are dropped, and hyphens alone give two empty strings.
TEST(CuTypeModelSplit, TheTypeEndsAtTheFirstHyphenAfterIt)
{
    const struct {
        const char* text;
        const char* type;
        const char* model;
    } cases[] = {
        {"6639-A", "6639", "A"},
        {"6639-", "6639", ""},
        {"-6639", "6639", ""},
        {"---", "", ""},
        {"", "", ""},
        {" 6639 - A ", "6639", "A"},
        {"6639-A-B", "6639", "A-B"},
        {"--6639-3", "6639", "3"},
    };
    for (const auto& c : cases) {
        const CuTypeModel split = pcuhcu_splitTypeModel(c.text);
        EXPECT_EQ(split.type, c.type) << c.text;
        EXPECT_EQ(split.model, c.model) << c.text;
    }
}

TEST_F(CuDialogTest, TheLabelProposalTakesTheLowestFreeNumberOfTheTypeTypedOrChosen)
{
    // Labels #1 and #3 are taken, leaving a gap at #2. A proposal made by counting the controllers
    // or by adding one to the highest number would give a different result.
    controller(0x100, "Box 6639", "6639", "6639 #1");
    controller(0x101, "Box 6639", "6639", "6639 #3");
    user.answerDialog(PCUHCU_CREATE_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        typeInto(d, PCUHCU_IDC_TYPE, "6639");
        EXPECT_EQ(d.items(PCUHCU_IDC_LABEL), (Strings{"6639 #2"}));
        // The model is left out of the proposal, so numbering runs over all models of a type. No
        // controller has a 7000 label yet, and the count starts at 1.
        typeInto(d, PCUHCU_IDC_TYPE, "7000-a");
        EXPECT_EQ(d.items(PCUHCU_IDC_LABEL), (Strings{"7000 #1"})) << "the type alone, upper-cased";
        typeInto(d, PCUHCU_IDC_TYPE, "");
        EXPECT_EQ(d.items(PCUHCU_IDC_LABEL), Strings{}) << "no type, no proposal";
        // Each opening of the list asks the host again.
        for (int opening = 0; opening < 2; ++opening)
            host().canPrompt({"6639-A", "7000"});
        dropDown(d, PCUHCU_IDC_TYPE);
        // Choosing from the list must lead to the same proposal as typing. For 6639-A the type is
        // 6639, so #2 is the free number again.
        d.select(PCUHCU_IDC_TYPE, "6639-A");
        EXPECT_EQ(d.items(PCUHCU_IDC_LABEL), (Strings{"6639 #2"}));
        d.cancel();
    });
    EXPECT_EQ(createController(), 0);
}

TEST_F(CuDialogTest, OKChecksTheFieldsInOrderAndFocusesTheOneRefused)
{
    controller(0x100, "Box 6639", "6639", "Alpha");
    // Each row is valid up to the field it names, so the message and the focus show which check
    // stopped OK. The row with "---" splits into an empty type and is treated like no type at all,
    // and "sctc" shows that the types barred from manual creation are found in lower case too.
    const struct {
        const char* number;
        const char* ssid;
        const char* typeModel;
        const char* label;
        std::string message;
        int focus;
    } cases[] = {
        {"G1", "", "6639", "", "Invalid value. Reenter.", PCUHCU_IDC_NUMBER},
        {"", "", "6639", "", "Invalid value. Reenter.", PCUHCU_IDC_NUMBER},
        {"0200", "XYZ", "6639", "", "Enter a valid hex number", PCUHCU_IDC_SSID},
        {"0200", "", "", "", RingString(MSGID_UNIT_TYPE_MUST_BE_SPECIFIED), PCUHCU_IDC_TYPE},
        {"0200", "", "---", "", RingString(MSGID_UNIT_TYPE_MUST_BE_SPECIFIED), PCUHCU_IDC_TYPE},
        {"0200", "", "sctc", "", RingString(MSGID_YOU_MAY_NOT_MANUALLY_CREATE), PCUHCU_IDC_TYPE},
        {"0200", "", "6639", "Alpha", "Physical Label already in use by another Controller.", PCUHCU_IDC_LABEL},
        {"0200", "", "6639", "A.B", kBadLabel, PCUHCU_IDC_LABEL},
    };
    // The other rows use the catalog's text on both sides. Here it is compared with the literal
    // wording, so that a change to the catalog is noticed.
    EXPECT_EQ(RingString(MSGID_UNIT_TYPE_MUST_BE_SPECIFIED),
              std::string("Unit Type must be specified.\r\n\r\nChoose a Unit Type from the list, or type in a Unit "
                          "Type."));
    user.answerDialog(PCUHCU_CREATE_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.message);
            fill(d, c.number, c.typeModel, c.label);
            // The SSID is not among the fields that fill() sets, so it is put in separately. Rows
            // without one also clear what an earlier row left behind.
            put(d, PCUHCU_IDC_SSID, c.ssid);
            d.ok();
            EXPECT_EQ(focused(d), c.focus);
        }
        d.cancel();
    });
    for (const auto& c : cases) {
        kwbtest::BoxMatch match = box(c.message);
        // The SSID refusal has its own box style, an information icon with OK, so the style is
        // matched for that row alone.
        if (c.focus == PCUHCU_IDC_SSID)
            match.style = MB_OK | MB_ICONINFORMATION;
        user.answerBox(IDOK, match);
    }
    expectStoreUnchanged([&] { EXPECT_EQ(createController(), 0); });
    EXPECT_EQ(sent(HRB_ADD), 0u);
}

TEST_F(CuDialogTest, ANewControllerTakesTheProposedLabelAndGoesToTheDiagramAndUndoRemovesIt)
{
    controller(0x100, "Box 6639", "6639", "alpha");
    user.answerDialog(PCUHCU_CREATE_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        // Typing the type makes the dialog put a proposal into the label list. The next call then
        // leaves the label itself empty, and OK is expected to take the proposed "6639 #1".
        typeInto(d, PCUHCU_IDC_TYPE, "6639");
        fill(d, "0a10", "6639", "");
        // The SSID is read as hexadecimal and needs no leading zeros: "1a" is stored as 0x1A. The
        // number "0a10" likewise becomes 0x0A10.
        put(d, PCUHCU_IDC_SSID, "1a");
        put(d, PCUHCU_IDC_SERIAL, "S77");
        put(d, PCUHCU_IDC_DESCRIPTION, "the new one");
        put(d, PCUHCU_IDC_DEVICE_TYPE, "3390");
        d.ok();
    });
    EXPECT_EQ(createController(), 1);
    tagHCU* made = HCu_find(0x0A10);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->szCuUnit, "6639");
    EXPECT_STREQ(made->szLocation, "the new one");
    EXPECT_EQ(made->lSSID, 0x1A);
    tagCONTROLLER* own = HCu_findController(made);
    ASSERT_NE(own, nullptr);
    EXPECT_STREQ(own->szName, "6639 #1");
    // The serial and the device type entered in this dialog are stored on the controller, while
    // the description goes to the control unit.
    EXPECT_STREQ(own->szSerial, "S77");
    EXPECT_STREQ(own->szDevType, "3390");
    EXPECT_EQ(own->lpSubsystem->lpSubsysType, type("Box 6639")) << "one description: no chooser";
    // The new controller becomes the object the diagram goes to. It is the controller and not the
    // control unit, although the undo text names the control unit.
    EXPECT_EQ(getGotoObject(), &own->hdr);
    EXPECT_EQ(sent(HRB_ADD, HRB_CU_OBJECT), 1u);
    EXPECT_EQ(undoText(), "Undo creation of Control Unit 0A10\tAlt+Backspace");
    int32_t validate = 0;
    int32_t mayValidate = 1;
    command_doMenuItem(IDM_EDIT_UNDO, &validate, &mayValidate);
    EXPECT_EQ(HCu_find(0x0A10), nullptr);
}

TEST_F(CuDialogTest, ALabelOfAnotherCaseIsFreeAndATypeWithoutItsOwnDescriptionFallsBack)
{
    controller(0x100, "Box 6639", "6639", "Alpha");
    // Neither type and model has a description of its own. For 6639-B the one for the plain type
    // 6639 is used, and for 9999, which no description covers, the default one.
    const struct {
        uint32_t number;
        const char* typeModel;
        const char* description;
    } cases[] = {{0x200, "6639-B", "Box 6639"}, {0x201, "9999", SUBSYSTP_DEFAULT_NAME}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeModel);
        user.answerDialog(PCUHCU_CREATE_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
            char number[8];
            // The number is written with four hexadecimal digits, so 0x200 becomes "0200".
            std::snprintf(number, sizeof number, "%04X", c.number);
            // ALPHA differs from the existing Alpha in case alone. It must be accepted and stored
            // as typed, so labels are compared with regard to case.
            fill(d, number, c.typeModel, c.number == 0x200 ? "ALPHA" : "");
            d.ok();
        });
        EXPECT_EQ(createController(), 1);
        tagHCU* made = HCu_find(c.number);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(HCu_findController(made)->lpSubsystem->lpSubsysType, type(c.description));
    }
    EXPECT_STREQ(HCu_findController(HCu_find(0x200))->szName, "ALPHA");
}

TEST_F(CuDialogTest, TwoDescriptionsOfTheTypeModelAreChosenFromAndCancelKeepsTheDialog)
{
    user.answerDialog(PCUHCU_CREATE_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        // The lower-case model must still find the two descriptions of 6639-A, so the typed text
        // is upper-cased for the search. The field itself keeps what was typed.
        fill(d, "0300", "6639-a");
        d.ok();
        EXPECT_EQ(d.text(PCUHCU_IDC_TYPE), "6639-a") << "unchanged after the chooser's Cancel";
        d.ok();
    });
    // This Cancel answers the first OK of the dialog above and returns to it. The second OK opens
    // the chooser again and gets the next answer.
    user.answerDialog(PCUHCU_CHOOSE_DESCRIPTION_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Choose Physical Description");
        EXPECT_EQ(d.text(PCUHCU_IDC_HEADING), "Physical Descriptions for UNIT TYPE 6639-A:");
        EXPECT_EQ(d.items(PCUHCU_IDC_DESCRIPTIONS), (Strings{"Box 6639-A one", "Box 6639-A two"}));
        EXPECT_EQ(d.selection(PCUHCU_IDC_DESCRIPTIONS), 0);
        EXPECT_EQ(focused(d), PCUHCU_IDC_DESCRIPTIONS);
        d.cancel();
    });
    user.answerDialog(PCUHCU_CHOOSE_DESCRIPTION_DIALOG, [&](kwbtest::Dialog& d) {
        // The selection is cleared by message so that OK has nothing to take. It must refuse and
        // stay open, because the same chooser then makes a valid choice.
        SendMessage(d.item(PCUHCU_IDC_DESCRIPTIONS), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        d.ok();
        d.click(IDC_DIALOG_HELP);
        d.select(PCUHCU_IDC_DESCRIPTIONS, 1);
        d.ok();
    });
    user.answerBox(IDOK, box("Select Physical Description"));
    EXPECT_EQ(createController(), 1);
    EXPECT_EQ(HCu_findController(HCu_find(0x300))->lpSubsystem->lpSubsysType, type("Box 6639-A two"));
    // The model is stored in upper case although it was typed as "6639-a".
    EXPECT_STREQ(HCu_find(0x300)->szCuModel, "A");
    EXPECT_EQ(helpTopics(), Strings{"5341"});
    // One request in all means that the cancelled first attempt sent nothing: the description is
    // settled before the host is asked to add the control unit.
    EXPECT_EQ(sent(HRB_ADD, HRB_CU_OBJECT), 1u) << "nothing sent before the choice";
}

TEST_F(CuDialogTest, EachFurtherSegmentOfANewControllerGetsItsOwnControlUnitUntilTheFirstCancel)
{
    user.answerDialog(PCUHCU_CREATE_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        // Type 7000 has three segments. The new controller's own dialog fills the first, so two
        // more dialogs are expected, one for each of the others.
        fill(d, "0400", "7000");
        put(d, PCUHCU_IDC_DESCRIPTION, "three");
        d.ok();
    });
    user.answerDialog(PCUHCU_ADD_CONTROL_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Add Control Unit");
        // The description is carried over from the first control unit, and the number is left for
        // the user to enter.
        EXPECT_EQ(d.text(PCUHCU_IDC_DESCRIPTION), "three");
        EXPECT_EQ(focused(d), PCUHCU_IDC_NUMBER);
        d.click(IDC_DIALOG_HELP);
        put(d, PCUHCU_IDC_NUMBER, "0401");
        d.ok();
    });
    user.answerDialog(PCUHCU_ADD_CONTROL_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        // This runs when the dialog for the third segment opens. The undo text already names 0401,
        // so each added control unit ends its unit before the next dialog appears.
        EXPECT_EQ(undoText(), "Undo creation of Control Unit 0401\tAlt+Backspace") << "a unit of its own";
        put(d, PCUHCU_IDC_NUMBER, "0402");
        d.ok();
    });
    EXPECT_EQ(createController(), 1);
    tagCONTROLLER* own = HCu_findController(HCu_find(0x400));
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(vla_size(own->vlaSegments), 3);
    for (int32_t s = 0; s < 3; ++s) {
        // The numbers 0400, 0401 and 0402 were entered in segment order, so number 0400 plus s
        // must sit in segment s.
        const tagHCU* cu = HCu_find(0x400 + static_cast<uint32_t>(s));
        ASSERT_NE(cu, nullptr) << s;
        EXPECT_EQ(HCu_findSegment(cu), segmentOf(own, s)) << s;
        EXPECT_STREQ(cu->szCuUnit, "7000");
    }
    EXPECT_EQ(getGotoObject(), &own->hdr);
    EXPECT_EQ(helpTopics(), Strings{"5364"});

    // Cancel on the first further segment skips the third and keeps the
    // controller with its first control unit.
    user.answerDialog(PCUHCU_CREATE_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        fill(d, "0500", "7000");
        d.ok();
    });
    // Just one answer is queued for the further segments. If the dialog came up again for the
    // third segment, no answer would be there for it.
    user.answerDialog(PCUHCU_ADD_CONTROL_UNIT_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_EQ(createController(), 1);
    ASSERT_NE(HCu_find(0x500), nullptr);
    EXPECT_EQ(undoText(), "Undo creation of Control Unit 0500\tAlt+Backspace");
}

TEST_F(CuDialogTest, AFailedAddFocusesTheFieldTheHostNamedAndBacksOut)
{
    // The refusal names the serial, a field that the user left empty here. The focus must follow
    // the host's answer and not the last field entered.
    refuseNaming(HRB_ADD, "CUISER");
    user.answerDialog(PCUHCU_CREATE_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        fill(d, "0600", "6639");
        d.ok();
        EXPECT_EQ(focused(d), PCUHCU_IDC_SERIAL);
        d.cancel();
    });
    answerHostMessage();
    // The control unit and the new controller are made before the host has accepted them, so the
    // refusal must take both out of the store again.
    expectStoreUnchanged([&] { EXPECT_EQ(createController(), 0); });
    EXPECT_EQ(HCu_find(0x600), nullptr);
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);

    // ADD_CONTROL_UNIT names the number.
    user.answerDialog(PCUHCU_CREATE_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        // Type 8000 has two segments, so the first control unit is followed by one more dialog.
        fill(d, "0610", "8000");
        d.ok();
    });
    user.answerDialog(PCUHCU_ADD_CONTROL_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        // The refusal is set up inside this dialog. Set any earlier, it would have hit the adding
        // of 0610, and this dialog would not have opened.
        refuseNaming(HRB_ADD, "CUICUID");
        put(d, PCUHCU_IDC_NUMBER, "0611");
        put(d, PCUHCU_IDC_DESCRIPTION, "");
        // The focus is put on another field first, so finding it on the number afterwards shows
        // that the refusal moved it.
        SetFocus(d.item(PCUHCU_IDC_DESCRIPTION));
        d.ok();
        EXPECT_EQ(focused(d), PCUHCU_IDC_NUMBER);
        EXPECT_EQ(HCu_find(0x611), nullptr);
        d.cancel();
    });
    answerHostMessage();
    // The result is still 1: the failed second control unit was backed out alone, and the
    // controller with 0610 stays.
    EXPECT_EQ(createController(), 1);
    EXPECT_NE(HCu_find(0x610), nullptr) << "the controller's own unit ended before";
}

TEST_F(CuDialogTest, ANewControlUnitGoesToTheSegmentChosenOrTheOnlyOne)
{
    tagHCU* first = controller(0x700, "Pair 8000", "8000", "PAIR");
    tagCONTROLLER* pair = HCu_findController(first);
    char t0[64] = {};
    char t1[64] = {};
    // The texts are taken crosswise: t0 belongs to segment 1 and t1 to segment 0. The list is
    // sorted by text, so its first entry is the second segment.
    shortNameObjectBarText(segmentOf(pair, 1), t0, sizeof t0);
    shortNameObjectBarText(segmentOf(pair, 0), t1, sizeof t1);
    ASSERT_LT(std::string(t0), std::string(t1)) << "the second segment sorts first";
    // The first OK leads to the chooser that is cancelled, which returns here with the fields
    // kept. The second OK opens it again.
    user.answerDialog(PCUHCU_CREATE_CONTROL_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, PCUHCU_IDC_NUMBER, "0701");
        d.ok();
        d.ok();
    });
    user.answerDialog(PCUHCU_CHOOSE_SEGMENT_DIALOG, [&](kwbtest::Dialog& d) { d.cancel(); });
    user.answerDialog(PCUHCU_CHOOSE_SEGMENT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Choose Controller Segment");
        char name[64] = {};
        nameObjectBarText(pair, name, sizeof name);
        EXPECT_EQ(d.text(PCUHCU_IDC_HEADING), "Segments in " + std::string(name) + ":");
        EXPECT_EQ(d.items(PCUHCU_IDC_SEGMENTS), (Strings{t0, t1}));
        EXPECT_EQ(d.selection(PCUHCU_IDC_SEGMENTS), 0);
        SendMessage(d.item(PCUHCU_IDC_SEGMENTS), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        d.ok();
        d.click(IDC_DIALOG_HELP);
        // A double click chooses the entry and closes the dialog like OK.
        d.doubleClick(PCUHCU_IDC_SEGMENTS, 0);
    });
    user.answerBox(IDOK, box("Select Segment"));
    EXPECT_EQ(pcuhcu_createControlUnit(window(), nullptr, pair, nullptr), 1);
    // Entry 0 of the list must give segment 1. A dialog that used the list position as the segment
    // number would put the control unit into segment 0 and fail here.
    EXPECT_EQ(HCu_findSegment(HCu_find(0x701)), segmentOf(pair, 1));
    EXPECT_EQ(helpTopics(), Strings{"5351"});
    EXPECT_EQ(undoText(), "Undo creation of Control Unit 0701\tAlt+Backspace");

    tagHCU* single = controller(0x800, "Box 6639", "6639", "SINGLE");
    user.answerDialog(PCUHCU_CREATE_CONTROL_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, PCUHCU_IDC_NUMBER, "0801");
        d.ok();
    });
    // A controller with one segment leaves nothing to choose, so no answer for a chooser is
    // queued.
    EXPECT_EQ(pcuhcu_createControlUnit(window(), nullptr, HCu_findController(single), nullptr), 1);
    EXPECT_EQ(HCu_findSegment(HCu_find(0x801)), HCu_findSegment(single));
    EXPECT_STREQ(HCu_find(0x801)->szCuSerial, "SER1") << "the controller's serial";
}

class CuEditTest : public CuDialogTest {
protected:
    // 0100 in a controller, and the control units that share devices with
    // it.
    tagHCU* withLcu(std::vector<uint32_t> others)
    {
        tagHCU* cu = controller(0x100, "Box 6639", "6639", "EDIT");
        // The SSID is written straight into the record, as a starting value that differs from the
        // 0x20 given to the other members.
        cu->lSSID = 0x10;
        std::vector<tagHCU*> members;
        for (uint32_t number : others)
            members.push_back(addTo(HCu_findSegment(cu), number));
        // The shared devices as a refresh loads them.
        uow_startNull(__FILE_NAME__, __LINE__);
        // Each other control unit gets one device that it shares with 0100, which is what puts it
        // into the same logical control unit. With an empty list there are no such devices, and
        // 0100 stands alone.
        for (size_t i = 0; i < members.size(); ++i) {
            members[i]->lSSID = 0x20;
            // The index goes into the upper half of the device number: the first member shares
            // 0x0A000000 and the second 0x0A010000. The members therefore share devices with 0100
            // but not with each other.
            tagHDEV* shared = model.dev((0x0A00 + static_cast<uint32_t>(i)) << 16);
            HObjs_link(cu, shared);
            HObjs_link(members[i], shared);
        }
        uow_end("");
        ready();
        return cu;
    }
    int32_t edit(tagHCU* cu, int32_t* cancelled)
    {
        return pcuhcu_editControlUnit(window(), cu, nullptr, nullptr, nullptr, cancelled);
    }
    // The model supplies the devices that are linked to the control units, so it is kept for the
    // whole test and not just during the set-up.
    kwbtest::HostModel model;
};

TEST_F(CuEditTest, AnSsidChangeAsksAboutTheOtherLcuMembersAndYesGivesThemItsSsid)
{
    tagHCU* cu = withLcu({0x101});
    user.answerDialog(PCUHCU_EDIT_CONTROL_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUHCU_IDC_SSID), "0010");
        put(d, PCUHCU_IDC_SSID, "30");
        d.ok();
    });
    user.answerBox(IDYES,
                   box("Control unit 0101 is in the same LCU as 0100.  Do you want to update its SSID as well?"));
    // The flag starts as 1, so reading 0 afterwards proves that the dialog wrote it.
    int32_t cancelled = 1;
    EXPECT_EQ(edit(cu, &cancelled), 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(cu->lSSID, 0x30);
    EXPECT_EQ(HCu_find(0x101)->lSSID, 0x30);
    EXPECT_EQ(sent(HRB_UPDATE), 0u) << "the SSID is the workstation's";
    EXPECT_EQ(undoText(), "Undo changes to Control Unit 0100\tAlt+Backspace");
    int32_t validate = 0;
    int32_t mayValidate = 1;
    // One Undo must restore both control units, each to its own former value: 0x10 for the one
    // edited and 0x20 for the other member.
    command_doMenuItem(IDM_EDIT_UNDO, &validate, &mayValidate);
    EXPECT_EQ(cu->lSSID, 0x10);
    EXPECT_EQ(HCu_find(0x101)->lSSID, 0x20);
}

TEST_F(CuEditTest, SeveralLcuMembersAreListedAndNoLeavesThemAsTheyWere)
{
    tagHCU* cu = withLcu({0x101, 0x102});
    user.answerDialog(PCUHCU_EDIT_CONTROL_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, PCUHCU_IDC_SSID, "30");
        d.ok();
    });
    // With more than one other member the question lists the numbers instead of naming a single
    // control unit. No refuses the spread alone: the edit of 0100 still goes through, and the
    // result is 1.
    user.answerBox(IDNO, box("The following control units are in the same LCU as 0100\r\n\r\n0101 0102\r\n\r\nDo you "
                             "want to update the SSID on these control units, too?"));
    EXPECT_EQ(edit(cu, nullptr), 1);
    EXPECT_EQ(cu->lSSID, 0x30);
    EXPECT_EQ(HCu_find(0x101)->lSSID, 0x20);
}

TEST_F(CuEditTest, NothingChangedEndsWithZeroAndAnotherSerialAloneIsAChange)
{
    tagHCU* cu = withLcu({});
    user.answerDialog(PCUHCU_EDIT_CONTROL_UNIT_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
    // Here too the flag starts at the opposite value. The result is 0 as it is for Cancel, and the
    // flag must say that OK was pressed.
    int32_t cancelled = 1;
    expectStoreUnchanged([&] { EXPECT_EQ(edit(cu, &cancelled), 0); });
    EXPECT_EQ(cancelled, 0) << "OK, not Cancel";

    // The dialog shows the controller's serial, SER1, so giving the control unit a different one
    // makes an untouched OK a change. It brings the control unit back in line with its controller
    // and sends one update.
    lstrcpy(cu->szCuSerial, "OTHER");
    user.answerDialog(PCUHCU_EDIT_CONTROL_UNIT_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
    EXPECT_EQ(edit(cu, &cancelled), 1);
    EXPECT_STREQ(cu->szCuSerial, "SER1");
    EXPECT_EQ(sent(HRB_UPDATE), 1u);
}

TEST_F(CuEditTest, AFailedUpdateFocusesTheHostsFieldAndBacksOut)
{
    tagHCU* cu = withLcu({});
    refuseNaming(HRB_UPDATE, "CUILOC");
    user.answerDialog(PCUHCU_EDIT_CONTROL_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, PCUHCU_IDC_DESCRIPTION, "refused");
        // The SSID alone would send nothing to the host. It is changed together with the
        // description to show that a refused update takes the local change back as well.
        put(d, PCUHCU_IDC_SSID, "44");
        d.ok();
        EXPECT_EQ(focused(d), PCUHCU_IDC_DESCRIPTION);
        d.cancel();
    });
    answerHostMessage();
    int32_t cancelled = 0;
    expectStoreUnchanged([&] { EXPECT_EQ(edit(cu, &cancelled), 0); });
    EXPECT_EQ(cancelled, 1);
    EXPECT_STREQ(cu->szLocation, "first");
    EXPECT_EQ(cu->lSSID, 0x10) << "the SSID went with the backout";
}

TEST_F(CuEditTest, ACtcControlUnitMayKeepItsTypeButNoOtherBecomesOne)
{
    tagHCU* cu = withLcu({});
    user.answerDialog(PCUHCU_EDIT_CONTROL_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        // The control unit has another type now, so changing it to FCTC counts as creating one by
        // hand and is refused before the host is asked.
        put(d, PCUHCU_IDC_TYPE, "FCTC");
        d.ok();
        EXPECT_EQ(focused(d), PCUHCU_IDC_TYPE);
        d.cancel();
    });
    user.answerBox(IDOK, box(RingString(MSGID_YOU_MAY_NOT_MANUALLY_CREATE)));
    EXPECT_EQ(edit(cu, nullptr), 0);
    // The type is written past the dialog to get a control unit that already has it. The same text
    // in the type field is then accepted, because the type does not change.
    lstrcpy(cu->szCuUnit, "FCTC");
    user.answerDialog(PCUHCU_EDIT_CONTROL_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUHCU_IDC_TYPE), "FCTC");
        put(d, PCUHCU_IDC_DESCRIPTION, "still CTC");
        d.ok();
    });
    EXPECT_EQ(edit(cu, nullptr), 1);
}

TEST_F(CuDialogTest, CreateControllerOfTheMenuOpensTheDialog)
{
    // There is no expectation in this test itself. It relies on the fixture's check that no
    // scripted answer is left over: if the menu command did not open the dialog, this one would
    // be.
    user.answerDialog(PCUHCU_CREATE_CONTROLLER_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    int32_t validate = 0;
    int32_t mayValidate = 1;
    command_doMenuItem(IDM_CREATE_CONTROLLER, &validate, &mayValidate);
}

} // namespace
} // namespace maintest
