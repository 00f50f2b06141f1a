// The I/O subsystem wizard's runs and its attributes page on the bundled
// sample: the page set of each run, the standalone refusals, the type and
// controller descriptions, the number fields and what Next builds.
#include "main/iosub/subsystemwizard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "di/hosdev.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/relsets.h"
#include "graf/graf.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/iosub/subsystempages.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "subsysfixture.h"

namespace maintest {
namespace {

// Drives the wizard in its Create, Copy and Edit modes through the fixture's run(), which opens
// the sheet, hands it to a lambda that plays the user and cancels it afterwards. The lambda works
// while the sheet is open, so context() and page() reach the live wizard and see the state right
// after a click. Answers to message boxes are queued with user.answerBox before the action that
// raises the box. Controllers and types come from the sample or are made by the test; a second
// fixture checks the refusals without a host.
constexpr char kStandalone[] = "QAV0212E Operation not allowed in Standalone Mode.";

class SubsystemWizardTest : public SubsystemWizardFixture {
protected:
    // Next through every page of the run, the caption of each page
    // collected; the Verification box of a renumbering answered.
    Strings captionsThrough(kwbtest::Dialog& sheet, int pages)
    {
        Strings captions;
        // Clicks Next one time fewer than there are pages. With 7 pages the clicks happen at k = 0
        // to 5, and k = 6 merely reads the caption, so the sheet is left on the Finish page.
        for (int k = 0; k < pages; ++k) {
            // Posted messages are handled first, so that the caption read belongs to the page just
            // entered.
            user.pump();
            captions.push_back(sheet.caption());
            if (k + 1 < pages) {
                // Leaving the attributes page raises the Verification box when the control units
                // get new numbers, so the answer is queued just for a non-zero offset.
                if (k == 0 && context().cuNumberOffset != 0)
                    user.answerBox(IDOK, {std::nullopt, std::string("Verification"), std::nullopt});
                // The last working page announces the validation, which the
                // Finish page reports.
                if (k + 2 == pages) {
                    // With 7 pages this is k = 5. Both answers must be waiting before the click,
                    // in the order of the boxes: the one captioned Verification, then one whose
                    // text is not checked.
                    user.answerBox(IDOK, {std::nullopt, std::string("Verification"), std::nullopt});
                    user.answerBox(IDOK);
                }
                sheet.click(ID_WIZNEXT);
            }
        }
        return captions;
    }
    // Gives a number the form of the number fields: 256 becomes "0100". Digits past the seventh
    // would be cut by snprintf, not written beyond the buffer.
    static std::string hex4(uint32_t value)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%.4X", value);
        return text;
    }
};

class SubsystemWizardStandaloneTest : public SubsystemWizardFixture {
protected:
    // The configuration goes through the constructor because the base fixture's SetUp, which opens
    // the sample, runs after it.
    SubsystemWizardStandaloneTest() : SubsystemWizardFixture(DialogConfig::standalone) {}
};

TEST_F(SubsystemWizardTest, EachRunHasItsPagesTitlesAndHelpContexts)
{
    // One row for each run: its captions in page order, the help topic of its first page, and
    // whether its first two pages are of the Edit classes.
    struct Case {
        SubsystemWizardMode mode;
        int pages;
        Strings titles;
        const char* firstHelp;
        bool editPages;
    };
    // Create is left to the next test, since its overview page shifts the others by one and makes
    // eight pages.
    const Case cases[] = {
        {SubsystemWizardMode::Copy,
         7,
         {"Copy I/O Subsystem (1) - Select Controller and Set Controller Attributes",
          "Copy I/O Subsystem (2) - Control Units", "Copy I/O Subsystem (3) - Connections Control Units <-> Segments",
          "Copy I/O Subsystem (4) - Strings",
          "Copy I/O Subsystem (5) - Connections:  Device Interfaces <-> String Interfaces",
          "Copy I/O Subsystem (6) - Connections:  Control Units <-> Strings", "Copy I/O Subsystem (7) - Finish"},
         "5941",
         false},
        {SubsystemWizardMode::Edit,
         7,
         {"Edit I/O Subsystem (1) - Set Controller Attributes", "Edit I/O Subsystem (2) - Control Units",
          "Edit I/O Subsystem (3) - Connect Control Units to Segments", "Edit I/O Subsystem (4) - Strings",
          "Edit I/O Subsystem (5) - Connect Device Interfaces and String Interfaces",
          "Edit I/O Subsystem (6) - Connect Control Units and Strings", "Edit I/O Subsystem (7) - Finish"},
         "6031",
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.titles.front());
        run(k.mode, controller("DASD01"), [&](kwbtest::Dialog& sheet) {
            EXPECT_EQ(wizard_->getPageCount(), k.pages);
            EXPECT_FALSE(sheet.enabled(ID_WIZBACK)) << "the attributes page is the first";
            // Help is asked for before captionsThrough moves on, because the topic expected is
            // that of the first page.
            sheet.click(IDC_SHEET_HELP);
            EXPECT_EQ(helpTopics().back(), k.firstHelp);
            // page() returns null when the page is of another class, so the comparison works both
            // ways: Edit must have these classes at 0 and 1, and Copy must not.
            EXPECT_EQ(page<SubsystemEdtWizPage2>(0) != nullptr, k.editPages);
            EXPECT_EQ(page<SubsystemEdtWizPage3>(1) != nullptr, k.editPages);
            EXPECT_EQ(captionsThrough(sheet, k.pages), k.titles);
        });
    }
}

TEST_F(SubsystemWizardTest, TheCreateRunOpensOnItsOverviewAndOffersBackOnTheAttributesPage)
{
    // A Create run starts from no controller, hence the null.
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        EXPECT_EQ(wizard_->getPageCount(), 8);
        EXPECT_EQ(sheet.caption(), "Create I/O Subsystem - Overview");
        // Index 1 is the attributes page here, as the overview takes index 0; Create does not use
        // the Edit class for it.
        EXPECT_EQ(page<SubsystemEdtWizPage2>(1), nullptr);
        sheet.click(IDC_SHEET_HELP);
        EXPECT_EQ(helpTopics().back(), "5940");
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.caption(), "Create I/O Subsystem (1) - Set Controller Attributes and I/O Subsystem Type");
        EXPECT_TRUE(nextEnabled(sheet) == false) << "no type chosen";
        EXPECT_TRUE(sheet.enabled(ID_WIZBACK));
        EXPECT_EQ(sheet.text(SWATTR_IDC_CHOSEN), "(none)");
        EXPECT_TRUE(sheet.checked(SWATTR_IDC_FROM_FILE));
        // With the description file as the source there are no existing control units to renumber,
        // so the start number is hidden and the label prefix is shown in its place.
        EXPECT_FALSE(sheet.visible(SWATTR_IDC_CU_START));
        EXPECT_TRUE(sheet.visible(SWATTR_IDC_PREFIX));
        const Strings types = sheet.items(SWATTR_IDC_LIST);
        // The size is compared with the context's own count, so the sample may gain types without
        // breaking the test; the two names prove that real entries are listed.
        EXPECT_EQ(types.size(), static_cast<size_t>(context().subsystem.subsystemTypes()));
        for (const char* name : {"Storage Controller 3990", "Tape Controller 3590"})
            EXPECT_NE(std::find(types.begin(), types.end(), name), types.end()) << name;
    });
}

