// The aggregation wizard's target and summary pages on the small connection
// model against the HOM server stand-in: the processors with their CHPIDs
// on bound director ports (a spanned one through its first instance) in
// channel-subsystem order, no eligible CHPID, no selection; the aggregation
// when the summary shows with its report, undone by Back and Cancel, redone
// by Next, kept by Finish; the host's refusal and the save of the report.
#include "main/utilities/chpaggr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/kernel.h>
#include <plat/prsht.h>
#include <plat/wm.h>

#include "chpaggr_fixture.h"
#include "di/objbar.h"
#include "di/view.h"
#include "hi/hilink.h"
#include "hi/rhhrb.h"
#include "main/cmdids.h"
#include "main/connect/conntexts.h"
#include "objs/comp.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "support/cable_hang.h"

namespace maintest {
namespace {

class AggregationTargetTest : public AggregationWizardTest {};

TEST_F(AggregationTargetTest, ProcessorsByIdListTheirChpidsOnBoundPortsByChannelSubsystemThenNumber)
{
    // The spanned CHPID's CSS-0 instance on port 0B; its other instances'
    // paths have no lower end and are judged through it.
    model.pathPerSpannedInstance();
    kwbtest::hangCableEnd(model.spanned[0]->lpPath, kwbtest::ConnectionFixture::dirPort(model.dir1A, 0x0B));
    // Hanging the cable makes only the physical connection; this link gives the CHPID its host
    // port as well. Both are needed for it to count as being on a bound port.
    ASSERT_EQ(HObjs_link(kwbtest::ConnectionFixture::hostPort(model.dir1A, 0x0B), model.spanned[0]), 0);
    // P2's CHPID is cabled to port 0C, which the host does not bind to it.
    kwbtest::hangCableEnd(model.p2Chpid->lpPath, kwbtest::ConnectionFixture::dirPort(model.dir1A, 0x0C));
    ready();
    std::vector<std::string> rows;
    runWizard([&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.items(CHPAGGR_IDC_TARGETS).size(), 2u) << "P1 and P2, collapsed";
        // A double click on a processor row toggles it. Expanded, P1 adds its three switched
        // CHPIDs and the three spanned instances, so the list grows from 2 rows to 8.
        sheet.doubleClick(CHPAGGR_IDC_TARGETS, 0);
        rows = sheet.items(CHPAGGR_IDC_TARGETS);
        sheet.doubleClick(CHPAGGR_IDC_TARGETS, 0);
        EXPECT_EQ(sheet.items(CHPAGGR_IDC_TARGETS).size(), 2u) << "collapsed again";
        sheet.cancel();
    });
    std::vector<std::string> expected;
    // Expected order: P1, then CHPIDs 20 to 22, then the spanned instances, then P2 as row 7.
    // Instances 1 and 2 appear although only instance 0 was cabled.
    for (const void* object : std::vector<const void*>{
             HProc_machine(model.p1), model.switched[0]->lpPath, model.switched[1]->lpPath, model.switched[2]->lpPath,
             model.spanned[0]->lpPath, model.spanned[1]->lpPath, model.spanned[2]->lpPath, HProc_machine(model.p2)}) {
        char text[RINGSTRING_SIZE] = {};
        objectBarText(object, text, sizeof text, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES | OBJBAR_CONNECTION);
        expected.push_back(text);
    }
    // Fatal on a mismatch, since the loop and the checks on rows[0] and rows[7] index by the
    // expected count.
    ASSERT_EQ(rows.size(), expected.size());
    // A substring search, because a row also carries the expand marker and a tab before the
    // object's text.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_NE(rows[i].find(expected[i]), std::string::npos) << i << ": " << rows[i];
    EXPECT_EQ(rows[0].rfind("-\t", 0), 0u) << "P1 expanded: " << rows[0];
    EXPECT_EQ(rows[7].find('+'), std::string::npos) << "P2 has no children: " << rows[7];
}

TEST_F(AggregationTargetTest, WithoutAChpidOnABoundPortTheWizardSaysSoAndGoesBackToItsFirstPage)
{
    // Connected physically only: the host has no port for them.
    for (tagHCHPID* chpid : model.switched)
        ASSERT_EQ(HObjs_unlink(chpid->lpHPort, chpid), 0);
    ready();
    bool backOnFirst = false;
    runWizard([&](kwbtest::Dialog& sheet) {
        // The answer is queued before the click, because the message box comes up while Next is
        // being handled.
        user.answerBox(IDOK, box(RingString(MSGID_THIS_CONFIGURATION_CONTAINS_NO_CHPIDS)));
        sheet.click(ID_WIZNEXT);
        user.pump();
        // The first page is recognised by the absence of the target list.
        backOnFirst = !showing(sheet, CHPAGGR_IDC_TARGETS);
        sheet.cancel();
    });
    EXPECT_TRUE(backOnFirst);
}

TEST_F(AggregationTargetTest, NextNeedsAChannelPathAndADoubleClickOnOneGoesOn)
{
    ready();
    bool stayed = false;
    bool onSources = false;
    runWizard([&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        user.answerBox(IDOK, box(RingString(MSGID_NO_ITEM_IS_SELECTED)));
        sheet.click(ID_WIZNEXT);
        // Row 0 is the processor P1: a selection exists, yet Next must refuse it with the same
        // message as no selection.
        sheet.select(CHPAGGR_IDC_TARGETS, 0);
        user.answerBox(IDOK, box(RingString(MSGID_NO_ITEM_IS_SELECTED)));
        sheet.click(ID_WIZNEXT);
        stayed = showing(sheet, CHPAGGR_IDC_TARGETS);
        sheet.doubleClick(CHPAGGR_IDC_TARGETS, 0);
        // With P1 expanded, row 0 is P1, row 1 is CHPID 20 and row 2 is CHPID 21, which is
        // switched[1]. The target shown on the source page must therefore name 21.
        sheet.doubleClick(CHPAGGR_IDC_TARGETS, 2);
        user.pump();
        onSources = showing(sheet, GETSCHPS_IDC_CANDIDATES);
        EXPECT_EQ(sheet.text(GETSCHPS_IDC_TARGET).find(conntexts_name(model.switched[1])) != std::string::npos, true)
            << sheet.text(GETSCHPS_IDC_TARGET);
        sheet.cancel();
    });
    EXPECT_TRUE(stayed) << "a processor is no target";
    EXPECT_TRUE(onSources);
}

TEST_F(AggregationTargetTest, TheArrowKeysExpandAndCollapseTheSelectedProcessor)
{
    ready();
    std::vector<size_t> rows;
    runWizard([&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        sheet.select(CHPAGGR_IDC_TARGETS, 0);
        SetFocus(sheet.item(CHPAGGR_IDC_TARGETS));
        // The second Right meets a processor already expanded and must change nothing. The counts
        // are 5 (P1, its three CHPIDs, P2), 5 again, then 2 after Left.
        for (UINT key : {VK_RIGHT, VK_RIGHT, VK_LEFT}) {
            sheet.key(key);
            rows.push_back(sheet.items(CHPAGGR_IDC_TARGETS).size());
        }
        sheet.cancel();
    });
    EXPECT_EQ(rows, (std::vector<size_t>{5, 5, 2})) << "P1's three CHPIDs shown, then hidden again";
}

// Showing the summary page already performs the aggregation, so reaching it changes both model and
// host. The cases call eligible() with 21 alone beforehand, which makes candidate row 0 CHPID 21.
class AggregationSummaryTest : public AggregationWizardTest {
protected:
    // On the source page with 20 as target: 21 chosen, Next.
    void toSummary(kwbtest::Dialog& sheet)
    {
        toSourcePage(sheet);
        sheet.select(GETSCHPS_IDC_CANDIDATES, 0);
        sheet.click(GETSCHPS_IDC_ADD);
        sheet.click(ID_WIZNEXT);
        user.pump();
    }
    std::string expectedReport() const
    {
        char targetText[RINGSTRING_SIZE] = {};
        objectBarText(target, targetText, sizeof targetText, OBJBAR_QUALIFIED);
        char sourceText[RINGSTRING_SIZE] = {};
        objectBarText(model.switched[1], sourceText, sizeof sourceText, OBJBAR_QUALIFIED);
        // The text must not be longer than the width, as the difference is unsigned. "CU 1000
        // (3990-3)" has 16 characters and gets 18 spaces, which puts the From column at 34 and, 13
        // further on, the To column at 47. The "-3" is the model number SetUp gives the control
        // units.
        auto pad = [](std::string text, size_t width) { return text + std::string(width - text.size(), ' '); };
        const std::string from = pad(conntexts_name(model.switched[1]), 13);
        const std::string to = pad(conntexts_name(target), 13);
        return "The following CHPIDs will be aggregated with " + std::string(targetText) + ":\r\n\r\n  " + sourceText +
               "\r\n\r\n" + "\r\nThe UPKO will be updated as follows:\r\n" +
               "\r\nControl unit connections moved    From         To\r\n" + pad("CU 1000 (3990-3)", 34) + from + to +
               "\r\n" + pad("CU 1001 (3990-3)", 34) + from + to + "\r\n" +
               "\r\nAny devices using a source CHPID as the preferred CHPID will be updated to use the target "
               "CHPID.\r\n";
    }
};

TEST_F(AggregationSummaryTest, TheSummaryAggregatesOnTheHostAndReportsWhatMoved)
{
    ready();
    eligible({0x21});
    std::string report;
    std::string status;
    runWizard([&](kwbtest::Dialog& sheet) {
        toSummary(sheet);
        report = sheet.text(CHPAGGR_IDC_REPORT);
        status = sheet.text(CHPAGGR_IDC_STATUS);
        sheet.click(ID_WIZFINISH);
    });
    // Only the beginning is compared, so the report may go on after the expected text; a shorter
    // report still fails.
    EXPECT_EQ(report.substr(0, expectedReport().size()), expectedReport());
    EXPECT_EQ(status, RingString(MSGID_CLICK_FINISH_TO_ACCEPT_THESE));
    EXPECT_EQ(vla_size(model.switched[1]->vlaHCuChpids), 0);
    EXPECT_EQ(vla_size(target->vlaHCuChpids), 2) << "1000 and 1001 are the target's";
    // ready() dropped the earlier units, so this text can only come from the wizard's own unit.
    EXPECT_EQ(undoText(), "Undo CHPID aggregation\tAlt+Backspace");
}

TEST_F(AggregationSummaryTest, BackAndCancelUndoTheAggregationAndNextRedoesIt)
{
    ready();
    eligible({0x21});
    // A copy by value, taken after ready() has stored the links, so later changes on the host
    // leave it alone.
    const auto linksBefore = hostLinks();
    // A note is used up by its comparison.
    StoreNote* note = comp_noteStore();
    StoreNote* atStart = comp_noteStore();
    int32_t afterBack = -1;
    bool backOnSources = false;
    std::string again;
    runWizard([&](kwbtest::Dialog& sheet) {
        toSummary(sheet);
        sheet.click(ID_WIZBACK);
        user.pump();
        // Compared inside the script, before the second Next changes the store again.
        afterBack = comp_compareWithNote(note);
        EXPECT_EQ(hostLinks(), linksBefore) << "the host backed out too";
        backOnSources = showing(sheet, GETSCHPS_IDC_CANDIDATES);
        // The source chosen earlier is still in place after Back, so Next alone repeats the
        // aggregation.
        sheet.click(ID_WIZNEXT);
        user.pump();
        again = sheet.text(CHPAGGR_IDC_REPORT);
        sheet.cancel();
    });
    EXPECT_EQ(afterBack, COMP_OK);
    EXPECT_TRUE(backOnSources);
    EXPECT_EQ(again.substr(0, expectedReport().size()), expectedReport()) << "a new report";
    EXPECT_EQ(comp_compareWithNote(atStart), COMP_OK) << "Cancel undid the second run";
    EXPECT_EQ(hostLinks(), linksBefore);
}

TEST_F(AggregationSummaryTest, AHostRefusalBacksOutAndReturnsToTheSourcePage)
{
    ready();
    eligible({0x21});
    StoreNote* note = comp_noteStore();
    bool backOnSources = false;
    runWizard([&](kwbtest::Dialog& sheet) {
        toSourcePage(sheet);
        sheet.select(GETSCHPS_IDC_CANDIDATES, 0);
        sheet.click(GETSCHPS_IDC_ADD);
        // Set up just before Next, so that the single refusal meets the aggregation and no earlier
        // request.
        refuseChpid(HRB_SET);
        sheet.click(ID_WIZNEXT);
        user.pump();
        backOnSources = showing(sheet, GETSCHPS_IDC_CANDIDATES);
        sheet.cancel();
    });
    EXPECT_TRUE(backOnSources);
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK) << "Cancel after a failure changes nothing";
    // ready() cleared this log, so an entry must stem from this run.
    EXPECT_FALSE(diDisplayHIErrorLog().empty()) << "the host's error was shown";
}

TEST_F(AggregationSummaryTest, SaveStoresTheWholeReport)
{
    ready();
    eligible({0x21});
    const std::string file = tempDir() + "/aggregation.txt";
    // The save dialog makes the chosen folder the current one.
    char kept[MAX_PATH] = {};
    GetCurrentDirectory(sizeof kept, kept);
    std::string shown;
    runWizard([&](kwbtest::Dialog& sheet) {
        toSummary(sheet);
        shown = sheet.text(CHPAGGR_IDC_REPORT);
        user.answerFileDialog(kwbtest::FileAnswer::path(file));
        sheet.click(CHPAGGR_IDC_SAVE);
        // Cancel undoes the aggregation, but the saved file stays and is read below.
        sheet.cancel();
    });
    SetCurrentDirectory(kept);
    EXPECT_EQ(readFile(file), shown);
}

} // namespace
} // namespace maintest
