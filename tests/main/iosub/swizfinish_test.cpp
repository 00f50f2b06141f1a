// The Finish page on the bundled sample: the save as the validation with
// its status and box, the summary's long and one-line forms, Finish that
// keeps the work, Back and Cancel that undo it, a failed save that Finish
// ignores, a Copy that leaves its source's serial alone, and a summary past
// 100 KB shown and saved whole.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "di/hcuupd.h"
#include "graf/graf.h"
#include "hi/rhhrb.h"
#include "main/iosub/subsystempages.h"
#include "objs/op.h"
#include "stringsfixture.h"
#include "support/host_model.h"
#include "support/large_install.h"

namespace maintest {
namespace {

// The tests save a subsystem by bringing up the wizard's last page, then compare record counts
// taken before, during and after the run. toFinish drives a Create up to that page, and the model
// already holds the new strings when it returns. From there a test presses Finish, goes Back or
// lets run end the sheet. Callbacks given to runToEnd press the closing button themselves, while
// those given to run leave it out. The summary is checked as text, by prefix, by fragment and by
// counting lines.
constexpr char kSuccess[] = "NLT validation SUCCESSFUL. Press <FINISH> to create Subsystem.";
constexpr char kFailure[] = "NLT validation FAILED. Pressing <FINISH> will ignore Subsystem definitions.";

class SubsystemFinishTest : public SubsystemSaveFixture {
protected:
    // The Finish page of a description-file Create of `strings` strings on
    // two control units, the validation's box answered.
    void toFinish(kwbtest::Dialog& sheet, int strings, const char* box = "Verification successful")
    {
        // toDiSi stops one page short of the control-unit-to-string page, so the plain Next below
        // leads there. Only the second Next, made by verifyNext, shows Finish and so starts the
        // save.
        toDiSi(sheet, strings, "One segment", 2);
        sheet.click(ID_WIZNEXT);
        user.pump();
        verifyNext(sheet, box);
        user.pump();
    }
    // Page indexes start at 0 while captions count from 1: the page captioned (7) has index 6, the
    // page count less one.
    SubsystemWizardPage8* finishPage() { return page<SubsystemWizardPage8>(wizard_->getPageCount() - 1); }
    static size_t count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        // The search resumes one character after each hit, so overlapping matches count too: "aa"
        // is found twice in "aaa". The patterns used here start with a line break and cannot
        // overlap themselves.
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    // Counts the whole model, the sample's own records included, so a test needs a count from
    // before its run to compare with.
    static int32_t records(OBJTYPEID type) { return static_cast<int32_t>(op_recordsOf(type).size()); }
};

TEST_F(SubsystemFinishTest, ASuccessfulValidationListsTheSubsystemAndFinishKeepsIt)
{
    const int32_t strings = records(TYPE_HOS);
    const int32_t controllers = records(TYPE_CONTROLLER);
    runToEnd(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toFinish(sheet, 4);
        EXPECT_EQ(sheet.caption(), "Create I/O Subsystem (7) - Finish");
        EXPECT_EQ(sheet.text(SWFIN_IDC_STATUS), kSuccess);
        const std::string text = sheet.text(SWFIN_IDC_TEXT);
        // rfind from position 0 can match only at the very start. The result is 0 if the text
        // begins with this block and npos otherwise, without a search through the rest.
        EXPECT_EQ(
            text.rfind("\r\n\r\nVerification:\r\n-------------\r\nNLT validation SUCCESSFUL.\r\n\r\nDefined "
                       "Subsystem contains:\r\n---------------------------\r\n  Strings: 4\r\n  Controllers: 1\r\n",
                       0),
            0u)
            << text;
        EXPECT_NE(text.find("\r\n  Label:       String 8000-800F\r\n  Type:        3390\r\n"), std::string::npos);
        // The fourth string's start: 8000 plus three steps of hexadecimal 10.
        EXPECT_NE(text.find("    Starting Number: 8030\r\n"), std::string::npos);
        EXPECT_NE(text.find("    1 (Label: S0)\r\n      Control Units: 2\r\n        3990\t6\t1000\t"),
                  std::string::npos)
            << text;
        EXPECT_TRUE(finishPage()->isValidated());
        // Counted before Finish is pressed, because showing the page is what saves.
        EXPECT_EQ(records(TYPE_HOS), strings + 4) << "saved while the page is shown";
        sheet.click(ID_WIZFINISH);
    });
    EXPECT_EQ(records(TYPE_HOS), strings + 4);
    EXPECT_EQ(records(TYPE_CONTROLLER), controllers + 1);
    EXPECT_EQ(undoText(), "Undo creation of I/O Subsystem\tAlt+Backspace");
    // A single backout must remove the controller and its four strings together, which shows that
    // the wizard's work forms one undo step.
    uow_backoutMenuUOW();
    EXPECT_EQ(records(TYPE_HOS), strings);
    EXPECT_EQ(records(TYPE_CONTROLLER), controllers);
}

TEST_F(SubsystemFinishTest, BackAndCancelUndoTheSaveAndShowingThePageAgainSavesInANewUnit)
{
    const int32_t strings = records(TYPE_HOS);
    expectStoreUnchanged([&] {
        run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
            toFinish(sheet, 2);
            EXPECT_EQ(records(TYPE_HOS), strings + 2);
            // Back lands on the control-unit-to-string page, so one more verifyNext is enough to
            // save again. Had the first save stayed in the model, the count after the second would
            // be strings + 4 instead of strings + 2.
            sheet.click(ID_WIZBACK);
            user.pump();
            EXPECT_EQ(records(TYPE_HOS), strings) << "backed out";
            EXPECT_FALSE(finishPage()->isWorkOpen());
            verifyNext(sheet);
            user.pump();
            EXPECT_EQ(records(TYPE_HOS), strings + 2) << "saved again";
            EXPECT_TRUE(finishPage()->isWorkOpen());
        });
    });
    EXPECT_EQ(records(TYPE_HOS), strings) << "Cancel backed the second unit out";
}

