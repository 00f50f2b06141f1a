// The strings page on the bundled sample: a fresh page of a description-file
// run, Add of like strings and its refusals, the rows' order, Remove,
// Update and Reset, and the strings of a Copy and an Edit of a controller.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "main/iosub/subsystempages.h"
#include "stringsfixture.h"

namespace maintest {
namespace {

// The tests type into the strings page and compare three views of the result: the rows of the list
// box, the strings held in the run's context, and the edit fields that the page refills after each
// action. Add, Remove, Update and Reset work on context().strings at once, and Next hands the
// strings on to context().subsystem. Removed strings are kept in a list of their own, and an Edit
// also marks them in the subsystem it loaded. Answers to message boxes must be queued before the
// click that raises the box, because the click returns only after the box is closed.
constexpr char kExceeds[] =
    "Device numbers will exceed 'FFFF'. Reduce Device Starting Number and/or Number of Devices (Range). \n";
constexpr char kNoCtc[] = "You may not manually create a CTC or BCTC device or change the type of an existing "
                          "device to CTC or BCTC.  Use the CTC manipulation dialogs.";
constexpr char kResetQuestion[] = "Do you really want to reset all contents of this page to its initial state?";

class SubsystemStringsTest : public SubsystemStringsFixture {
protected:
    // The strings of the run's list: label and starting number.
    Strings listed()
    {
        Strings out;
        // Read from the context and not from the list box, so a test can tell a wrong string from
        // a wrongly drawn row. A string of 16 devices gives "String 1000-100F@1000".
        for (const IOString& s : context().strings)
            out.push_back(s.getLabel() + "@" + s.getStartingNumber());
        return out;
    }
};

TEST_F(SubsystemStringsTest, AFreshPageStartsOnTheSubsystemsClassTypeAndFirstControlUnit)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toStrings(sheet);
        EXPECT_EQ(sheet.caption(), "Create I/O Subsystem (4) - Add Strings");
        EXPECT_EQ(sheet.items(SWSTR_IDC_FILTER).size(), 12u);
        EXPECT_EQ(sheet.items(SWSTR_IDC_FILTER).front(), "All");
        EXPECT_EQ(selected(sheet, SWSTR_IDC_FILTER), "DASD");
        EXPECT_EQ(sheet.items(SWSTR_IDC_TYPE), (Strings{"3380", "3390", "3390-3"})) << "no CTC or director types";
        EXPECT_EQ(sheet.text(SWSTR_IDC_TYPE), "3390");
        // Two of the types share one caption, so the text alone would not tell them apart; the
        // tests select the one with two interfaces, whose caption is unique.
        EXPECT_EQ(sheet.items(SWSTR_IDC_STRING_TYPES), (Strings{"DASD string", "DASD string", kTwoInterfaces}));
        EXPECT_EQ(sheet.text(SWSTR_IDC_START), "1000");
        EXPECT_EQ(sheet.text(SWSTR_IDC_DEVICES), "1");
        EXPECT_EQ(sheet.text(SWSTR_IDC_OFFSET), "0");
        EXPECT_EQ(sheet.text(SWSTR_IDC_REPEAT), "1");
        EXPECT_TRUE(sheet.enabled(SWSTR_IDC_ADD));
        // Remove and Update act on selected rows, and an empty list has none.
        EXPECT_FALSE(sheet.enabled(SWSTR_IDC_REMOVE));
        EXPECT_FALSE(sheet.enabled(SWSTR_IDC_UPDATE));
        EXPECT_TRUE(sheet.items(SWSTR_IDC_LIST).empty());
        EXPECT_TRUE(nextEnabled(sheet));
        // A string type chosen names the description.
        sheet.select(SWSTR_IDC_STRING_TYPES, kTwoInterfaces);
        EXPECT_EQ(sheet.text(SWSTR_IDC_DESCRIPTION), kTwoInterfaces);
        erase(sheet, SWSTR_IDC_TYPE);
        EXPECT_FALSE(sheet.enabled(SWSTR_IDC_ADD)) << "no type, no Add";
    });
}