TEST_F(SubsystemWizardTest, ATypeOffersItsControllerCountsAndDescribesItselfWithItsDisplayClass)
{
    // most and preset go into the type's lCtrlCount and lDefaultCtrls; counts and description are
    // what the page has to make of them.
    struct Case {
        const char* name;
        uint16_t code;
        int32_t most, preset;
        Strings counts;
        const char* description;
    };
    // "Three" allows 3 controllers with 2 preset, so 1 to 3 are offered and 2 is selected.
    // "Unknown" has 0 for both and still offers 1, and its code 512 is described as "All".
    const Case cases[] = {
        {"Three", 1, 3, 2, {"1", "2", "3"}, "Three (Controllers: 1; Device Type=6639; Display Class=DASD)"},
        {"Unknown", 512, 0, 0, {"1"}, "Unknown (Controllers: 1; Device Type=6639; Display Class=All)"},
    };
    // Both types are saved before the first run, so that each run finds its own in the list.
    for (const Case& k : cases)
        type(k.name, "6639", k.code, k.most, k.preset);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
            chooseType(sheet, k.name);
            EXPECT_EQ(sheet.text(SWATTR_IDC_CHOSEN), k.description);
            EXPECT_EQ(sheet.items(SWATTR_IDC_COUNT), k.counts);
            // A preset of 0 falls back to the first count: 2 expects "2", 0 expects "1".
            EXPECT_EQ(selected(sheet, SWATTR_IDC_COUNT), k.preset > 0 ? std::to_string(k.preset) : "1");
            EXPECT_EQ(sheet.text(SWATTR_IDC_MESSAGE), "(6639)");
            EXPECT_TRUE(nextEnabled(sheet));
        });
    }
}

