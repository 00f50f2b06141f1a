// The control-unit page of the I/O subsystem wizard on the bundled sample:
// its first state from the host's prompt lists, the filter question, the
// host failures it shows once, the rows a controller's run lists and the
// selection limit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/hiterat.h"
#include "hi/rhhrb.h"
#include "main/iosub/iodisplayclass.h"
#include "main/iosub/subsystempages.h"
#include "objs/oclcpp.h"
#include "subsysfixture.h"

namespace maintest {
namespace {

// Checks how the control-unit page fills itself from the host and how it treats answers that fail,
// fall short or report a number as taken. The page asks while it opens, first for the device types
// and then for free numbers, so the tests queue the replies in that order before they walk to it.
// Create runs reach it through the type list of the attributes page, Edit and Copy runs through
// the sample's DASD01, whose control units are then listed. The checks compare the sheet's
// controls with the wizard's context and with the page object.
constexpr char kFilterQuestion[] =
    "Selected filter is different from filter as initially set by selected Physical Description File ('DASD')."
    "\r\n\r\nPress <YES> if this new selection is intended, press <NO> to reset to original selection.\r\n";

class SubsystemCuPageTest : public SubsystemWizardFixture {
protected:
    // The host's type-models, the refused CTC and director types among
    // them, and its free numbers.
    void answerTypesAndNumbers(const Strings& types)
    {
        // Replies are used up in the order queued, so the types must come before the numbers.
        answerPrompt(types);
        answerPrompt({"0100", "0101", "0102"});
    }
    // The control-unit page of a description-file run of the type.
    void toControlUnits(kwbtest::Dialog& sheet, const char* typeName, const char* controllers = "1")
    {
        chooseType(sheet, typeName);
        // The count is chosen before Next, which builds the subsystem with that many controllers;
        // the units the page requires depend on it.
        sheet.select(SWATTR_IDC_COUNT, controllers);
        sheet.click(ID_WIZNEXT);
        user.pump();
    }
    // After the overview of a Create run, first in the others.
    SubsystemWizardPage3* cuPage() { return page<SubsystemWizardPage3>(wizard_->getPageCount() == 8 ? 2 : 1); }
    // The host's reply to the next prompt, announcing `announced` values.
    void answerShort(const Strings& texts, uint32_t announced)
    {
        HomCanned canned;
        canned.match.function = HRB_PROMPT;
        for (const std::string& t : texts) {
            // A record holds 16 bytes ahead of the text, with the text's length at offset 12.
            // "3990-6" makes a record of 22 bytes with a 6 at offset 12 and the text in bytes 16
            // to 21.
            HomRecord r = kwbtest::homRecord("RWP ", static_cast<uint32_t>(16 + t.size()));
            le_put32(r.data() + 12, static_cast<uint32_t>(t.size()));
            std::memcpy(r.data() + 16, t.data(), t.size());
            canned.records.push_back(r);
        }
        // The announced count is set apart from the records pushed, which lets a reply claim more
        // values than it carries.
        canned.dataNr = announced;
        // Used for one prompt, so that the following prompt gets the next reply queued.
        canned.uses = 1;
        host().server().can(canned);
    }