TEST_F(SubsystemStringsTest, AddMakesLikeStringsLabelledByTheirRangesAndMovesTheStartOn)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toStrings(sheet);
        sheet.select(SWSTR_IDC_STRING_TYPES, kTwoInterfaces);
        // The start and offset are hexadecimal while the device count and repeat are decimal. So
        // 16 devices from 1000 end at 100F, and steps of hexadecimal 20 give 1000, 1020 and 1040.
        add(sheet, "1000", "16", "20", "3");
        // The two blanks after the label belong to the row's text. In an Edit the "+" of a new
        // string comes after them.
        EXPECT_EQ(labels(sheet), (Strings{"String 1000-100F  ", "String 1020-102F  ", "String 1040-104F  "}));
        EXPECT_EQ(sheet.items(SWSTR_IDC_LIST).front(), "String 1000-100F  \t3390\t1000\t16\tTwo-headed 3390\t");
        // The start moves on by one more offset, 1040 + 20, ready for the next Add, and the repeat
        // count falls back to 1.
        EXPECT_EQ(sheet.text(SWSTR_IDC_START), "1060");
        EXPECT_EQ(sheet.text(SWSTR_IDC_REPEAT), "1");
        const IOString& first = context().strings.front();
        EXPECT_EQ(first.getState(), ObjectState::New);
        EXPECT_EQ(first.getDeviceCount(), 16);
        // The count comes from the selected string type, not from anything typed.
        EXPECT_EQ(first.getInterfaceCount(), 2);
        // Every string has a run id of its own, even when a single Add makes several.
        EXPECT_NE(first.getRunId(), context().strings.back().getRunId());
        // A label given names every string of the Add; offset 0 repeats the
        // start.
        sheet.setText(SWSTR_IDC_LABEL, "DISKS");
        add(sheet, "2000", "4", "0", "2");
        // Equal labels and starts are accepted: with offset 0 both new strings begin at 2000, and
        // neither replaces the other.
        EXPECT_EQ(listed(), (Strings{"String 1000-100F@1000", "String 1020-102F@1020", "String 1040-104F@1040",
                                     "DISKS@2000", "DISKS@2000"}));
        // One device: the start alone.
        erase(sheet, SWSTR_IDC_LABEL);
        // The label field keeps its text after an Add, so it has to be emptied before labels are
        // made from the range again.
        add(sheet, "3000");
        EXPECT_EQ(labels(sheet).back(), "String 3000  ");
    });
}

TEST_F(SubsystemStringsTest, AnAddThatWouldPassFFFFOrIsRefusedStopsWithItsMessage)
{
    // One row holds the inputs of an Add, the box it should raise, the strings that should remain,
    // and what the start and repeat fields show afterwards.
    struct Case {
        const char* name;
        const char* type;
        const char* start;
        const char* devices;
        const char* offset;
        const char* repeat;
        const char* box; // null: none
        Strings added;
        const char* startAfter;
        const char* repeatAfter;
    };
    // Strings made before the limit is met are kept. FFF0 with offset 10 has its next start at
    // 10000, so one string stays. From FFD0 in steps of 20, the second string ends exactly at FFFF
    // and is still allowed, while a third would start at 10010. In both cases the start field then
    // shows 0000. FFF8 with 16 devices would end at 10007, so nothing is added and the start
    // stays. A repeat of 0 adds nothing without a box, and 257 is left in its field to be
    // corrected.
    const Case cases[] = {
        {"the third start past FFFF", "3390", "FFF0", "1", "10", "3", kExceeds, {"String FFF0@FFF0"}, "0000", "1"},
        {"the last device past FFFF", "3390", "FFF8", "16", "0", "1", kExceeds, {}, "FFF8", "1"},
        {"the second string's devices past FFFF", "3390", "FFD0", "16", "20", "3", kExceeds,
         Strings{"String FFD0-FFDF@FFD0", "String FFF0-FFFF@FFF0"}, "0000", "1"},
        {"0 times", "3390", "1000", "1", "0", "0", nullptr, {}, "1000", "1"},
        {"257 times",
         "3390",
         "1000",
         "1",
         "0",
         "257",
         "Maximum number of String addition is 256; please change value accordingly.",
         {},
         "1000",
         "257"},
        {"BCTC", "BCTC", "1000", "1", "0", "1", kNoCtc, {}, "1000", "1"},
        {"6535-3", "6535-3", "1000", "1", "0", "1", kNoCtc, {}, "1000", "1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A wizard of its own for each case, since an Add changes the start, the repeat count and
        // the list that the next one would begin with.
        run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
            toStrings(sheet);
            sheet.setText(SWSTR_IDC_TYPE, k.type);
            if (k.box != nullptr)
                user.answerBox(IDOK, box(k.box));
            add(sheet, k.start, k.devices, k.offset, k.repeat);
            // The context and the list box are both checked, so a stopped Add cannot leave a row
            // without a string or a string without a row.
            EXPECT_EQ(listed(), k.added);
            EXPECT_EQ(sheet.items(SWSTR_IDC_LIST).size(), k.added.size());
            EXPECT_EQ(sheet.text(SWSTR_IDC_START), k.startAfter);
            EXPECT_EQ(sheet.text(SWSTR_IDC_REPEAT), k.repeatAfter);
        });
    }
}