TEST_F(SubsystemWizardTest, AControllersDisplayClassIsFoundByItsCode)
{
    tagCONTROLLER* dasd01 = controller("DASD01");
    // The loop changes the sample's own record, so the class is kept here and put back after the
    // last run.
    const uint16_t kept = dasd01->wClass;
    // Code 300 belongs to no display class and must give a readable text instead of a failed
    // lookup.
    const std::pair<uint16_t, const char*> cases[] = {{1, "DASD"}, {128, "All"}, {300, "(undefined)"}};
    for (const auto& [code, name] : cases) {
        SCOPED_TRACE(name);
        dasd01->wClass = code;
        run(SubsystemWizardMode::Copy, dasd01, [&](kwbtest::Dialog& sheet) {
            const std::string text = sheet.text(SWATTR_IDC_CHOSEN);
            // The class name is the last item of the description, so what follows the last '=' is
            // the name and the closing bracket, "DASD)" for code 1.
            EXPECT_EQ(text.substr(text.rfind('=') + 1), std::string(name) + ")");
            EXPECT_EQ(text.substr(0, text.find(' ')), "DASD01");
            EXPECT_EQ(selected(sheet, SWATTR_IDC_LIST), "DASD01");
        });
    }
    dasd01->wClass = kept;
}

TEST_F(SubsystemWizardTest, TheNumberFieldsRefuseWhatNoControlUnitCanTakeAndSetTheOffsets)
{
    tagCONTROLLER* dasd01 = controller("DASD01");
    run(SubsystemWizardMode::Copy, dasd01, [&](kwbtest::Dialog& sheet) {
        SubsystemWizardContext& c = context();
        // The lowest number is worked out on a copy, so the call cannot disturb the context under
        // test.
        const int32_t lowestDevice = SubsystemWizardContext{c}.computeLowestDeviceNumber();
        // The field takes an absolute number while the context keeps the distance from the lowest
        // one. Were the lowest 0200, typing 0300 would give the offset 0x100.
        sheet.setText(SWATTR_IDC_DEVICE_START, hex4(static_cast<uint32_t>(lowestDevice) + 0x100));
        EXPECT_EQ(c.deviceNumberOffset, 0x100);
        sheet.setText(SWATTR_IDC_CU_START, "1000");
        // Kept to show that blanking the field leaves the last offset in force instead of setting
        // it to zero.
        const int32_t offset = c.cuNumberOffset;
        sheet.setText(SWATTR_IDC_CU_START, " ");
        EXPECT_EQ(sheet.text(SWATTR_IDC_CU_START), "") << "a blank empties the field";
        EXPECT_EQ(c.cuNumberOffset, offset);
        EXPECT_TRUE(nextEnabled(sheet));
        // The number is checked as it is typed, so the answer has to be queued before setText and
        // not before Next.
        user.answerBox(IDOK, {"Specified control unit number already used (FFFF).\r\n\r\n", std::nullopt, MB_OK});
        sheet.setText(SWATTR_IDC_CU_START, "FFFF");
        EXPECT_FALSE(nextEnabled(sheet));
        // A valid number lifts the refusal again; the SSID field below goes through the same steps
        // with "G", which is no hex digit.
        sheet.setText(SWATTR_IDC_CU_START, "1000");
        EXPECT_TRUE(nextEnabled(sheet));
        user.answerBox(IDOK, box("Invalid value. Reenter."));
        sheet.setText(SWATTR_IDC_SSID, "G");
        EXPECT_FALSE(nextEnabled(sheet));
        sheet.setText(SWATTR_IDC_SSID, "0A");
        EXPECT_TRUE(nextEnabled(sheet));
        EXPECT_EQ(c.ssid, "0A");
    });
}

