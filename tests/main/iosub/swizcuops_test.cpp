// The control-unit page's operations on the bundled sample: Add of like
// control units checked with the host and its refusals, Remove, Update,
// Reset and what a Copy leaves usable.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "main/iosub/subsystempages.h"
#include "subsysfixture.h"

namespace maintest {
namespace {

// Exercises Add, Remove, Update and Reset on the control-unit page and checks the list, the
// context's controlUnits and the page's numbers in use against each other. Each run starts a new
// wizard, walks to the page and types into its fields as a user would. Host replies and box
// answers are queued right before the click that needs them. A refused Add changes nothing, while
// a number the host has taken is still added, marked with a star, and keeps Next disabled until it
// is removed or changed.
constexpr char kWrongOne[] = "To enable <Next> pushbutton please correct invalid CU number (1 CU number wrong.)";

class SubsystemCuOpsTest : public SubsystemWizardFixture {
protected:
    // The control-unit page of a description-file run of the sample's 3990
    // with its controllers (one segment each); the host's type list.
    void toControlUnits(kwbtest::Dialog& sheet, const char* controllers = "1")
    {
        // Queued before the walk, as the page asks for its types on opening. 3990-6 becomes the
        // chosen type, which the rows below rely on.
        answerPrompt({"3990-6", "3990-3", "FCTC", "6535-3"});
        chooseType(sheet, "Storage Controller 3990");
        sheet.select(SWATTR_IDC_COUNT, controllers);
        sheet.click(ID_WIZNEXT);
        user.pump();
    }
    // Add from the start, the offset and the repeat count typed.
    void add(kwbtest::Dialog& sheet, const std::string& start, const std::string& repeat = "1",
             const std::string& offset = "1")
    {
        // All three fields are written each time because a successful Add moves the start on and
        // sets the repeat count back to 1.
        sheet.setText(SWCU_IDC_START, start);
        sheet.setText(SWCU_IDC_OFFSET, offset);
        sheet.setText(SWCU_IDC_REPEAT, repeat);
        sheet.click(SWCU_IDC_ADD);
        user.pump();
    }
    static Strings numbers(kwbtest::Dialog& sheet)
    {
        Strings out;
        // Cuts a row at its first tab and keeps the two mark columns, so a free number reads "1000
        // " and one in use "2000 *".
        for (const std::string& row : sheet.items(SWCU_IDC_LIST))
            out.push_back(row.substr(0, row.find('\t')));
        return out;
    }
    // A row selected as the user selects it, with the Ctrl key for more.
    static void selectRows(kwbtest::Dialog& sheet, const std::vector<int>& rows)
    {
        for (size_t k = 0; k < rows.size(); ++k) {
            // A plain selection replaces the one before it; the Ctrl key adds the further rows to
            // it.
            if (k == 0)
                sheet.select(SWCU_IDC_LIST, rows[k]);
            else
                sheet.ctrlSelect(SWCU_IDC_LIST, rows[k]);
        }
    }
    // Create has 8 pages with the overview at 0 and the attributes at 1, so this page is at 2.
    // Copy and Edit have 7 pages, with this one at 1.
    SubsystemWizardPage3* cuPage() { return page<SubsystemWizardPage3>(wizard_->getPageCount() == 8 ? 2 : 1); }
};

TEST_F(SubsystemCuOpsTest, AddMakesLikeControlUnitsInNumberOrderAndMovesTheStartOn)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toControlUnits(sheet, "2");
        // Start 1000, offset 1 and 4 times give 1000 to 1003. The start then moves one offset past
        // the last, to 1004.
        add(sheet, "1000", "4");
        EXPECT_EQ(numbers(sheet), (Strings{"1000  ", "1001  ", "1002  ", "1003  "}));
        EXPECT_EQ(sheet.items(SWCU_IDC_LIST).front(), "1000  \t3990-6\tDASD\t");
        EXPECT_EQ(sheet.text(SWCU_IDC_START), "1004");
        EXPECT_EQ(sheet.text(SWCU_IDC_REPEAT), "1");
        EXPECT_TRUE(nextEnabled(sheet));
        // Added out of order on purpose: 0A00 has to go between 0900 and 0B00, not to the end.
        add(sheet, "0900");
        add(sheet, "0B00");
        add(sheet, "0A00");
        EXPECT_EQ(numbers(sheet), (Strings{"0900  ", "0A00  ", "0B00  ", "1000  ", "1001  ", "1002  ", "1003  "}));
        // The context keeps the order of the list, so a row's index is also the index of its
        // control unit.
        EXPECT_EQ(context().controlUnits[1].getNumber(), "0A00");
        EXPECT_EQ(context().controlUnits[1].getState(), ObjectState::New);
    });
}

