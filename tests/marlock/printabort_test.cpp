// File > Print Diagram in the program on a copy of the bundled sample, on the
// default virtual printer at the largest scale, which takes more than one
// page: while the first page prints, the progress dialog names the printer,
// the document and the page among all of them, and the job ends with every
// page printed.
#include "program_fixture.h"

#include <string>

#include <plat/print.h>

#include "graf/print.h"
#include "main/cmdids.h"

namespace {

using marlocktest::ProgramTest;

class PrintProgressProgram : public ProgramTest {};

TEST_F(PrintProgressProgram, TheFirstPageShowsThePrinterTheDocumentAndThePageOfAll)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_FILE_PRINT_DIAGRAM); });
    user.answerDialog(PRINT_DLG_TEMPLATE, [](kwbtest::Dialog& d) {
        // The largest scale: the diagram takes more than one page.
        d.setText(PRINT_IDC_SCALE, "100");
        d.ok();
    });
    std::string printer;
    std::string page;
    user.onPageStart(1, [&] {
        const HWND progress = cm_getAbortDialog();
        ASSERT_NE(progress, nullptr);
        printer = kwbtest::ScriptedUser::text(GetDlgItem(progress, PRINT_IDC_ABORT_PRINTER));
        page = kwbtest::ScriptedUser::text(GetDlgItem(progress, PRINT_IDC_ABORT_PAGE));
        picture("PRINTABORT");
    });
    int32_t printed = 0;
    int32_t total = 0;
    user.whenIdle([&] {
        printed = cm_getPagesPrinted();
        total = cm_getTotalPages();
        EXPECT_EQ(cm_getAbortDialog(), nullptr) << "closed with the job";
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    EXPECT_EQ(printer, PLAT_DEFAULT_PRINTER_NAME);
    ASSERT_GT(total, 1);
    EXPECT_EQ(page, "Printing page 1 of " + std::to_string(total));
    EXPECT_EQ(printed, total);
}

} // namespace