    // Ten types, of which the page may list three: 3990-6, 3990-3 and 6617. The others must be
    // dropped although the host offers them.
    const Strings kTypes{"FCTC", "3990-6", "SCTC", "6512", "6535", "6535-3", "6535-5", "6536", "3990-3", "6617"};
};

TEST_F(SubsystemCuPageTest, AFreshPageOfADescriptionFileRunShowsTheHostsListsAndWhatNextNeeds)
{
    answerTypesAndNumbers(kTypes);
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toControlUnits(sheet, "Storage Controller 3990", "2");
        EXPECT_EQ(sheet.caption(), "Create I/O Subsystem (2) - Add Control Units");
        const Strings filters{"All",      "DASD",     "Tape", "Terminal", "Unit record", "Telecommunications",
                              "MICR/OCR", "Graphics", "Other"};
        // An assertion, because the loop below uses the positions of this list.
        ASSERT_EQ(sheet.items(SWCU_IDC_FILTER), filters);
        // The class mask kept with each filter, in the order of the names above. "All" has 0,
        // which restricts nothing.
        const LPARAM masks[] = {0,          0x80000000, 0x40000000, 0x20000000, 0x02000000,
                                0x10000000, 0x08000000, 0x04000000, 0x01000000};
        // Both sides are cut to 32 bits, so that 80000000 compares equal even if it was
        // sign-extended in a wider LPARAM.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(static_cast<uint32_t>(sheet.itemData(SWCU_IDC_FILTER, i)), static_cast<uint32_t>(masks[i]))
                << filters[static_cast<size_t>(i)];
        EXPECT_EQ(selected(sheet, SWCU_IDC_FILTER), "DASD");
        // The mask kept with the filter goes to the host as hex text.
        EXPECT_TRUE(promptAsked("80000000")) << "the type list asked for DASD's class";
        EXPECT_EQ(sheet.items(SWCU_IDC_TYPE), (Strings{"3990-6", "3990-3", "6617"}));
        EXPECT_EQ(sheet.text(SWCU_IDC_TYPE), "3990-6") << "the type's default device type";
        EXPECT_EQ(sheet.items(SWCU_IDC_START), (Strings{"0100", "0101", "0102"}));
        EXPECT_EQ(sheet.text(SWCU_IDC_START), "0100");
        EXPECT_EQ(sheet.text(SWCU_IDC_OFFSET), "0001");
        EXPECT_EQ(sheet.text(SWCU_IDC_REPEAT), "1");
        EXPECT_TRUE(sheet.items(SWCU_IDC_LIST).empty());
        EXPECT_EQ(cuPage()->countRequiredUnits(), 2) << "two controllers of one segment";
        EXPECT_EQ(sheet.text(SWCU_IDC_MESSAGE), "To enable <Next> pushbutton at least add 2 CUs for segments in "
                                                "subsystem (each segment must have at least one).");
        EXPECT_FALSE(nextEnabled(sheet));
        EXPECT_TRUE(sheet.enabled(ID_WIZBACK));
        // The offset follows the type: 0001 for 3990-6, 0100 for 6617.
        sheet.select(SWCU_IDC_TYPE, "6617");
        EXPECT_EQ(sheet.text(SWCU_IDC_OFFSET), "0100");
    });
}

TEST_F(SubsystemCuPageTest, ATypeTheHostDoesNotOfferLeavesTheFirstOneChosen)
{
    // The list lacks 3990-6, the description's default type. FCTC is dropped, so 3990-3 is the
    // first one left and is taken.
    answerTypesAndNumbers({"FCTC", "3990-3", "6617"});
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toControlUnits(sheet, "Storage Controller 3990");
        EXPECT_EQ(sheet.text(SWCU_IDC_TYPE), "3990-3");
    });
}

TEST_F(SubsystemCuPageTest, AnotherFilterIsAskedAboutOnceNoRestoringTheFilterYesRefillingTheTypes)
{
    answerTypesAndNumbers(kTypes);
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toControlUnits(sheet, "Storage Controller 3990");
        const Strings before = sheet.items(SWCU_IDC_TYPE);
        // No must put the filter back to DASD and leave the types alone, so the list is kept above
        // for comparison.
        user.answerBox(IDNO, {kFilterQuestion, std::nullopt, MB_YESNO});
        sheet.select(SWCU_IDC_FILTER, "Tape");
        EXPECT_EQ(selected(sheet, SWCU_IDC_FILTER), "DASD");
        EXPECT_EQ(sheet.items(SWCU_IDC_TYPE), before) << "No keeps the type list";
        // After No the filter is still the original one, so the same choice raises the question
        // again.
        user.answerBox(IDYES, box(kFilterQuestion));
        // The reply has to wait before the filter changes, because the types are fetched within
        // the selection.
        answerPrompt({"3590", "3490"});
        sheet.select(SWCU_IDC_FILTER, "Tape");
        EXPECT_TRUE(promptAsked("40000000"));
        EXPECT_EQ(sheet.items(SWCU_IDC_TYPE), (Strings{"3590", "3490"}));
        EXPECT_EQ(sheet.text(SWCU_IDC_TYPE), "3590");
        // No box is answered for this change: one Yes settles the question for the rest of the
        // run.
        answerPrompt({"3270"});
        sheet.select(SWCU_IDC_FILTER, "Terminal");
        EXPECT_EQ(sheet.items(SWCU_IDC_TYPE), Strings{"3270"}) << "asked no more";
    });
}

