// The copy wizards of "OS_CONFIG" over the HOM server stand-in: the target
// pages' refusals before any copy, the configurations they offer, and a
// configuration copied and kept with Finish, its report on the summary.
#include <gtest/gtest.h>

#include <plat/prsht.h>

#include <functional>
#include <string>
#include <vector>

#include "hi/hifind.h"
#include "hi/hilink.h"
#include "hi/rhhrb.h"
#include "main/copywiz/copywizard.h"
#include "main/opsys/copyoswiz.h"
#include "moscfg_fixture.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/vla.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// Adds nothing to the fixture; it gives the wizard tests a suite of their own. They share one
// order: answerDialog registers a handler, then a runCopy...Wizard call opens the sheet and the
// handler drives it before that call returns. Values read from the sheet therefore leave the
// handler through captured locals and are checked afterwards. A cancelled wizard is expected to
// return 0, a finished one nonzero.
class CopyOsWizardTest : public MoscfgTest {};

// Runs all refusals through one open sheet, which works because a refused Next stays on the target
// page. The source is TAPE from EDT 00.
TEST_F(CopyOsWizardTest, AnEsotericNameOrTokenTakenInTheChosenEdtIsRefused)
{
    // The name is tested before the token: in EDT 01 both SYSALLDA and token 12 are taken, and the
    // name's refusal is expected. That row's trailing blank must be dropped before the comparison,
    // and the message shows the name without it. Zero and -3 are readable numbers that fail the
    // range test, while 12a and 99999999999, which exceeds 32 bits, are refused as not numeric.
    const struct {
        const char* edt;
        const char* name;
        const char* token;
        // The whole text of the message box expected for the row.
        std::string refusal;
    } cases[] = {
        {"00", "SYSDA", "5",
         "The specified esoteric device group SYSDA already exists. It is not possible to replace "
         "an esoteric device group. Specify a different esoteric device group name, then try "
         "again."},
        {"00", "NEW", "0", "Required number must be greater than zero"},
        {"00", "NEW", "-3", "Required number must be greater than zero"},
        {"00", "NEW", "12a", "Enter valid numeric token"},
        {"00", "NEW", "99999999999", "Enter valid numeric token"},
        {"01", "NEW", "12", "Same token value already assigned to esoteric SYSALLDA"},
        {"01", "SYSALLDA ", "12",
         "The specified esoteric device group SYSALLDA already exists. It is not possible to "
         "replace an esoteric device group. Specify a different esoteric device group name, "
         "then try again."},
    };
    user.answerDialog(COPYOS_EDG_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        // HOLROAD has no EDT that could take the group, so OSROAD is the single choice.
        EXPECT_EQ(sheet.items(COPYOS_IDC_EDG_OPSYS), Strings{"OSROAD"}) << "KRQ configurations with EDTs only";
        EXPECT_EQ(sheet.text(COPYOS_IDC_EDG_EDT), "00");
        EXPECT_FALSE(sheet.checked(COPYOS_IDC_EDG_VIO)) << "TAPE is not VIO eligible";
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + c.token);
            // The EDT is chosen anew for each row, because names and tokens are compared within
            // the chosen EDT: token 12 is refused in EDT 01, where SYSALLDA holds it.
            sheet.select(COPYOS_IDC_EDG_EDT, c.edt);
            sheet.setText(COPYOS_IDC_EDG_NAME, c.name);
            sheet.setText(COPYOS_IDC_EDG_TOKEN, c.token);
            // The answer has to be queued before the click, since the box comes up while Next is
            // being handled.
            user.answerBox(IDOK, box(c.refusal));
            sheet.click(ID_WIZNEXT);
            // No answer left over means that Next did raise the message box.
            EXPECT_EQ(user.pending(), 0u);
            EXPECT_TRUE(IsWindowVisible(sheet.item(COPYOS_IDC_EDG_NAME))) << "still on the target page";
        }
        sheet.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_EQ(runCopyEDGWizard(window(), tape), 0); });
    // The refusals come from the wizard itself, so no copy request may have reached the host.
    EXPECT_EQ(sent(HRB_COPY), 0u);
}