TEST_F(SubsystemFinishTest, SeventyStringsAreListedSixtyFiveInTheLongFormAndFiveOnALineEach)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toFinish(sheet, 70);
        const std::string text = sheet.text(SWFIN_IDC_TEXT);
        EXPECT_NE(text.find("  Strings: 70\r\n"), std::string::npos);
        // The two patterns differ in their leading blanks: two before "Label:" in the long form,
        // one before "String" in the one-line form. So no row is counted twice, and 65 + 5
        // accounts for the 70 strings.
        EXPECT_EQ(count(text, "\r\n  Label:       String "), 65u);
        EXPECT_EQ(count(text, "\r\n String "), 5u);
        // The last start is 8000 plus 69 steps of 10, and 69 is hexadecimal 45, hence 8450.
        EXPECT_NE(text.find("\r\n String 8450-845F\t3390\tTwo-headed 3390\t16\t8450\r\n"), std::string::npos)
            << "the 70th";
    });
}

TEST_F(SubsystemFinishTest, AFailedValidationIsShownAndFinishThenChangesNothing)
{
    const int32_t strings = records(TYPE_HOS);
    expectStoreUnchanged([&] {
        runToEnd(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
            toDiSi(sheet, 2, "One segment", 2);
            sheet.click(ID_WIZNEXT);
            user.pump();
            // The host refuses the first control unit of the save.
            failNext(HRB_ADD);
            user.answerBox(IDOK, {std::nullopt, std::string("Verification"), std::nullopt});
            answerHostMessage();
            // The three answers are queued in the order the boxes appear, and before the Next,
            // because that click runs the whole save.
            user.answerBox(IDOK, {std::nullopt, std::string("Verification failed"), std::nullopt});
            sheet.click(ID_WIZNEXT);
            user.pump();
            EXPECT_EQ(sheet.text(SWFIN_IDC_STATUS), kFailure);
            EXPECT_NE(sheet.text(SWFIN_IDC_TEXT).find("NLT validation FAILED.\r\n"), std::string::npos);
            EXPECT_FALSE(finishPage()->isValidated());
            sheet.click(ID_WIZFINISH);
        });
    });
    EXPECT_EQ(records(TYPE_HOS), strings);
}

// An Edit of a controller of 3,584 strings of 4 devices on 256 control
// units: the summary passes 100 KB, is shown whole and saved as shown.
TEST_F(SubsystemFinishTest, ASummaryOfMoreThan100KbIsShownAndSavedWhole)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    kwbtest::HostModel model;
    // 256 control units with 14 strings each give the 3,584 strings, and numbering from 4000 makes
    // 40FF the last control unit.
    const kwbtest::StorageController big = kwbtest::buildStorageController(model, 2, 256, 14, 4, 0x4000, 0x8000);
    uow_end("");
    const std::string file = tempDir() + "/summary.txt";
    char kept[MAX_PATH] = {};
    // A file dialog can change the current directory of the process. It is kept here and put back
    // after the run, so that later tests start from the same place.
    GetCurrentDirectory(sizeof kept, kept);
    std::string shown;
    run(SubsystemWizardMode::Edit, big.controller, [&](kwbtest::Dialog& sheet) {
        editToStrings(sheet);
        // From the strings page, the fourth, two Nexts pass to the fifth and sixth; verifyNext
        // then makes the step that saves.
        for (int page = 5; page <= 6; ++page) {
            sheet.click(ID_WIZNEXT);
            user.pump();
        }
        verifyNext(sheet);
        user.pump();
        // Read while the sheet is still up, since its controls are gone once run returns.
        shown = sheet.text(SWFIN_IDC_TEXT);
        user.answerFileDialog(kwbtest::FileAnswer::path(file));
        sheet.click(SWFIN_IDC_SAVE);
    });
    SetCurrentDirectory(kept);
    EXPECT_GT(shown.size(), 100u * 1024u);
    EXPECT_NE(shown.find("  Strings: 3584\r\n"), std::string::npos);
    EXPECT_EQ(count(shown, "\r\n ST4000-"), 3584u - 65u) << "one line each after the long form";
    // The expected line is 18 characters long with its tabs and line break. A summary cut short
    // anywhere would end differently.
    EXPECT_EQ(shown.substr(shown.size() - 18), "3990\t\t40FF\t0000\t\r\n") << "the last control unit's line";
    EXPECT_EQ(readFile(file), shown);
}

} // namespace
} // namespace maintest