TEST_F(SubsystemWizardTest, ALabelPrefixWithADotIsRefusedAndKeepsNextDisabled)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        chooseType(sheet, "Storage Controller 3990");
        // Switches to a prefix of the user's own; the text typed below is the one getLabelPrefix
        // returns after Next.
        sheet.click(SWATTR_IDC_PREFIX_SPECIFY);
        user.answerBox(IDOK, box("controller label must not contain \".\""));
        sheet.setText(SWATTR_IDC_PREFIX, "DASD.");
        EXPECT_FALSE(nextEnabled(sheet));
        // EM_GETSEL writes the ends of the selection through both pointers. "DASD." has 5
        // characters, so a difference of 5 means that the next keystroke replaces the whole text.
        DWORD from = 0, to = 0;
        SendMessage(sheet.item(SWATTR_IDC_PREFIX), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                    reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(to - from, 5u) << "the text is selected";
        sheet.setText(SWATTR_IDC_PREFIX, "DASD1");
        EXPECT_TRUE(nextEnabled(sheet));
        // Next is what builds the subsystem from the fields, so its label, count and class are
        // looked at after the click.
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(context().subsystem.getLabelPrefix(), "DASD1");
        EXPECT_EQ(context().subsystem.controllerCount(), 1);
        EXPECT_EQ(context().subsystem.getDisplayClassName(), "DASD");
    });
}

TEST_F(SubsystemWizardTest, NextOfACopyVerifiesTheNewNumbersAndListsEachStringOnceAscending)
{
    run(SubsystemWizardMode::Copy, controller("DASD01"), [&](kwbtest::Dialog& sheet) {
        sheet.setText(SWATTR_IDC_CU_START, "2000");
        user.answerBox(IDOK, {"Verification of new Control Unit numbers will take  some time... Press OK to start "
                              "the validation.",
                              std::string("Verification"), MB_OK});
        sheet.click(ID_WIZNEXT);
        const SubsystemWizardContext& c = context();
        EXPECT_EQ(c.subsystem.getState(), ObjectState::New);
        // The strings are collected again straight from the records, which gives a count that does
        // not depend on the wizard.
        OclTemplate<tagHOS> physical(8);
        controller_hosSet(controller("DASD01"), physical.getOclRef());
        ASSERT_EQ(c.strings.size(), static_cast<size_t>(physical.size()));
        // Neighbours are compared with a strict less-than, so a string listed twice fails as well
        // as one out of order.
        for (size_t i = 1; i < c.strings.size(); ++i) {
            EXPECT_LT(c.strings[i - 1].startingNumberValue(), c.strings[i].startingNumberValue());
            EXPECT_NE(c.strings[i - 1].getPhysicalString(), c.strings[i].getPhysicalString());
        }
    });
}