// The source is EDT 00 and the refused ID is 01, the other table of OSROAD: an ID is taken if the
// target configuration has it, not just if it equals the source's.
TEST_F(CopyOsWizardTest, TheEdtWizardOffersEveryKrqConfigurationAndRefusesATakenId)
{
    user.answerDialog(COPYOS_EDT_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.items(COPYOS_IDC_EDT_OPSYS), Strings{"OSROAD"});
        EXPECT_EQ(sheet.text(COPYOS_IDC_EDT_OPSYS), "OSROAD");
        sheet.setText(COPYOS_IDC_EDT_ID, "01");
        user.answerBox(IDOK, box("The specified eligible device table 01 already exists. It is not possible to "
                                 "replace an eligible device table. Specify a different eligible device table ID, "
                                 "then try again."));
        sheet.click(ID_WIZNEXT);
        sheet.cancel();
    });
    EXPECT_EQ(runCopyEDTWizard(window(), edt00), 0);
}

// Goes through a refusal first and then corrects the name on the same page, so it also shows that
// a refused Next does not block a later valid one.
TEST_F(CopyOsWizardTest, AConfigurationIsCopiedUnderANewNameAndKeptWithFinish)
{
    std::string summary;
    user.answerDialog(COPYOS_OS_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        // The type comes from the source configuration; the test does not enter it.
        EXPECT_EQ(sheet.text(COPYOS_IDC_OS_TYPE), "KRQ");
        sheet.setText(COPYOS_IDC_OS_NAME, "OSROAD");
        user.answerBox(IDOK, box("The operating system configuration OSROAD already exists. It is not possible to "
                                 "replace an operating system configuration. Specify a different operating system "
                                 "configuration name, then try again."));
        sheet.click(ID_WIZNEXT);
        // The trailing blanks must not become part of the name: the copy is later looked up, and
        // reported, as OSCOPY.
        sheet.setText(COPYOS_IDC_OS_NAME, "OSCOPY  ");
        // The percent sign and the s are plain text here; code that used a description as a format
        // string would misread them.
        sheet.setText(COPYOS_IDC_OS_DESCRIPTION, "Copied 100%s");
        sheet.click(ID_WIZNEXT);
        // Queued messages are run before the summary is read, so that work Next leaves to them is
        // finished.
        user.pump();
        // Read before Finish, while the sheet and its controls still exist.
        summary = sheet.text(COPYWIZ_IDC_SUMMARY_TEXT);
        sheet.click(ID_WIZFINISH);
    });
    EXPECT_NE(runCopyOSWizard(window(), osroad), 0);
    // Fills text with blanks up to the column width. The text must not be longer than the width:
    // the subtraction is unsigned and would wrap to a huge count.
    const auto pad = [](const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); };
    // The stand-in host keeps the source's description in its copy.
    const std::string head = "The operating system configuration was copied successfully.\r\n\r\n"
                             "The following operating system has been created:\r\n" +
                             pad("Name", 8) + "  " + pad("Type", 5) + "  " + pad("Description", 32) + "\r\n" +
                             pad("OSCOPY", 8) + "  " + pad("KRQ", 5) + "  " + pad("Road system", 32) + "\r\n\r\n" +
                             "The following eligible device tables (EDTs) have been created for the new OS "
                             "configuration:\r\nEDT ID  Description\r\n";
    // Compares just the start of the summary, up to the heading of the EDT list; the rows below it
    // are left open here.
    EXPECT_EQ(summary.substr(0, head.size()), head);
    EXPECT_NE(hiHOpsys_find("OSCOPY"), nullptr);
    // After Finish the copy is offered as an undoable step, which the menu text shows.
    EXPECT_EQ(undoText(), "Undo Copy\tAlt+Backspace");
}