TEST_F(SubsystemCuOpsTest, OneControlUnitForTwoSegmentsKeepsNextDisabledUntilASecondIsAdded)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        // Two controllers with one segment each need two control units, so the first Add below is
        // one short.
        toControlUnits(sheet, "2");
        add(sheet, "2000");
        EXPECT_FALSE(nextEnabled(sheet));
        EXPECT_EQ(sheet.text(SWCU_IDC_MESSAGE), "To enable <Next> pushbutton at least add 2 CUs for segments in "
                                                "subsystem (each segment must have at least one).");
        add(sheet, "2001");
        EXPECT_TRUE(nextEnabled(sheet));
        // The hint disappears as soon as the requirement is met.
        EXPECT_EQ(sheet.text(SWCU_IDC_MESSAGE), "");
    });
}

TEST_F(SubsystemCuOpsTest, AnAddThatIsRefusedAddsNothingAndLeavesNoNumberInUse)
{
    // One refused Add: what is typed, the box expected and whether the host was asked before the
    // refusal.
    struct Case {
        const char* name;
        const char* type;
        const char* start;
        const char* repeat;
        const char* offset;
        const char* box; // null: none
        bool asksHost;
    };
    // Both texts are named variables because the cases hold plain pointers into them, which must
    // stay valid through the loop.
    const std::string exists = "Specified control unit number already used (1000).\r\n\r\n";
    const std::string offsetZero =
        "Multiple addition of Control units with offset 0 would create same CU numbers. \nPlease change accordingly.\n";
    // The first case starts at 0FFF and makes 0FFF, 1000 and 1001. 1000 is listed already, so the
    // whole Add is dropped, 0FFF included. The other cases fail on the input itself, before the
    // host is asked.
    const Case cases[] = {
        {"a listed number", "3990-6", "0FFF", "3", "1", exists.c_str(), true},
        {"offset 0", "3990-6", "2000", "1", "0", offsetZero.c_str(), false},
        {"257 times", "3990-6", "2000", "257", "1",
         "Maximum number of Control Unit addition is 256; please change value accordingly.", false},
        {"0 times", "3990-6", "2000", "0", "1", nullptr, false},
        {"FCTC", "FCTC", "2000", "1", "1",
         "You may not manually create a CTC control unit or change the type of an existing control unit to CTC.  "
         "Use the CTC manipulation dialogs.",
         false},
        {"6535-3", "6535-3", "2000", "1", "1",
         "You may not manually create a CTC control unit or change the type of an existing control unit to CTC.  "
         "Use the CTC manipulation dialogs.",
         false},
        // The offset typed after it enables Add again.
        {"no number", "3990-6", "G", "1", "1", "Invalid value. Reenter.", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
            toControlUnits(sheet);
            // Gives the refused Add a number to collide with and a list that must come out
            // unchanged.
            add(sheet, "1000");
            sheet.setText(SWCU_IDC_TYPE, k.type);
            const std::string message = sheet.text(SWCU_IDC_MESSAGE);
            // Drops the prompts of opening the page and of the first Add, so that the count below
            // belongs to the refused Add.
            host().server().clearLog();
            // "G" raises the box twice, on typing and again on Add, so this case queues two
            // answers.
            if (std::strcmp(k.start, "G") == 0)
                user.answerBox(IDOK, box(k.box)); // as it is typed
            if (k.box != nullptr)
                user.answerBox(IDOK, box(k.box));
            add(sheet, k.start, k.repeat, k.offset);
            EXPECT_EQ(numbers(sheet), Strings{"1000  "});
            EXPECT_TRUE(cuPage()->numbersInUse().empty());
            EXPECT_EQ(sent(HRB_PROMPT) > 0, k.asksHost);
            EXPECT_EQ(sheet.text(SWCU_IDC_MESSAGE), message) << "the message line as it was";
            // A refused count stays as typed for the user to correct, 257 for example; 0 is
            // replaced by 1.
            EXPECT_EQ(sheet.text(SWCU_IDC_REPEAT), std::strcmp(k.repeat, "0") == 0 ? "1" : k.repeat);
        });
    }
}

