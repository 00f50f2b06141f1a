// The copy wizards in the program, logged on to the host on loopback with
// the road's UPKO (kwbupko) over the bundled sample: PROCA's pop-up Copy
// walks the processor copy sheet from its overview to the summary, which
// sends nothing without a chosen target, and Cancel; the Partitions
// dialog's Copy on TESTA opens the partition copy wizard.
#include <cstdlib>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "hi/rhhrb.h"
#include "main/copywiz/copyprocwiz.h"
#include "main/listview.h"
#include "main/machpart.h"
#include "main/wincontrol.h"
#include "resync_program.h"

namespace copywizloop {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";
// PROCA's header row in the display window's client area.
constexpr int PROCA_X = 68, PROCA_Y = 16;

class CopyWizardProgram : public marlocktest::ResyncProgramTest {
protected:
    void openOnline()
    {
        const std::string command = std::string(KWB_UPKO) + " " + storeFile();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const std::string sample = tempDir() + "/plan.kwb";
        writeFile(sample, readFile(KWB_SAMPLE_FILE));
        startStandalone();
        user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_FILE_OPEN); });
        user.answerFileDialog(kwbtest::FileAnswer::path(sample));
        user.whenIdle([&] {
            uow_start(__FILE_NAME__, __LINE__);
            logOnWithTheUpkoOpen(ROAD_UPKO);
            uow_end("");
        });
    }
    void procaMenu(UINT command)
    {
        user.whenIdle([&] {
            user.mouse(state().display, WM_LBUTTONDOWN, PROCA_X, PROCA_Y, MK_LBUTTON);
            user.mouse(state().display, WM_LBUTTONUP, PROCA_X, PROCA_Y);
            user.mouse(state().display, WM_RBUTTONDOWN, PROCA_X, PROCA_Y, MK_RBUTTON);
            user.mouse(state().display, WM_RBUTTONUP, PROCA_X, PROCA_Y);
        });
        user.choosePopup(command);
    }
    void finish()
    {
        // After the command the host library finds that the sample's
        // devices are not the UPKO's: no resynchronisation.
        user.answerBox(IDNO);
        closeAndConfirm();
        int exitCode = -1;
        EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(user.pending(), 0u);
    }
    static std::string captionOf(kwbtest::Dialog& d)
    {
        char text[200] = {};
        GetWindowText(d.hwnd(), text, sizeof text);
        return text;
    }
};

TEST_F(CopyWizardProgram, ProcasCopyWalksTheSheetToTheSummaryAndCancels)
{
    openOnline();
    procaMenu(IDM_POPUP_PROC_COPY);
    std::vector<std::string> captions;
    std::string summary;
    user.answerDialog(COPYPROC_SMP_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        captions.push_back(captionOf(sheet));
        for (int page = 1; page < COPYPROC_PROCESSOR_PAGES; ++page) {
            sheet.click(ID_WIZNEXT);
            captions.push_back(captionOf(sheet));
        }
        user.pump();
        summary = sheet.text(COPYWIZ_IDC_SUMMARY_TEXT);
        sheet.cancel();
    });
    finish();
    EXPECT_EQ(captions, (std::vector<std::string>{
                            "Copy SMP Processor - Overview", "Copy SMP Processor - Specify Target Type",
                            "Copy SMP Processor - Specify Target Processor",
                            "Copy SMP Processor - Specify Target Channel Subsystem",
                            "Copy SMP Processor - Map Partitions", "Copy SMP Processor - Map CHPIDs",
                            "Copy SMP Processor - Repeat or Upgrade?", "Copy SMP Processor - Assign Switch Ports",
                            "Copy SMP Processor - Assign Controller Interfaces", "Copy SMP Processor - Summary"}));
    EXPECT_EQ(summary, "No target of the copy has been chosen.\r\n");
    for (const std::string& request : host_->homRequests())
        EXPECT_NE(request.rfind("function 7 ", 0), 0u) << "no copy was sent";
}

TEST_F(CopyWizardProgram, ThePartitionsDialogsCopyOpensThePartitionCopyWizardOnTesta)
{
    openOnline();
    procaMenu(IDM_POPUP_PROC_PARTS);
    bool opened = false;
    user.answerDialog(MACPART_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        auto* view = dynamic_cast<ObjectListView<tagHPART*>*>(WinControl::fromHwnd(d.item(MACPART_IDC_LIST)));
        ASSERT_NE(view, nullptr);
        const std::vector<tagHPART*> listed = view->getAllObjects();
        int testa = -1;
        for (size_t row = 0; row < listed.size(); ++row)
            testa = std::string(listed[row]->szName) == "TESTA" ? static_cast<int>(row) : testa;
        ASSERT_GE(testa, 0);
        d.select(MACPART_IDC_LIST, testa);
        d.click(MACPART_IDC_COPY);
        d.cancel();
    });
    user.answerDialog(COPYPROC_PARTITION_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        opened = captionOf(sheet) == "Copy Partition - Overview";
        sheet.cancel();
    });
    finish();
    EXPECT_TRUE(opened);
}

} // namespace
} // namespace copywizloop