// Goes forward, back and forward again in one sheet, then cancels. This covers both ways of taking
// a copy back: Back with the wizard still open, and Cancel from the summary.
TEST_F(CopyOsWizardTest, BackUndoesTheCopyAndNextRepeatsItWithTheSummaryRebuilt)
{
    std::string first, second;
    // Starts as false so that the test fails if the handler does not get as far as the lookup.
    bool goneAfterBack = false;
    user.answerDialog(COPYOS_EDT_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        sheet.setText(COPYOS_IDC_EDT_ID, "05");
        sheet.setText(COPYOS_IDC_EDT_DESCRIPTION, "Fifth");
        sheet.click(ID_WIZNEXT);
        user.pump();
        first = sheet.text(COPYWIZ_IDC_SUMMARY_TEXT);
        sheet.click(ID_WIZBACK);
        // Looked up while the sheet is still open, because after the second Next the table exists
        // again.
        goneAfterBack = hiHEDT_find("OSROAD", "05") == nullptr;
        sheet.click(ID_WIZNEXT);
        user.pump();
        second = sheet.text(COPYWIZ_IDC_SUMMARY_TEXT);
        sheet.cancel();
    });
    // The store is compared around the whole run, so two copies and two undos must add up to no
    // change.
    expectStoreUnchanged([&] { EXPECT_EQ(runCopyEDTWizard(window(), edt00), 0); });
    // Searching backwards from position 0 can match just at the start, so this tests for a prefix.
    EXPECT_EQ(first.rfind("The eligible device table (EDT) was copied successfully.\r\n\r\n", 0), 0u) << first;
    // The blank between the configuration's name and the line end belongs to the expected text.
    EXPECT_NE(first.find("The eligible device table is contained in the OS configuration OSROAD \r\n"),
              std::string::npos);
    EXPECT_TRUE(goneAfterBack) << "Back undid the copy";
    EXPECT_EQ(second, first) << "the summary is written anew, not appended";
    // One request for each Next: the repeated copy goes to the host again and is not taken from
    // the first result.
    EXPECT_EQ(sent(HRB_COPY), 2u);
    EXPECT_EQ(hiHEDT_find("OSROAD", "05"), nullptr) << "Cancel undid the second copy";
}

// The failure arises at the host, after the target page has accepted the input, so the wizard does
// reach the summary page and has to report there.
TEST_F(CopyOsWizardTest, AFailedCopyShowsItsFailureLineAndOffersNoFinish)
{
    std::string summary, status;
    // Starts as true, so a handler that ended early could not pass for a disabled Finish button.
    bool finish = true;
    user.answerDialog(COPYOS_EDG_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        sheet.select(COPYOS_IDC_EDG_EDT, "01");
        sheet.setText(COPYOS_IDC_EDG_NAME, "TAPE2");
        // Both the failure and the answer to the host's message must be set up before Next, which
        // sends the copy.
        failNext(HRB_COPY);
        answerHostMessage();
        sheet.click(ID_WIZNEXT);
        user.pump();
        summary = sheet.text(COPYWIZ_IDC_SUMMARY_TEXT);
        status = sheet.text(COPYWIZ_IDC_STATUS);
        // The button's state has to be taken before Cancel closes the sheet.
        finish = sheet.enabled(ID_WIZFINISH);
        sheet.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_EQ(runCopyEDGWizard(window(), tape), 0); });
    EXPECT_EQ(summary, "The Esoteric \"TAPE\" was not copied to Esoteric \"TAPE2\".\r\n");
    EXPECT_EQ(status, "Click  Back or Cancel.");
    EXPECT_FALSE(finish);
}