TEST_F(SubsystemCuOpsTest, NumbersPastFFFEBecomeFFFEInUseAndANumberTheHostHasTakenIsMarked)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toControlUnits(sheet);
        user.answerBox(IDOK, box("Control unit number exceeds 'FFFE' after adding offset; please change value "
                                 "accordingly.\n"));
        // FFFD three times by 1 gives FFFD, FFFE and FFFF. The last exceeds the limit and is set
        // to FFFE, which is listed already, so the second FFFE carries the mark.
        add(sheet, "FFFD", "3");
        EXPECT_EQ(numbers(sheet), (Strings{"FFFD  ", "FFFE  ", "FFFE *"}));
        EXPECT_FALSE(nextEnabled(sheet));
        EXPECT_EQ(sheet.text(SWCU_IDC_MESSAGE), kWrongOne);
        EXPECT_EQ(sheet.text(SWCU_IDC_START), "FFFF");
    });
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toControlUnits(sheet);
        // Queued after the page has opened, so it answers the check made by Add. The first free
        // number, 3000, is above 2000, which means that 2000 is taken.
        answerPrompt({"3000"});
        user.answerBox(IDOK, box("Specified control unit number already used (2000).\r\n\r\n"));
        add(sheet, "2000");
        // Unlike the refusals of the test before, the row is added after the box and can be
        // corrected with Update.
        EXPECT_EQ(numbers(sheet), Strings{"2000 *"});
        EXPECT_EQ(cuPage()->numbersInUse(), std::vector<uint32_t>{0x2000});
        EXPECT_EQ(sheet.text(SWCU_IDC_MESSAGE), kWrongOne);
    });
}

TEST_F(SubsystemCuOpsTest, RemoveTakesTheSelectedRowsFromTheBottomUpAndCountsTheWrongNumbersDown)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toControlUnits(sheet);
        add(sheet, "1000", "3");
        // Makes the fourth row one in use, so that Remove has a wrong number to count down.
        answerPrompt({"3000"});
        user.answerBox(IDOK, box("Specified control unit number already used (2000).\r\n\r\n"));
        add(sheet, "2000");
        ASSERT_FALSE(nextEnabled(sheet));
        // The rows are 1000, 1001, 1002 and 2000, so this selects 1001 and the marked 2000.
        selectRows(sheet, {1, 3});
        EXPECT_TRUE(sheet.enabled(SWCU_IDC_REMOVE));
        EXPECT_FALSE(sheet.enabled(SWCU_IDC_UPDATE)) << "two rows";
        const HWND list = sheet.item(SWCU_IDC_LIST);
        // The double click is sent as a notification to the list's parent, the page, which is what
        // clears the selection in the list box.
        SendMessage(GetParent(list), WM_COMMAND, MAKEWPARAM(SWCU_IDC_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
        EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 0) << "a double click deselects all";
        // Remove still takes both rows although the list box shows none selected: it goes by the
        // rows the page has noted.
        sheet.click(SWCU_IDC_REMOVE);
        EXPECT_EQ(numbers(sheet), (Strings{"1000  ", "1002  "}));
        // Removed units are kept in the context, marked Deleted, and their order shows the way
        // they were taken. From the bottom up, removing row 3 leaves the index of row 1 valid.
        ASSERT_EQ(context().removedControlUnits.size(), 2u);
        EXPECT_EQ(context().removedControlUnits[0].getNumber(), "2000") << "the bottom row first";
        EXPECT_EQ(context().removedControlUnits[1].getState(), ObjectState::Deleted);
        // With 2000 gone no wrong number is left, and the two remaining units satisfy the one
        // segment.
        EXPECT_TRUE(cuPage()->numbersInUse().empty());
        EXPECT_TRUE(nextEnabled(sheet));
    });
}

TEST_F(SubsystemCuOpsTest, UpdateOfANumberInUseIsRefusedUntilTheNumberChanges)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toControlUnits(sheet);
        answerPrompt({"3000"});
        user.answerBox(IDOK, box("Specified control unit number already used (2000).\r\n\r\n"));
        add(sheet, "2000");
        sheet.select(SWCU_IDC_LIST, 0);
        EXPECT_EQ(sheet.text(SWCU_IDC_NUMBER), "2000");
        // The SSID and the description are changed along with a number still in use, to show that
        // Update writes all of the fields or none.
        sheet.setText(SWCU_IDC_SEL_SSID, "0A");
        sheet.setText(SWCU_IDC_SEL_DESCRIPTION, "new one");
        user.answerBox(IDOK, box("Specified control unit number already used (2000).\r\n\r\n"));
        sheet.click(SWCU_IDC_UPDATE);
        // Still empty: the number is checked before anything is written to the control unit.
        EXPECT_EQ(context().controlUnits[0].getSsid(), "");
        // A new number that is free lets the same Update through, with the SSID and description
        // typed earlier, and clears the mark.
        sheet.setText(SWCU_IDC_NUMBER, "2400");
        sheet.click(SWCU_IDC_UPDATE);
        user.pump();
        EXPECT_EQ(numbers(sheet), Strings{"2400  "});
        EXPECT_EQ(context().controlUnits[0].getSsid(), "0A");
        EXPECT_EQ(context().controlUnits[0].getDescription(), "new one");
        EXPECT_TRUE(cuPage()->numbersInUse().empty());
        EXPECT_TRUE(nextEnabled(sheet));
    });
}