TEST_F(SubsystemWizardTest, AnEditKeepsTheSubsystemChangedAndAControllerAgainstTheRulesGetsNoRow)
{
    run(SubsystemWizardMode::Edit, controller("DASD01"), [&](kwbtest::Dialog& sheet) {
        // An Edit is tied to its controller: no other source is offered, and the list holds that
        // one row.
        EXPECT_FALSE(sheet.visible(SWATTR_IDC_FROM_FILE));
        EXPECT_EQ(sheet.items(SWATTR_IDC_LIST), Strings{"DASD01"});
        EXPECT_EQ(sheet.text(SWATTR_IDC_SERIAL), controller("DASD01")->szSerial);
        EXPECT_EQ(sheet.text(SWATTR_IDC_CU_START), hex4(static_cast<uint32_t>(context().lowestCuNumber)));
        EXPECT_TRUE(nextEnabled(sheet));
        sheet.click(ID_WIZNEXT);
        // The edited subsystem is Changed, where the one made by a Copy is New.
        EXPECT_EQ(context().subsystem.getState(), ObjectState::Changed);
        EXPECT_EQ(context().subsystem.controllerCount(), 1);
    });
    // Makes a controller with one segment and no control unit, which breaks the topology rule
    // checked below.
    uow_startNull(__FILE_NAME__, __LINE__);
    tagCONTROLLER* bare = controller_saveNew();
    std::strcpy(bare->szName, "BARE");
    segment_joinToController(segment_saveNew(), bare);
    uow_end("");
    // Queued ahead of run() because the box comes up before the lambda gets control. The list then
    // stays empty, and with nothing to choose Next stays disabled.
    user.answerBox(IDOK, box(TOPOLOGY_NO_CONTROL_UNIT));
    run(SubsystemWizardMode::Edit, bare, [&](kwbtest::Dialog& sheet) {
        EXPECT_TRUE(sheet.items(SWATTR_IDC_LIST).empty());
        EXPECT_FALSE(nextEnabled(sheet));
    });
}

TEST_F(SubsystemWizardTest, TheCommandsRunTheWizardTheCreateOneWithTheCreationFlagSet)
{
    // Neither value of the flag, so a dialog that never opened would leave -1 and fail the check.
    int32_t flagInRun = -1;
    // The command makes its own wizard, so the dialog is answered directly; run() and context()
    // would refer to the fixture's wizard.
    user.answerDialog(SUBSYSWIZ_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        flagInRun = getSubCrtWiz();
        sheet.cancel();
    });
    int32_t validate = 0;
    int32_t mayValidate = 1;
    command_doMenuItem(IDM_CREATE_IO_SUBSYSTEM, &validate, &mayValidate);
    EXPECT_EQ(flagInRun, 1);
    // The flag must be cleared after a cancelled run too, or later code would take itself to be
    // inside a creation.
    EXPECT_EQ(getSubCrtWiz(), 0);
}

TEST_F(SubsystemWizardStandaloneTest, CopyAndEditAreRefusedAndACreateCannotGoOnFromAType)
{
    // Both entry points are called directly: the refusal is a box and a return of 0, with no sheet
    // to act on.
    for (auto runOf : {SubsystemWizard_runCopy, SubsystemWizard_runEdit}) {
        user.answerBox(IDOK, box(kStandalone));
        EXPECT_EQ(runOf(window(), controller("DASD01")), 0);
    }
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        EXPECT_EQ(sheet.caption(), "Create I/O Subsystem - Overview");
        // In standalone mode Create does open, and the refusal comes when a type is chosen. Next
        // stays disabled, while Back still leads to the overview.
        user.answerBox(IDOK, box(kStandalone));
        chooseType(sheet, "Storage Controller 3990");
        EXPECT_FALSE(nextEnabled(sheet));
        EXPECT_TRUE(sheet.enabled(ID_WIZBACK));
    });
}

} // namespace
} // namespace maintest
