// The processor copy wizard in the program, logged on to the host on
// loopback with the road's UPKO (kwbupko) over the bundled sample: PROCB's
// channel subsystem 1 copied into a new channel subsystem 2 of PROCB in
// Repeat, CHPID 40 renumbered to C0 and 41 left out; C0 takes the port the
// switch page chose and 54 the interface the controller page chose; the
// summary saved with "&Save Summary..." holds the report as shown; Finish
// ends the unit as "Copy" and Edit > Undo takes the copy back.
#include <fstream>
#include <sstream>
#include <string>

#include "di/find.h"
#include "hi/hifind.h"
#include "hi/hproc.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/copywiz.h"
#include "main/copywiz/copychpids.h"
#include "main/copywiz/copycncts.h"
#include "main/copywiz/copymaps.h"
#include "main/copywiz/copyprocwiz.h"
#include "main/filesync.h"
#include "resync_program.h"

namespace copyprocwizprogram {
namespace {

// Drives one channel subsystem copy through the wizard and checks it in the summary text, in the
// saved file and in the host records. The test body first queues steps on user (idle steps, dialog
// answers, a file answer), and run() then plays them. The steps fill the test's locals by
// reference, so these must live until run() returns, and the checks that need them stand after it.
// The record checks run ahead of the undo in the same step, because undo takes away the records
// they look up.
constexpr char ROAD_UPKO[] = "ROAD.UPKO01";

using CopyProcessorProgram = marlocktest::ResyncProgramTest;

// The summary of the copy below, the CHPIDs named with the types of the
// road's host.
constexpr char kReport[] = "The channel subsystem PROCB.1 was copied successfully to channel subsystem PROCB.2.\r\n"
                           "The selected scenario was a 'repeat' scenario.\r\n"
                           "\r\n"
                           "The following channel subsystem has been created:\r\n"
                           "ID  Description\r\n"
                           "02                                  \r\n"
                           "\r\n"
                           "Maximum number of devices:\r\n"
                           "in subchannel set 0:  00000\r\n"
                           "in subchannel set 1:  00000\r\n"
                           "in subchannel set 2:  00000\r\n"
                           "\r\n"
                           "Partitions of the source channel subsystem/processor have been mapped to partitions on the "
                           "target channel subsystem as follows:\r\n"
                           "Source Partition  Target Partition\r\n"
                           "PRODC             PRODX           \r\n"
                           "TESTC             TESTX           \r\n"
                           "\r\n"
                           "The following list shows all partitions on the target channel subsystem:\r\n"
                           "Name      CSS-ID  ZOV-ID  Usage  Description\r\n"
                           "PRODX        2       3    OS                                     \r\n"
                           "TESTX        2       4    OS                                     \r\n"
                           "\r\n"
                           "\r\n"
                           "CHPIDs of the source channel subsystem/processor have been mapped to CHPIDs on the target "
                           "channel subsystem as follows:\r\n"
                           "Source CHPID                Target CHPID           Spanned with\r\n"
                           "PROCB.1.40 S FC             PROCB.2.C0 S FC        ------     \r\n"
                           "PROCB.1.42 S FC             PROCB.2.42 S FC        ------     \r\n"
                           "PROCB.1.43 S FC             PROCB.2.43 S FC        ------     \r\n"
                           "PROCB.1.44 S FC             PROCB.2.44 S FC        ------     \r\n"
                           "PROCB.1.45 S FC             PROCB.2.45 S FC        ------     \r\n"
                           "PROCB.1.46 S FC             PROCB.2.46 S FC        ------     \r\n"
                           "PROCB.1.47 S FC             PROCB.2.47 S FC        ------     \r\n"
                           "PROCB.1.54 S FC             PROCB.2.54 S FC        ------     \r\n"
                           "PROCB.1.55 S FC             PROCB.2.55 S FC        ------     \r\n"
                           "PROCB.1.56 S FC             PROCB.2.56 S FC        ------     \r\n"
                           "PROCB.1.57 S FC             PROCB.2.57 S FC        ------     \r\n"
                           "PROCB.1.60 S FC             PROCB.2.60 S FC        [01]       \r\n"
                           "PROCB.1.61 S FC             PROCB.2.61 S FC        [01]       \r\n"
                           "PROCB.1.62 S FC             PROCB.2.62 S FC        [01]       \r\n"
                           "PROCB.1.63 S FC             PROCB.2.63 S FC        [01]       \r\n"
                           "\r\n"
                           "\r\n"
                           "The following list shows all CHPIDs on the target channel subsystem.\r\n"
                           "Also, the selected CHPID<->switch port connections and CHPID<->controller interface "
                           "connections are shown in the list:\r\n"
                           "PROCB.2.C0 S FC SHR to SWCH_61.12 \r\n"
                           "PROCB.2.42 S FC SHR to SWCH_61.13 \r\n"
                           "PROCB.2.43 S FC SHR to SWCH_62.12 \r\n"
                           "PROCB.2.44 S FC SHR to SWCH_61.14 \r\n"
                           "PROCB.2.45 S FC SHR to SWCH_62.13 \r\n"
                           "PROCB.2.46 S FC SHR to SWCH_61.15 \r\n"
                           "PROCB.2.47 S FC SHR to SWCH_62.14 \r\n"
                           "PROCB.2.54 S FC SHR to DASD07.0.INT \r\n"
                           "PROCB.2.55 S FC SHR to DASD07.0.INT \r\n"
                           "PROCB.2.56 S FC SHR to DASD07.1.INT \r\n"
                           "PROCB.2.57 S FC SHR to DASD07.1.INT \r\n"
                           "PROCB.2.60 S FC SPAN[01]to SWCH_61.10 C0025 \r\n"
                           "PROCB.2.61 S FC SPAN[01]to SWCH_62.10 C0043 \r\n"
                           "PROCB.2.62 S FC SPAN[01]to SWCH_61.11 C0026 \r\n"
                           "PROCB.2.63 S FC SPAN[01]to SWCH_62.11 C0044 \r\n"
                           "\r\n"
                           "\r\n"
                           "\r\n";

// The queue order is the script: resynchronisation, wizard, page answers, file name, record checks
// with undo, then the look after undo. A new step goes where its dialog opens, and before
// closeAndConfirm().
TEST_F(CopyProcessorProgram, AChannelSubsystemCopiedInRepeatTakesTheChosenConnectionsAndUndoTakesItBack)
{
    openSampleOnline(ROAD_UPKO);
    bool resynced = false;
    user.whenIdle([&] {
        // The resynchronisation has a unit of its own, ended on success and backed out on failure,
        // so that no unit is left open when the wizard starts its copy.
        uow_start(__FILE_NAME__, __LINE__);
        resynced = filesync_resync();
        if (resynced)
            uow_end("");
        else
            uow_backout();
        // The step calls filesync_resync() directly, without a menu command around it, and so
        // makes this call itself. The wizard step below does the same.
        command_betweenCommands();
    });
    // Stays -1 if the wizard is never run: a failing ASSERT in the step leaves just the lambda,
    // and the comparison with 1 at the end then fails too.
    int32_t copied = -1;
    user.whenIdle([&] {
        tagHPROC* procb = hiHProc_find("PROCB");
        ASSERT_NE(procb, nullptr);
        // Returns when the sheet is closed, so the page answers queued below are played while this
        // call is still running.
        copied = runCopyChannelSubsystemWizard(state().mainWindow, HProc_getHCP(procb, 1));
        command_betweenCommands();
    });
    std::string switchId, port, interfaceText, report, undoAfterCopy;
    const std::string saved = tempDir() + "/summary.txt";
    user.answerDialog(COPYPROC_CSS_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        // Three times Next leads from the overview to the partition names, with the pages between
        // left as they come up.
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZNEXT);
        // PROCB's own names are taken.
        sheet.setText(COPYMAP_IDC_EDIT, "PRODX");
        // The rows of the page have consecutive control ids: row 0 is PRODC and becomes PRODX, row
        // 1 is TESTC and becomes TESTX, as the report lists them.
        sheet.setText(COPYMAP_IDC_EDIT + 1, "TESTX");
        sheet.click(ID_WIZNEXT);
        // A target starts out as the source's own number, so row 0 shows 40 before it is changed
        // to C0.
        EXPECT_EQ(sheet.text(COPYCHP_IDC_TARGET), "40");
        sheet.setText(COPYCHP_IDC_TARGET, "C0");
        // Row 1 is CHPID 41. The focus goes there first, and the pump lets the messages of that
        // change be handled before the selection is made.
        SetFocus(sheet.item(COPYCHP_IDC_TARGET + 1));
        user.pump();
        sheet.select(COPYCHP_IDC_TARGET + 1, "");
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZNEXT);
        // The page just reached is given its messages before its fields are read.
        user.pump();
        EXPECT_EQ(sheet.text(COPYCNC_IDC_SWITCH_TARGET), "PROCB.2.C0");
        // Switch and port are read, not set: the record checks compare C0 with whatever the page
        // proposed. They must be read before Next leaves the page.
        switchId = sheet.text(COPYCNC_IDC_SWITCH);
        port = sheet.text(COPYCNC_IDC_PORT);
        sheet.click(ID_WIZNEXT);
        user.pump();
        // 54 is the first CHPID here because 40 to 47 go to switches; in the report 54 to 57 are
        // the ones that lead to DASD07.
        EXPECT_EQ(sheet.text(COPYCNC_IDC_CU_TARGET), "PROCB.2.54");
        interfaceText = sheet.text(COPYCNC_IDC_CU_INTERFACE);
        sheet.click(ID_WIZNEXT);
        user.pump();
        // Taken before the save, so that the file can be compared with exactly the text that was
        // on the page.
        report = sheet.text(COPYWIZ_IDC_SUMMARY_TEXT);
        picture("1010");
        sheet.click(COPYWIZ_IDC_SAVE_SUMMARY);
        sheet.click(ID_WIZFINISH);
    });
    // Queued after the sheet's answer although the dialog opens inside it, at the click on Save
    // Summary; Finish is clicked once the file dialog is done.
    user.answerFileDialog(kwbtest::FileAnswer::path(saved));
    user.whenIdle([&] {
        // Must be read before the undo at the end of this step, which changes the menu text.
        undoAfterCopy = undoText();
        tagHCHPID* c0 = hiHChpid_find("PROCB", 2, 0xC0);
        ASSERT_NE(c0, nullptr) << report;
        // 40 was renumbered, not copied twice: C0 exists and 40 does not.
        EXPECT_EQ(hiHChpid_find("PROCB", 2, 0x40), nullptr);
        EXPECT_EQ(hiHChpid_find("PROCB", 2, 0x41), nullptr) << "left out\n" << report;
        ASSERT_NE(c0->lpHPort, nullptr);
        // The page's text is read as hexadecimal: a port shown as 12 is 0x12, that is 18. A text
        // without a leading hex digit makes std::stoul throw.
        EXPECT_EQ(c0->lpHPort->ulPortNum, std::stoul(port, nullptr, 16));
        EXPECT_EQ(c0->lpHPort->lpHSwitch->ulSwitchNum, std::stoul(switchId, nullptr, 16));
        tagHCHPID* c54 = hiHChpid_find("PROCB", 2, 0x54);
        ASSERT_NE(c54, nullptr);
        EXPECT_NE(c54->lpPath, nullptr);
        // EXPECT_NE above does not stop the step, so a null path is counted as 0 connections here,
        // which fails the check without a dereference.
        EXPECT_GT(c54->lpPath != nullptr ? c54->lpPath->lConnCount : 0, 0) << "cabled to " << interfaceText;
        plat_userMenuCommand(state().mainWindow, IDM_EDIT_UNDO);
    });
    bool undone = false;
    // A step of its own, so that it looks for channel subsystem 2 after the undo command has been
    // handled.
    user.whenIdle([&] { undone = hiHCS_find("PROCB", 2) == nullptr; });
    closeAndConfirm();
    // Keeps -1 if run() does not return normally, so that the exit code check fails along with the
    // one on the fatal end.
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(resynced);
    EXPECT_EQ(copied, 1);
    EXPECT_EQ(interfaceText, "NEW INT S") << "the segment's interfaces are all cabled";
    // rfind() with position 0 can match at index 0 alone, so this asks whether the report starts
    // with these lines. A wrong scenario shows here before the long comparison.
    EXPECT_EQ(report.rfind("The channel subsystem PROCB.1 was copied successfully to channel subsystem PROCB.2.\r\n"
                           "The selected scenario was a 'repeat' scenario.\r\n\r\n",
                           0),
              0u)
        << report;
    EXPECT_NE(report.find("PROCB.2.C0"), std::string::npos) << report;
    // Binary mode keeps the \r\n line ends. In text mode Windows would turn them into \n and the
    // comparison with the report would fail.
    std::ifstream in(saved, std::ios::binary);
    std::ostringstream file;
    file << in.rdbuf();
    EXPECT_EQ(file.str(), report) << "the file holds the report as shown";
    // The check before this one ties the file to the page; this one ties both to the expected
    // text, down to the padding blanks.
    EXPECT_EQ(file.str(), kReport);
    EXPECT_EQ(undoAfterCopy, "Undo Copy\tAlt+Backspace");
    EXPECT_TRUE(undone);
}

} // namespace
} // namespace copyprocwizprogram