TEST_F(SubsystemCuOpsTest, UpdateWithTheNumberLeftAsShownKeepsIt)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toControlUnits(sheet);
        add(sheet, "1000", "2");
        // Row 1 is 1001, while the start field has moved on to 1002. Update must take the number
        // from the selected row's field.
        sheet.select(SWCU_IDC_LIST, 1);
        sheet.setText(SWCU_IDC_SEL_SSID, "0B");
        sheet.click(SWCU_IDC_UPDATE);
        EXPECT_EQ(numbers(sheet), (Strings{"1000  ", "1001  "})) << "not the start field's 1002";
        EXPECT_EQ(context().controlUnits[1].getSsid(), "0B");
    });
}

TEST_F(SubsystemCuOpsTest, ResetAsksFirstAndYesEmptiesTheList)
{
    const char question[] = "Do you really want to reset all contents of this page to its initial state?";
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toControlUnits(sheet);
        add(sheet, "1000", "2");
        // No comes first, to show that both rows survive the question.
        user.answerBox(IDNO, box(question));
        sheet.click(SWCU_IDC_RESET);
        EXPECT_EQ(numbers(sheet).size(), 2u);
        // Reset brings back the page's first state and asks for the types again, so a reply is
        // queued before Yes.
        answerPrompt({"3990-6"});
        user.answerBox(IDYES, box(question));
        sheet.click(SWCU_IDC_RESET);
        EXPECT_TRUE(sheet.items(SWCU_IDC_LIST).empty());
        // The context must be emptied with the list, or the next page would work with units no
        // longer shown.
        EXPECT_TRUE(context().controlUnits.empty());
        EXPECT_FALSE(nextEnabled(sheet));
    });
}

TEST_F(SubsystemCuOpsTest, ACopyLeavesOnlyTheSelectionAndUpdateOfOneRow)
{
    run(SubsystemWizardMode::Copy, controller("DASD01"), [&](kwbtest::Dialog& sheet) {
        // New numbers make the Copy verify them, hence the box answered below.
        sheet.setText(SWATTR_IDC_CU_START, "2000");
        user.answerBox(IDOK, {std::nullopt, std::string("Verification"), std::nullopt});
        sheet.click(ID_WIZNEXT);
        user.pump();
        // A Copy keeps the set of control units, so the fields and buttons that add, remove or
        // reset are off.
        for (int id : {SWCU_IDC_SERIAL, SWCU_IDC_FILTER, SWCU_IDC_TYPE, SWCU_IDC_START, SWCU_IDC_OFFSET, SWCU_IDC_SSID,
                       SWCU_IDC_DESCRIPTION, SWCU_IDC_REPEAT, SWCU_IDC_ADD, SWCU_IDC_REMOVE, SWCU_IDC_RESET})
            EXPECT_FALSE(sheet.enabled(id)) << id;
        ASSERT_GE(sheet.items(SWCU_IDC_LIST).size(), 2u);
        sheet.select(SWCU_IDC_LIST, 0);
        // One selected row enables Update, which is how a number already taken can be put right in
        // a Copy. Remove stays off even with a selection.
        EXPECT_TRUE(sheet.enabled(SWCU_IDC_UPDATE));
        EXPECT_FALSE(sheet.enabled(SWCU_IDC_REMOVE));
        sheet.setText(SWCU_IDC_NUMBER, "2800");
        sheet.click(SWCU_IDC_UPDATE);
        user.pump();
        EXPECT_EQ(context().controlUnits[0].getNumber(), "2800");
        EXPECT_EQ(context().controlUnits[0].getState(), ObjectState::Changed);
        // cuSegments[0] is the index of the segment that control unit 0 belongs to, which leads
        // from the flat list back into the copied subsystem.
        const IOSegment& first = context().subsystem.controllerAt(0).segmentAt(context().cuSegments[0]);
        bool written = false;
        // Looks through the units of that segment, since the position of the changed one in it is
        // not known. The const is cast away because controlUnitAt cannot be called on a const
        // segment.
        for (int32_t u = 0; u < first.getControlUnitCount(); ++u)
            written = written || const_cast<IOSegment&>(first).controlUnitAt(u).getNumber() == "2800";
        EXPECT_TRUE(written) << "the loaded control unit takes the number too";
    });
}

} // namespace
} // namespace maintest