TEST_F(SubsystemStringsTest, RowsStayInStartOrderAndRemoveTakesTheSelectedOnes)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toStrings(sheet);
        add(sheet, "1000");
        add(sheet, "3000");
        add(sheet, "2000");
        sheet.setText(SWSTR_IDC_LABEL, "SAME");
        // Starts at 1000 like the first string, to show on which side of an equal start a new row
        // goes: in front of it.
        add(sheet, "1000");
        erase(sheet, SWSTR_IDC_LABEL);
        add(sheet, "4000");
        EXPECT_EQ(listed(), (Strings{"SAME@1000", "String 1000@1000", "String 2000@2000", "String 3000@3000",
                                     "String 4000@4000"}))
            << "between two, and before an equal start";
        // With two rows selected Remove is possible, but Update is not, and the fields for the
        // selected string stay empty because they can show only one.
        selectRows(sheet, SWSTR_IDC_LIST, {0, 2});
        EXPECT_TRUE(sheet.enabled(SWSTR_IDC_REMOVE));
        EXPECT_FALSE(sheet.enabled(SWSTR_IDC_UPDATE));
        EXPECT_EQ(sheet.text(SWSTR_IDC_SEL_LABEL), "");
        // A double click clears the whole selection instead of adding a row to it.
        sheet.doubleClick(SWSTR_IDC_LIST, 1);
        EXPECT_EQ(SendMessage(sheet.item(SWSTR_IDC_LIST), LB_GETSELCOUNT, 0, 0), 0);
        // These are SAME, 2000 and 4000, which leaves 1000 and 3000.
        selectRows(sheet, SWSTR_IDC_LIST, {0, 2, 4});
        sheet.click(SWSTR_IDC_REMOVE);
        EXPECT_EQ(listed(), (Strings{"String 1000@1000", "String 3000@3000"}));
        EXPECT_EQ(labels(sheet), (Strings{"String 1000  ", "String 3000  "}));
        EXPECT_FALSE(sheet.enabled(SWSTR_IDC_REMOVE));
        EXPECT_EQ(context().removedStrings.size(), 3u);
        EXPECT_EQ(context().removedStrings.front().getState(), ObjectState::Deleted);
        // Taking the highest row first keeps the lower indexes valid: with row 0 gone first, rows
        // 2 and 4 would have moved to 1 and 3. So 4000 is the first in the list of removed
        // strings.
        EXPECT_EQ(context().removedStrings.front().getLabel(), "String 4000") << "from the bottom up";
        // The rows' starts follow: a new one still finds its place.
        add(sheet, "2000");
        // 2000 goes between the two that are left. Starts still remembered for the removed rows
        // would have put it elsewhere.
        EXPECT_EQ(listed(), (Strings{"String 1000@1000", "String 2000@2000", "String 3000@3000"}));
    });
}