TEST_F(SubsystemCuPageTest, EachFailedPromptShowsTheHostErrorOnceAndLeavesTheListsAsTheyWere)
{
    // Run once for each of the two prompts, k telling which one fails: 0 the types, 1 the free
    // numbers.
    failEachOf({HRB_PROMPT, HRB_PROMPT}, [&](size_t k) {
        run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
            // The host's messages are read once the page is done: after the
            // second question the first one's are gone.
            if (k == 0)
                user.answerBox(IDOK, {});
            else
                answerHostMessage();
            toControlUnits(sheet, "Storage Controller 3990");
            // One entry in the log shows that the failure is not reported a second time for the
            // other list.
            EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
            if (k == 0) {
                EXPECT_TRUE(sheet.items(SWCU_IDC_TYPE).empty());
            }
            // The number list is empty just when its own prompt failed. For k = 0 it is filled, so
            // a failed type list does not stop the second question.
            EXPECT_EQ(sheet.items(SWCU_IDC_START).empty(), k == 1);
            EXPECT_FALSE(nextEnabled(sheet));
        });
    });
}

TEST_F(SubsystemCuPageTest, AFilterWhoseTypeListFailsKeepsTheTypesShown)
{
    answerTypesAndNumbers(kTypes);
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toControlUnits(sheet, "Storage Controller 3990");
        // Cleared so that the count below covers the filter's failure alone.
        diClearHIErrorLog();
        user.answerBox(IDYES, box(kFilterQuestion));
        // Set up after the page has opened, as it hits the very next prompt; earlier it would have
        // failed the first type list.
        failNext(HRB_PROMPT);
        answerHostMessage();
        sheet.select(SWCU_IDC_FILTER, "Tape");
        user.pump();
        EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
        // The old types remain although the filter has changed, since the list is not emptied
        // before a good reply has arrived.
        EXPECT_EQ(sheet.items(SWCU_IDC_TYPE), (Strings{"3990-6", "3990-3", "6617"}));
    });
}

TEST_F(SubsystemCuPageTest, AReplyHoldingFewerValuesThanItAnnouncesIsNotReadPastItsEnd)
{
    struct Case {
        const char* name;
        Strings held;
    };
    // Three more values are announced than held: 2 held are announced as 5, and none as 3.
    const Case cases[] = {{"two of five", {"3990-6", "6617"}}, {"none of three", {}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The log outlasts a run, so without this the second case would count the first one's
        // entry too.
        diClearHIErrorLog();
        answerShort(k.held, static_cast<uint32_t>(k.held.size()) + 3);
        answerPrompt({"0100"});
        run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
            // The host layer refuses the reply; the page shows its code
            // once it is done.
            user.answerBox(IDOK, {});
            toControlUnits(sheet, "Storage Controller 3990");

            // Not even the two values that did arrive are listed; a reply that contradicts its
            // count is refused as a whole.
            EXPECT_TRUE(sheet.items(SWCU_IDC_TYPE).empty());
            EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
            EXPECT_EQ(sheet.items(SWCU_IDC_START), Strings{"0100"}) << "the next list is read as usual";
        });
    }
}

TEST_F(SubsystemCuPageTest, AControllersRunListsItsControlUnitsAscendingCheckedWithTheHost)
{
    tagCONTROLLER* dasd01 = controller("DASD01");
    run(SubsystemWizardMode::Edit, dasd01, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(sheet.caption(), "Edit I/O Subsystem (2) - Control Units");
        const Strings rows = sheet.items(SWCU_IDC_LIST);
        // Rows and control units must match one to one, as the loop uses one index for both.
        ASSERT_EQ(rows.size(), context().controlUnits.size());
        ASSERT_FALSE(rows.empty());
        for (size_t i = 0; i < rows.size(); ++i) {
            const IOControlUnit& unit = context().controlUnits[i];
            // A row is the number, two columns for the in-use mark, and then type, filter and
            // SSID, each after a tab. The two blanks say that the number is free.
            EXPECT_EQ(rows[i], unit.getNumber() + "  \t" + subsystemWizard_typeModelText(unit) + "\t" +
                                   unit.getFilter() + "\t" + unit.getSsid());
            if (i > 0) {
                // Strictly ascending, so a control unit listed twice would fail here.
                EXPECT_LT(context().controlUnits[i - 1].numberValue(), unit.numberValue());
            }
        }
        EXPECT_TRUE(nextEnabled(sheet)) << "an Edit without renumbering asks the host nothing";
        EXPECT_TRUE(sheet.enabled(SWCU_IDC_ADD));
    });
}

