// The copy wizards in the program, logged on to the host on loopback with
// the road's UPKO (kwbupko) over the bundled sample: PROCA's pop-up Copy
// into a new SMP processor refuses PROCA's own id, and PROCC for the
// sample's type-model without a model;
// the Partitions dialog's Copy on TESTA offers PROCA and PROCB with its
// channel subsystems as targets.
#include <cstdlib>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "hi/rhhrb.h"
#include "main/cmdids.h"
#include "main/copywiz/copychpids.h"
#include "main/copywiz/copymaps.h"
#include "main/copywiz/copyprocwiz.h"
#include "main/copywiz/copytargets.h"
#include "main/listview.h"
#include "main/machpart.h"
#include "main/procdlg.h"
#include "main/wincontrol.h"
#include "resync_program.h"

namespace copywizloop {
namespace {

// Walks the copy wizards up to their refusals and target lists and cancels them, so no copy is
// carried out. Each test calls openOnline() first, queues the commands and dialog answers in the
// order the dialogs open, and ends with finish(), which runs the program and plays the queue. What
// the handlers see is kept in the test's locals and mostly compared after finish().
constexpr char ROAD_UPKO[] = "ROAD.UPKO01";
// PROCA's header row in the display window's client area.
constexpr int PROCA_X = 68, PROCA_Y = 16;

// Holds the common start and end of the tests. Its helpers queue steps that run later, inside
// finish(), when the helper has long returned; their lambdas must therefore not capture a helper's
// locals or parameters by reference and use them.
class CopyWizardProgram : public marlocktest::ResyncProgramTest {
protected:
    // Has to stay void, because ASSERT_EQ returns without a value. The UPKO must be made before
    // the program starts, and the sample is opened before the logon.
    void openOnline()
    {
        const std::string command = std::string(KWB_UPKO) + " " + storeFile();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const std::string sample = tempDir() + "/plan.kwb";
        writeFile(sample, readFile(KWB_SAMPLE_FILE));
        startStandalone();
        user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_FILE_OPEN); });
        // The path is handed over here, not inside a lambda, because sample is gone by the time
        // the dialog opens.
        user.answerFileDialog(kwbtest::FileAnswer::path(sample));
        user.whenIdle([&] {
            uow_start(__FILE_NAME__, __LINE__);
            logOnWithTheUpkoOpen(ROAD_UPKO);
            uow_end("");
        });
    }
    // Clicks PROCA with the left button, then opens its pop-up with the right one. The fixed
    // position holds as long as the sample's layout keeps PROCA's header there.
    void procaMenu(UINT command)
    {
        user.whenIdle([&] {
            user.mouse(state().display, WM_LBUTTONDOWN, PROCA_X, PROCA_Y, MK_LBUTTON);
            // No button flag on release: wParam names the buttons still held down.
            user.mouse(state().display, WM_LBUTTONUP, PROCA_X, PROCA_Y);
            user.mouse(state().display, WM_RBUTTONDOWN, PROCA_X, PROCA_Y, MK_RBUTTON);
            user.mouse(state().display, WM_RBUTTONUP, PROCA_X, PROCA_Y);
        });
        user.choosePopup(command);
    }
    // Comes last in a test: run() plays what is queued by then, and the IDNO must stand behind the
    // test's own boxes.
    void finish()
    {
        // After the command the host library finds that the sample's
        // devices are not the UPKO's: no resynchronisation.
        user.answerBox(IDNO);
        closeAndConfirm();
        int exitCode = -1;
        EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
        EXPECT_EQ(exitCode, 0);
        // An expected box or dialog that never came up would still be waiting in the queue.
        EXPECT_EQ(user.pending(), 0u);
    }
    static std::string captionOf(kwbtest::Dialog& d)
    {
        // Zeroed, so a failed read gives an empty caption. One longer than 199 characters is cut,
        // the last place being the terminator.
        char text[200] = {};
        GetWindowText(d.hwnd(), text, sizeof text);
        return text;
    }
};

TEST_F(CopyWizardProgram, ProcasCopyRefusesAnExistingProcessorIdAndTheSamplesTypeWithoutAModel)
{
    openOnline();
    procaMenu(IDM_POPUP_PROC_COPY);
    std::vector<std::string> captions;
    std::string typeModel;
    bool focusOnId = false;
    user.answerDialog(COPYPROC_SMP_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        // Four captions are collected: one for each page reached, then one after each refused
        // Next. The last three being equal shows that the sheet stayed on its page.
        captions.push_back(captionOf(sheet));
        sheet.click(COPYTGT_IDC_INTO_SMP);
        sheet.click(ID_WIZNEXT);
        captions.push_back(captionOf(sheet));
        typeModel = sheet.text(COPYTGT_IDC_TYPE_MODEL);
        sheet.setText(COPYTGT_IDC_ID, "PROCA");
        sheet.click(ID_WIZNEXT);
        user.pump();
        // Read after the pump and before the next setText(), so that it shows where the refusal
        // itself left the focus.
        focusOnId = GetFocus() == sheet.item(COPYTGT_IDC_ID);
        captions.push_back(captionOf(sheet));
        sheet.setText(COPYTGT_IDC_ID, "PROCC");
        sheet.click(ID_WIZNEXT);
        captions.push_back(captionOf(sheet));
        sheet.cancel();
    });
    // The refusals, in the sheet, before the question that follows the
    // command. The sample's processors have a type and no model, so a new
    // processor of PROCA's type-model is refused too.
    user.answerBox(IDOK, {"The specified processor PROCA already exists. It is not possible to replace a "
                          "processor. Specify a different processor name, then try again.",
                          std::nullopt, MB_OK | MB_ICONERROR});
    user.answerBox(IDOK, {"Processor type or model is invalid", std::nullopt, MB_OK | MB_ICONERROR});
    finish();
    EXPECT_EQ(captions, (std::vector<std::string>{"Copy SMP Processor - Specify Target Type",
                                                  "Copy SMP Processor - Specify Target Processor",
                                                  "Copy SMP Processor - Specify Target Processor",
                                                  "Copy SMP Processor - Specify Target Processor"}));
    EXPECT_TRUE(focusOnId);
    EXPECT_EQ(typeModel, "2964-") << "PROCA's own";
    // The blank after the 7 keeps a request such as "function 70 " from matching, and position 0
    // limits the match to the start of the request.
    for (const std::string& request : host_->homRequests())
        EXPECT_NE(request.rfind("function 7 ", 0), 0u) << "no copy was sent";
}