TEST_F(SubsystemStringsTest, UpdateChangesTheSelectedStringAndNextHandsTheStringsOn)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toStrings(sheet);
        add(sheet, "1000", "8");
        add(sheet, "2000", "8");
        sheet.select(SWSTR_IDC_LIST, 1);
        EXPECT_TRUE(sheet.enabled(SWSTR_IDC_UPDATE));
        // The field shows the plain label, without the two blanks that the row adds.
        EXPECT_EQ(sheet.text(SWSTR_IDC_SEL_LABEL), "String 2000-2007");
        EXPECT_EQ(sheet.text(SWSTR_IDC_SEL_TYPE), "3390");
        EXPECT_EQ(sheet.text(SWSTR_IDC_SEL_DEVICES), "8");
        EXPECT_EQ(sheet.text(SWSTR_IDC_SEL_START), "2000");
        sheet.setText(SWSTR_IDC_SEL_DEVICES, "4");
        // An empty label asks for one made from the range, so four devices from 2000 give "String
        // 2000-2003" in place of the old 2000-2007.
        erase(sheet, SWSTR_IDC_SEL_LABEL);
        sheet.setText(SWSTR_IDC_SEL_DESCRIPTION, "four");
        sheet.click(SWSTR_IDC_UPDATE);
        EXPECT_EQ(sheet.items(SWSTR_IDC_LIST)[1], "String 2000-2003  \t3390\t2000\t4\tfour\t")
            << "label from the range";
        // An updated string that was added in this run stays New and does not become a changed
        // one.
        EXPECT_EQ(context().strings[1].getState(), ObjectState::New);
        EXPECT_FALSE(sheet.enabled(SWSTR_IDC_UPDATE));
        // After an Update the selection is gone and its fields are empty, so a row has to be
        // selected again for the next one.
        EXPECT_EQ(sheet.text(SWSTR_IDC_SEL_DEVICES), "");
        // A refused type stops the Update.
        sheet.select(SWSTR_IDC_LIST, 0);
        user.answerBox(IDOK, box(kNoCtc));
        sheet.setText(SWSTR_IDC_SEL_TYPE, "BCTC");
        sheet.click(SWSTR_IDC_UPDATE);
        // The type is checked before anything is written, so the string keeps the one it had.
        EXPECT_EQ(context().strings[0].getDeviceType(), "3390");
        sheet.click(ID_WIZNEXT);
        user.pump();
        // The strings reach the subsystem with the Next. Asserted, because the string at index 1
        // is read straight afterwards.
        ASSERT_EQ(context().subsystem.stringCount(), 2);
        EXPECT_EQ(context().subsystem.stringAt(1).getDeviceCount(), 4);
        EXPECT_EQ(sheet.caption(), "Create I/O Subsystem (5) - Connect Device Interfaces and String Interfaces");
    });
}

TEST_F(SubsystemStringsTest, ResetAskedNoKeepsTheStringsAndYesEmptiesThePage)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toStrings(sheet);
        // An offset of 1 gives 2000, 2001 and 2002.
        add(sheet, "2000", "1", "1", "3");
        user.answerBox(IDNO, box(kResetQuestion));
        sheet.click(SWSTR_IDC_RESET);
        EXPECT_EQ(context().strings.size(), 3u);
        EXPECT_EQ(sheet.items(SWSTR_IDC_LIST).size(), 3u);
        user.answerBox(IDYES, box(kResetQuestion));
        sheet.click(SWSTR_IDC_RESET);
        EXPECT_TRUE(context().strings.empty());
        EXPECT_TRUE(sheet.items(SWSTR_IDC_LIST).empty());
        // Back to the start of a fresh page, although the Add had moved it on.
        EXPECT_EQ(sheet.text(SWSTR_IDC_START), "1000");
    });
}