TEST_F(SubsystemCuPageTest, ACopyMarksTheNumbersTheHostHasTakenAndTakesAListFromBelowAsFree)
{
    tagCONTROLLER* dasd01 = controller("DASD01");
    // One answer serves for every control unit of the case, and inUse is the verdict expected on
    // all of them.
    struct Case {
        const char* name;
        Strings firstFree; // the host's answer to each number
        bool inUse;
    };
    // The host names the first free number from the one asked about. For 2000 the answer FFF0 lies
    // above it, so 2000 is taken; 0001 lies below it and counts as free.
    const Case cases[] = {
        {"taken", {"FFF0"}, true},
        {"free from below", {"0001"}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        run(SubsystemWizardMode::Copy, dasd01, [&](kwbtest::Dialog& sheet) {
            // The new start gives the control units new numbers, and that is what makes the page
            // check each one with the host.
            sheet.setText(SWATTR_IDC_CU_START, "2000");
            user.answerBox(IDOK, box("Verification of new Control Unit numbers will take  some time... Press OK to "
                                     "start the validation."));
            OclTemplate<tagHCU> units(8);
            // One reply is queued for each control unit of the controller, counted from the
            // records, since each number is asked about separately.
            for (int32_t i = controller_HCuSet(dasd01, units.getOclRef()); i > 0; --i)
                answerPrompt(k.firstFree);
            sheet.click(ID_WIZNEXT);
            user.pump();
            const Strings rows = sheet.items(SWCU_IDC_LIST);
            ASSERT_FALSE(rows.empty());
            // Columns 4 and 5 follow the four digits: "2000 *" is in use, "2000  " is free.
            for (const std::string& row : rows)
                EXPECT_EQ(row.substr(4, 2), k.inUse ? " *" : "  ") << row;
            EXPECT_EQ(rows.front().substr(0, 4), "2000");
            EXPECT_EQ(nextEnabled(sheet), !k.inUse);
            // Either all rows are in use or none, as each got the same answer.
            EXPECT_EQ(cuPage()->numbersInUse().size(), k.inUse ? rows.size() : 0u);
            // A Copy takes over the controller's units as they are, so adding, removing and
            // resetting stay off whether or not the numbers are free.
            for (int id : {SWCU_IDC_FILTER, SWCU_IDC_TYPE, SWCU_IDC_START, SWCU_IDC_ADD, SWCU_IDC_REMOVE,
                           SWCU_IDC_RESET, SWCU_IDC_REPEAT})
                EXPECT_FALSE(sheet.enabled(id)) << id;
            if (k.inUse) {
                // Position 0 means that the message begins with this text; the number of wrong
                // entries after it is left open.
                EXPECT_EQ(sheet.text(SWCU_IDC_MESSAGE)
                              .find("To enable <Next> pushbutton please correct invalid CU "
                                    "number"),
                          0u);
            }
        });
    }
}

TEST_F(SubsystemCuPageTest, MoreThan512SelectedRowsAreRefusedAndTheFirst512Taken)
{
    answerTypesAndNumbers(kTypes);
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toControlUnits(sheet, "Storage Controller 3990");
        const HWND list = sheet.item(SWCU_IDC_LIST);
        // The rows go straight into the list box and have no control units behind them, which is
        // enough for testing the limit.
        for (int i = 0; i < 600; ++i)
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
        SendMessage(list, LB_SETSEL, TRUE, -1);
        user.answerBox(IDOK, {"Too many items selected.", std::string(""), std::nullopt});
        // Selecting by message does not notify the parent, so the notification a user's click
        // would cause is sent by hand.
        SendMessage(GetParent(list), WM_COMMAND, MAKEWPARAM(SWCU_IDC_LIST, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(list));
        user.pump();
        // Stops here on a wrong size, as back() on an empty vector is undefined. Rows 0 to 511
        // make the 512 allowed.
        ASSERT_EQ(cuPage()->selectedRows().size(), 512u);
        EXPECT_EQ(cuPage()->selectedRows().back(), 511);
        // Takes the made-up rows out again before the sheet is cancelled, so that the page does
        // not deal with rows lacking a control unit.
        SendMessage(list, LB_RESETCONTENT, 0, 0);
    });
}

} // namespace
} // namespace maintest