TEST_F(CopyWizardProgram, ProcbsChannelSubsystemCopiedIntoANewOneNeedsNewPartitionNamesAndHexTargets)
{
    openOnline();
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_EDIT_PROCESSOR); });
    std::vector<std::string> labels, targets;
    user.answerDialog("OBJECT_LIST", [&](kwbtest::Dialog& d) {
        // Rows count from 0, so row 1 is the second processor, PROCB. The click on OK (1) returns
        // after the processor dialog has closed; the list is still open then and needs the cancel.
        d.select(3000, 1);
        d.click(1);
        d.cancel();
    });
    user.answerDialog(PROCDLG_DIALOG, [&](kwbtest::Dialog& d) {
        // Row 1 is channel subsystem 1, which the labels PROCB.1.PRODC and PROCB.1.TESTC confirm
        // later.
        d.select(PROCDLG_IDC_LIST, 1);
        d.click(PROCDLG_IDC_CS_COPY);
        d.cancel();
    });
    user.answerDialog(COPYPROC_CSS_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZNEXT);
        user.pump();
        labels = {sheet.text(COPYMAP_IDC_LABEL), sheet.text(COPYMAP_IDC_LABEL + 1)};
        // PRODB is already a partition of PROCB, so Next is refused and the page stays. Just this
        // row is typed again; TESTX in the second remains.
        sheet.setText(COPYMAP_IDC_EDIT, "PRODB");
        sheet.setText(COPYMAP_IDC_EDIT + 1, "TESTX");
        sheet.click(ID_WIZNEXT);
        sheet.setText(COPYMAP_IDC_EDIT, "PRODX");
        sheet.click(ID_WIZNEXT);
        user.pump();
        targets = {sheet.text(COPYCHP_IDC_TARGET), sheet.text(COPYCHP_IDC_TARGET + 1)};
        // ZZ is not a hexadecimal number, so this Next is refused as well, and the sheet is
        // cancelled from the same page.
        sheet.setText(COPYCHP_IDC_TARGET, "ZZ");
        sheet.click(ID_WIZNEXT);
        sheet.cancel();
    });
    // The refusals, in the sheet, before the question that follows the command.
    user.answerBox(IDOK, {"The partition name PRODB is not unique for processor PROCB.\nPlease respecify.",
                          std::nullopt, MB_OK | MB_ICONERROR});
    // Boxes are answered in queue order: the partition name first, then the CHPID.
    user.answerBox(IDOK, {"Invalid value. Reenter.", std::nullopt, MB_OK | MB_ICONERROR});
    finish();
    EXPECT_EQ(labels, (std::vector<std::string>{"PROCB.1.PRODC", "PROCB.1.TESTC"}));
    EXPECT_EQ(targets, (std::vector<std::string>{"40", "41"})) << "each CHPID keeps its number";
}

TEST_F(CopyWizardProgram, ThePartitionsDialogsCopyOpensThePartitionCopyWizardOnTesta)
{
    openOnline();
    procaMenu(IDM_POPUP_PROC_PARTS);
    bool opened = false;
    user.answerDialog(MACPART_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        // The cast gives null if the control is not a list view of partitions; the ASSERT then
        // leaves the handler.
        auto* view = dynamic_cast<ObjectListView<tagHPART*>*>(WinControl::fromHwnd(d.item(MACPART_IDC_LIST)));
        ASSERT_NE(view, nullptr);
        const std::vector<tagHPART*> listed = view->getAllObjects();
        // -1 means not found, since 0 is a valid row. The index in getAllObjects() is used as the
        // row to select.
        int testa = -1;
        for (size_t row = 0; row < listed.size(); ++row)
            testa = std::string(listed[row]->szName) == "TESTA" ? static_cast<int>(row) : testa;
        ASSERT_GE(testa, 0);
        d.select(MACPART_IDC_LIST, testa);
        d.click(MACPART_IDC_COPY);
        d.cancel();
    });
    std::vector<std::string> processors, channelSubsystems;
    user.answerDialog(COPYPROC_PARTITION_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        opened = captionOf(sheet) == "Copy Partition - Overview";
        sheet.click(ID_WIZNEXT);
        processors = sheet.items(COPYTGT_IDC_PART_PROCESSOR);
        // The processor is chosen before the channel subsystems are read, as the expected 0 and 1
        // are those of PROCB.
        sheet.select(COPYTGT_IDC_PART_PROCESSOR, "PROCB");
        channelSubsystems = sheet.items(COPYTGT_IDC_PART_CSS);
        sheet.cancel();
    });
    finish();
    EXPECT_TRUE(opened);
    EXPECT_EQ(processors, (std::vector<std::string>{"PROCA", "PROCB"}));
    EXPECT_EQ(channelSubsystems, (std::vector<std::string>{"0", "1"}));
}

} // namespace
} // namespace copywizloop