// Each wizard's copy refused by the host: its failure line, no Finish, and
// after Cancel neither the host's store nor the model has a copy.
TEST_F(CopyOsWizardTest, ACopyTheHostRefusesLeavesEveryConfigurationAsItWas)
{
    // What differs between the three wizards. The rest of the script is the same for them: fill
    // one field on the target page, let the copy fail, read the summary and cancel.
    struct Case {
        const char* what;
        int overview;
        int nameField;
        const char* name;
        const char* failure;
        // Kept as a function so that the wizard opens inside the loop, after its handler has been
        // registered.
        std::function<INT_PTR()> run;
        // Tells whether the model holds the copy. The group's row returns false throughout; its
        // real check is the count of groups after the loop.
        std::function<bool()> made;
    };
    const Case cases[] = {
        {"OS", COPYOS_OS_OVERVIEW_PAGE, COPYOS_IDC_OS_NAME, "OSCOPY",
         "The OS configuration \"OSROAD\" was not copied to OS configuration \"OSCOPY\".\r\n",
         [&] { return runCopyOSWizard(window(), osroad); }, [] { return hiHOpsys_find("OSCOPY") != nullptr; }},
        {"EDT", COPYOS_EDT_OVERVIEW_PAGE, COPYOS_IDC_EDT_ID, "05", "The EDT \"00\" was not copied to EDT \"05\". \r\n",
         [&] { return runCopyEDTWizard(window(), edt00); }, [] { return hiHEDT_find("OSROAD", "05") != nullptr; }},
        {"group", COPYOS_EDG_OVERVIEW_PAGE, COPYOS_IDC_EDG_NAME, "TAPE2",
         "The Esoteric \"TAPE\" was not copied to Esoteric \"TAPE2\".\r\n",
         [&] { return runCopyEDGWizard(window(), tape); }, [] { return false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string summary;
        // Set to true again for each wizard, so a result from the row before cannot carry over.
        bool finish = true;
        user.answerDialog(c.overview, [&](kwbtest::Dialog& sheet) {
            sheet.click(ID_WIZNEXT);
            sheet.setText(c.nameField, c.name);
            failNext(HRB_COPY);
            answerHostMessage();
            sheet.click(ID_WIZNEXT);
            user.pump();
            summary = sheet.text(COPYWIZ_IDC_SUMMARY_TEXT);
            finish = sheet.enabled(ID_WIZFINISH);
            sheet.cancel();
        });
        // Compared per wizard, so a change is reported under the row that caused it, and the next
        // row starts from the same store.
        expectStoreUnchanged([&] { EXPECT_EQ(c.run(), 0); });
        EXPECT_EQ(summary, c.failure);
        EXPECT_FALSE(finish);
        EXPECT_FALSE(c.made());
    }
    // The group's row chooses no EDT, and the page starts on 00, so a copy left behind would be a
    // third group in this table.
    EXPECT_EQ(vla_size(edt00->vlaHEsoterics), 2) << "no TAPE2 beside TAPE and SYSDA";
}

// The reports of what a copy made, whole: OSROAD with its two EDTs and
// three groups, defining 0100-0103 and 0200; SYSDA holds 0200, 0101 and
// 0100 in that order, SYSALLDA 0103 and 0102.
class CopyOsReportTest : public MoscfgTest {
protected:
    // The base must run first: it creates the configurations and groups that the devices are
    // attached to here.
    void SetUp() override
    {
        MoscfgTest::SetUp();
        build([&](kwbtest::HostModel& m) {
            for (uint32_t n : {0x0100u, 0x0101u, 0x0102u, 0x0103u, 0x0200u}) {
                // The device number goes into the upper 16 bits, so 0x0100 is passed as
                // 0x01000000.
                tagHDEV* device = m.dev(n << 16, "3390");
                m.devOS(device, osroad, kwbtest::HostModel::attrs("3390", "", {}));
                byNumber.push_back(device);
            }
            // The indexes give 0200, 0101, 0100. The falling pair lets the reports show that
            // neighbours join in either direction: 0101 followed by 0100 is expected as 0100,2.
            for (size_t i : {4u, 1u, 0u})
                EXPECT_EQ(HObjs_link(sysda, byNumber[i]), 0);
            for (size_t i : {3u, 2u})
                EXPECT_EQ(HObjs_link(sysallda, byNumber[i]), 0);
            // Device 0200 now belongs to both configurations, which gives HOLROAD a range of its
            // own to report.
            m.devOS(byNumber[4], holroad, kwbtest::HostModel::attrs("3390", "", {}));
        });
    }
    // The text must fit the width, as the unsigned subtraction would otherwise wrap. Hollo fills
    // its 5 columns exactly and gets no blanks.
    static std::string pad(const std::string& text, size_t width)
    {
        return text + std::string(width - text.size(), ' ');
    }

    // The report's head for the new configuration.
    static std::string created(const char* name, const char* type, const char* description)
    {
        return "The operating system configuration was copied successfully.\r\n\r\n"
               "The following operating system has been created:\r\n" +
               pad("Name", 8) + "  " + pad("Type", 5) + "  " + pad("Description", 32) + "\r\n" + pad(name, 8) + "  " +
               pad(type, 5) + "  " + pad(description, 32) + "\r\n\r\n";
    }

    // Devices in rising order of number: index 0 is 0100, 3 is 0103 and 4 is 0200. The links in
    // SetUp rely on these positions.
    std::vector<tagHDEV*> byNumber;
};

// The report is called directly on the fixture's configuration, without a copy. A range is written
// as first number and count, so 0100 to 0103 becomes 0100,4. SYSDA has no token, which leaves its
// column blank, whereas TAPE's -3 is printed.
TEST_F(CopyOsReportTest, AKrqConfigurationsReportListsItsEdtsGroupsAndRanges)
{
    // EDTs and groups in the configuration's list order (the fixture made
    // EDT 01 first); a group without devices leaves its blank line only.
    EXPECT_EQ(copyos_opsysReport(osroad),
              created("OSROAD", "KRQ", "Road system") +
                  "The following eligible device tables (EDTs) have been created for the new OS configuration:\r\n"
                  "EDT ID  Description\r\n" +
                  pad("01", 6) + "  " + pad("Second", 32) + "\r\n" + pad("00", 6) + "  " + pad("Road EDT", 32) +
                  "\r\n\r\n"
                  "The following esoteric device groups have been created for the new OS configuration:\r\n"
                  "Esoteric  EDT ID  Token  VIO\r\n"
                  "SYSALLDA  01      12     N\r\n"
                  "\r\n"
                  "TAPE      00      -3     N\r\n"
                  "SYSDA     00             Y\r\n"
                  "\r\n\r\n"
                  "The following device ranges have been defined to the new OS configuration:\r\n"
                  "0100,4\r\n"
                  "0200,1\r\n"
                  "\r\n"
                  "The following device ranges have been defined to the esoteric \"SYSALLDA\":\r\n"
                  "0102,2\r\n"
                  "\r\n"
                  "\r\n"
                  "The following device ranges have been defined to the esoteric \"SYSDA\":\r\n"
                  "0200,1\r\n"
                  "0100,2\r\n"
                  "\r\n");
}

// Without EDTs the sections for tables and groups are left out altogether, headings included. The
// percent sign in the description must come through unchanged.
TEST_F(CopyOsReportTest, AHolloConfigurationsReportHasItsRangesOnly)
{
    EXPECT_EQ(copyos_opsysReport(holroad),
              created("HOLROAD", "Hollo", "Hollo 100%s") +
                  "The following device ranges have been defined to the new OS configuration:\r\n"
                  "0200,1\r\n"
                  "\r\n");
}

// The narrower reports drop the columns their heading already settles: neither lists an EDT ID
// beside the groups. SYSDA starts with 0200 because that device was linked first; the ranges are
// not sorted by number.
TEST_F(CopyOsReportTest, EdtAndGroupReportsWalkEachGroupInItsListOrder)
{
    EXPECT_EQ(copyos_edtReport(edt00),
              "The eligible device table (EDT) was copied successfully.\r\n\r\n"
              "The following eligible device table has been created:\r\n"
              "EDT ID  Description\r\n" +
                  pad("00", 6) + "  " + pad("Road EDT", 32) +
                  "\r\n\r\n"
                  "The eligible device table is contained in the OS configuration OSROAD \r\n\r\n"
                  "The following esoteric device groups have been created for the new EDT:\r\n"
                  "Esoteric  Token  VIO\r\n"
                  "TAPE      -3     N\r\n"
                  "SYSDA            Y\r\n"
                  "\r\n"
                  "\r\n"
                  "The following device ranges have been defined to the esoteric \"SYSDA\":\r\n"
                  "0200,1\r\n"
                  "0100,2\r\n"
                  "\r\n");
    // This report names its configuration and EDT in quotes and ends right after the last range,
    // without the blank line that closes the other two. The linked order 0103, 0102 yields 0102,2.
    EXPECT_EQ(copyos_esotericReport(sysallda),
              "The esoteric device group was copied successfully.\r\n\r\n"
              "The following esoteric device group has been created:\r\n"
              "Esoteric  Token  VIO\r\n"
              "SYSALLDA  12     N\r\n\r\n"
              "The esoteric is contained in the OS configuration \"OSROAD\", EDT \"01\".\r\n\r\n"
              "The following device ranges have been defined to the esoteric \"SYSALLDA\":\r\n"
              "0102,2\r\n");
}

} // namespace
} // namespace maintest