TEST_F(SubsystemStringsTest, ACopyListsTheControllersStringsWithEveryControlDisabled)
{
    run(SubsystemWizardMode::Copy, controller("DASD01"), [&](kwbtest::Dialog& sheet) {
        sheet.setText(SWATTR_IDC_DEVICE_START, "5000");
        // Changing the device start raises a box on the way to the strings page, so its answer has
        // to wait in the queue before the first Next.
        user.answerBox(IDOK, {std::nullopt, std::string("Verification"), std::nullopt});
        // Three Nexts lead from page 1 to the strings page, the fourth.
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(sheet.caption(), "Copy I/O Subsystem (4) - Strings");
        EXPECT_EQ(labels(sheet), (Strings{"DASD01-0  ", "DASD01-1  "}));
        EXPECT_EQ(sheet.text(SWSTR_IDC_REPEAT), "2");
        for (int id : {SWSTR_IDC_FILTER, SWSTR_IDC_TYPE, SWSTR_IDC_START, SWSTR_IDC_ADD, SWSTR_IDC_REMOVE,
                       SWSTR_IDC_RESET, SWSTR_IDC_UPDATE, SWSTR_IDC_REPEAT})
            EXPECT_FALSE(sheet.enabled(id)) << id;
        // The filter is not just disabled but left without entries, whereas a Create fills it with
        // twelve.
        EXPECT_TRUE(sheet.items(SWSTR_IDC_FILTER).empty());
        EXPECT_TRUE(nextEnabled(sheet));
        // The source's numbers are shifted as a whole to begin at 5000; the first digit is enough
        // to show it.
        EXPECT_EQ(context().strings.front().getStartingNumber().substr(0, 1), "5") << "moved by the offset";
    });
}

TEST_F(SubsystemStringsTest, AnEditMarksItsNewStringsAndRemovesLoadedOnesFromTheModel)
{
    run(SubsystemWizardMode::Edit, controller("DASD07"), [&](kwbtest::Dialog& sheet) {
        editToStrings(sheet);
        EXPECT_EQ(sheet.caption(), "Edit I/O Subsystem (4) - Strings");
        ASSERT_EQ(labels(sheet), (Strings{"DASD07-0  ", "DASD07-1  "}));
        const std::string row = sheet.items(SWSTR_IDC_LIST).front();
        // Cutting at the first tab drops the label and its marker, which leaves the columns to
        // compare.
        EXPECT_EQ(row.substr(row.find('\t')), "\t3390\t2000\t24") << "type, first device, devices";
        EXPECT_FALSE(sheet.enabled(SWSTR_IDC_ADD)) << "until a type is typed";
        sheet.setText(SWSTR_IDC_TYPE, "3390");
        add(sheet, "7000", "4");
        // The "+" marks a string added in this Edit, while the loaded rows above have none.
        EXPECT_EQ(labels(sheet).back(), "String 7000-7003  +");
        sheet.select(SWSTR_IDC_LIST, 0);
        EXPECT_TRUE(sheet.enabled(SWSTR_IDC_SEL_START)) << "an Edit may move a string";
        sheet.click(SWSTR_IDC_REMOVE);
        ASSERT_EQ(context().removedStrings.size(), 1u);
        EXPECT_EQ(context().removedStrings.front().getLabel(), "DASD07-0");
        IOSegment& segment = context().subsystem.controllerAt(0).segmentAt(0);
        // Guards the read of string 0 in the next check. A removed string that had been loaded
        // stays in the segment and is marked Deleted, so the count must not drop to 0.
        ASSERT_GT(segment.getStringCount(), 0);
        EXPECT_EQ(segment.stringAt(0).getState(), ObjectState::Deleted);
        // The string is listed under its control unit as well as under the segment, and both
        // entries have to be marked. The index is checked first, because it is used to look up the
        // unit.
        const int32_t unit = context().removedStrings.front().getControlUnitIndex();
        ASSERT_GE(unit, 0);
        EXPECT_EQ(segment.controlUnitAt(unit).stringAt(0).getState(), ObjectState::Deleted);
        // Reset: the loaded strings back, the new one gone.
        user.answerBox(IDYES, box(kResetQuestion));
        sheet.click(SWSTR_IDC_RESET);
        EXPECT_EQ(labels(sheet), (Strings{"DASD07-0  ", "DASD07-1  "}));
        // Reset takes back the Deleted mark in the loaded subsystem too, not just the rows on the
        // page.
        EXPECT_EQ(segment.stringAt(0).getState(), ObjectState::Unchanged);
        EXPECT_TRUE(context().removedStrings.empty());
        // The type field is empty again after the Reset, and Add waits for a type as it did at
        // first.
        EXPECT_FALSE(sheet.enabled(SWSTR_IDC_ADD));
    });
}

} // namespace
} // namespace maintest
