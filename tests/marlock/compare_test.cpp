// File > Compare KWB Files in the program, as a planner uses it: the open
// sample against its changed copy, the report in the output window and
// saved, and the sample open again as it was; with nothing open both files
// opened and closed again; the run's refusals. The main window's commands
// are recorded with the operating mode they ran in.
#include "program_fixture.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/shell.h>
#include <plat/wm.h>

#include "di/diview.h"
#include "main/cmdids.h"
#include "main/compare/kwbcomp.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"

namespace {

namespace fs = std::filesystem;

WNDPROC g_mainProc = nullptr;

// Every command of the main window, with the mode it ran in, joins the
// call log beside the host seam's calls.
LRESULT CALLBACK recordCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        calllog_record("command " + std::to_string(LOWORD(wParam)) + " mode " + std::to_string(getKWBMode()));
    return CallWindowProc(g_mainProc, window, message, wParam, lParam);
}

// The report without the lines that name the files and the times.
std::string withoutNamesAndTimes(const std::string& report)
{
    std::istringstream in(report);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Report created on:", 0) == 0 || line.rfind("New Configuration:", 0) == 0 ||
            line.rfind("Old Configuration:", 0) == 0 || line.rfind("    modified:", 0) == 0)
            continue;
        kept += line + "\n";
    }
    return kept;
}

class CompareProgramTest : public marlocktest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        GetCurrentDirectory(MAX_PATH, kept_);
        fs::create_directories(root() + "/run/samples");
        writeFile(root() + "/run/samples/sample.kwb", readFile(KWB_SAMPLE_FILE));
        writeFile(root() + "/run/samples/sample-changed.kwb", readFile(KWB_SAMPLE_CHANGED_FILE));
        SetCurrentDirectory((root() + "/run").c_str());
        setTraceSetting("EnableKwbCmpMenuItem", "yes");
    }
    void TearDown() override
    {
        SetCurrentDirectory(kept_);
        g_mainProc = nullptr;
        ProgramTest::TearDown();
    }

    static HWND mainWindow() { return state().mainWindow; }
    // Records the main window's commands from now on.
    void recordAndCompare()
    {
        user.whenIdle([] {
            g_mainProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtr(mainWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&recordCommands)));
            calllog_record("compare");
            plat_userMenuCommand(mainWindow(), IDM_FILE_COMPARE_KWB_FILES);
        });
    }
    // The commands the run sent, in order, and the host's calls but the
    // trace setting's and the end's, which ask the host nothing.
    static std::vector<std::string> runCommands()
    {
        std::vector<std::string> commands;
        for (const std::string& line : logBetween("compare"))
            if (line.rfind("command ", 0) == 0 ||
                (line.rfind("seam ", 0) == 0 && line != "seam rhGetNLTTrace()" && line != "seam rhTerm()"))
                commands.push_back(line);
        return commands;
    }
    // The platform's temporary folder holds nothing of the run.
    static bool noRunFolders()
    {
        char temp[MAX_PATH] = "";
        GetTempPath(MAX_PATH, temp);
        for (const auto& entry : fs::directory_iterator(temp))
            if (entry.is_directory())
                return false;
        return true;
    }
    std::string run_(const char* file) { return root() + "/run/" + file; }

private:
    char kept_[MAX_PATH] = "";
};

// The sample open: its name read-only as the new file, the changed copy
// typed as the old one, every report, the modified objects too; the output
// window shows the report and saves it; afterwards the sample is open
// again, unchanged, in the same view, and the host was never asked.
TEST_F(CompareProgramTest, TheOpenSampleAgainstItsChangedCopy)
{
    startStandalone();
    std::vector<int32_t> viewBefore;
    user.whenIdle([&viewBefore] {
        viewBefore.push_back(getWControllerClasses());
        for (int32_t id = VIEWFLAG_FIRST; id <= VIEWFLAG_LAST; ++id)
            viewBefore.push_back(getViewFlag(id));
        // The run works standalone whatever the mode.
        setKWBMode(KWBMODE_NORMAL);
    });
    recordAndCompare();
    user.answerDialog(KWBCOMP_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(KWBCOMP_IDC_NEW_FILE), fMgmt_getCFGName());
        EXPECT_TRUE(GetWindowLong(d.item(KWBCOMP_IDC_NEW_FILE), GWL_STYLE) & ES_READONLY);
        EXPECT_FALSE(d.visible(KWBCOMP_IDC_NEW_BROWSE));
        EXPECT_TRUE(d.visible(KWBCOMP_IDC_LOADED));
        EXPECT_EQ(GetFocus(), d.item(KWBCOMP_IDC_OLD_FILE));
        d.type(KWBCOMP_IDC_OLD_FILE, "samples/sample-changed.kwb");
        for (int group : {KWBCOMP_IDC_PROCESSOR_GROUP, KWBCOMP_IDC_SWITCH_GROUP, KWBCOMP_IDC_CONTROLLER_GROUP,
                          KWBCOMP_IDC_DEVICE_GROUP, KWBCOMP_IDC_CROSSBAR_GROUP, KWBCOMP_IDC_PATCHPORT_GROUP,
                          KWBCOMP_IDC_GENERAL_BOX_GROUP, KWBCOMP_IDC_CONNECTION_GROUP})
            d.click(group);
        d.ok();
    });
    user.answerDialog(KWBCOMP_OPTION_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(KWBCOMP_IDC_ADDED));
        EXPECT_TRUE(d.checked(KWBCOMP_IDC_DELETED));
        d.check(KWBCOMP_IDC_MODIFIED);
        d.ok();
    });
    // The changed copy's four devices without their unit are not exported.
    user.answerDialog("MESSAGE_LIST", [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.drawnRows(622).size(), 4u);
        d.ok();
    });
    std::string shown;
    user.answerDialog(KWBCOMP_OUTPUT_DIALOG, [&shown](kwbtest::Dialog& d) {
        shown = d.text(KWBCOMP_IDC_OUTPUT);
        EXPECT_TRUE(noRunFolders()) << "the exported tables are gone before the report shows";
        d.click(KWBCOMP_IDC_SAVE_AS);
        d.click(IDCANCEL);
    });
    user.answerFileDialog(kwbtest::FileAnswer::path(run_("report.txt")));
    std::vector<int32_t> viewAfter;
    user.whenIdle([&viewAfter] {
        EXPECT_EQ(getKWBMode(), KWBMODE_NORMAL);
        setKWBMode(KWBMODE_STANDALONE);
        EXPECT_TRUE(fMgmt_CFGFileIsOpen());
        EXPECT_FALSE(getChanged());
        EXPECT_FALSE(getInKwbCompare());
        viewAfter.push_back(getWControllerClasses());
        for (int32_t id = VIEWFLAG_FIRST; id <= VIEWFLAG_LAST; ++id)
            viewAfter.push_back(getViewFlag(id));
    });
    closeAndConfirm();
    EXPECT_EQ(run("samples\\sample.kwb"), 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(runCommands(),
              (std::vector<std::string>{"command 1305 mode 1", "command 1104 mode 5", "command 1101 mode 5",
                                        "command 1104 mode 5", "command 1101 mode 5"}));
    EXPECT_EQ(viewAfter, viewBefore);
    EXPECT_EQ(readFile(run_("samples/sample.kwb")), readFile(KWB_SAMPLE_FILE)) << "the sample is unchanged";
    const std::string saved = readFile(run_("report.txt"));
    EXPECT_EQ(saved, shown) << "Save As writes the window's text";
    EXPECT_EQ(withoutNamesAndTimes(saved), withoutNamesAndTimes(readFile(KWB_COMPARE_DATA "sample-dialog.txt")));
    EXPECT_NE(saved.find("Old Configuration: samples/sample-changed.kwb\r\n"), std::string::npos);
    EXPECT_TRUE(noRunFolders());
}

// Nothing open: both files are opened, exported and closed, and nothing is
// open afterwards; a file missing under its name is opened under its twin
// of the compression setting, which the report names.
TEST_F(CompareProgramTest, WithNothingOpenBothFilesAreOpenedAndClosed)
{
    startStandalone();
    recordAndCompare();
    user.answerDialog(KWBCOMP_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.visible(KWBCOMP_IDC_LOADED));
        EXPECT_EQ(GetFocus(), d.item(KWBCOMP_IDC_NEW_FILE));
        d.type(KWBCOMP_IDC_NEW_FILE, " samples/sample.kwb ");
        d.type(KWBCOMP_IDC_OLD_FILE, "samples/sample-changed.kwbz");
        d.click(KWBCOMP_IDC_PATCHPORT_GROUP);
        d.ok();
    });
    user.answerDialog(KWBCOMP_OPTION_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
    std::string shown;
    user.answerDialog(KWBCOMP_OUTPUT_DIALOG, [&shown](kwbtest::Dialog& d) {
        shown = d.text(KWBCOMP_IDC_OUTPUT);
        d.click(IDCANCEL);
    });
    user.whenIdle([] {
        EXPECT_FALSE(fMgmt_CFGFileIsOpen());
        EXPECT_EQ(getKWBMode(), KWBMODE_STANDALONE);
    });
    closeAndConfirm();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(runCommands(),
              (std::vector<std::string>{"command 1305 mode 5", "command 1101 mode 5", "command 1104 mode 5",
                                        "command 1101 mode 5", "command 1104 mode 5"}));
    EXPECT_NE(shown.find("Old Configuration: samples/sample-changed.kwb\r\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("New Configuration: samples/sample.kwb\r\n"), std::string::npos);
    EXPECT_NE(shown.find("| CAB02 "), std::string::npos) << "the cabinet only the changed copy has";
    EXPECT_TRUE(noRunFolders());
}

// A file that cannot be opened ends the run with its box, the folders gone
// and the dialog open: with the sample open it is opened again; with
// nothing open the old file is not even tried. Unsaved changes are asked
// about first, and Cancel sends nothing.
TEST_F(CompareProgramTest, RefusedRunsKeepTheDialogAndTheConfiguration)
{
    startStandalone();
    recordAndCompare();
    user.answerDialog(KWBCOMP_DIALOG, [](kwbtest::Dialog& d) {
        d.type(KWBCOMP_IDC_OLD_FILE, "samples/missing.kwb");
        d.click(4014);
        d.ok();
        EXPECT_TRUE(IsWindow(d.hwnd()));
        EXPECT_TRUE(fMgmt_CFGFileIsOpen()) << "the sample is open again";
        EXPECT_TRUE(noRunFolders());
        // A change not saved yet: the user keeps it unsaved.
        setChanged(1);
        d.ok();
        EXPECT_TRUE(IsWindow(d.hwnd()));
        setChanged(0);
        d.cancel();
    });
    user.answerDialog(KWBCOMP_OPTION_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
    user.answerBox(IDOK, {"can't load configuration samples/missing.kwb", std::nullopt, std::nullopt});
    user.answerDialog(KWBCOMP_OPTION_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
    user.answerBox(IDCANCEL);
    user.whenIdle([] {
        calllog_record("nothing open");
        plat_userMenuCommand(mainWindow(), IDM_FILE_CLOSE);
        plat_userMenuCommand(mainWindow(), IDM_FILE_COMPARE_KWB_FILES);
    });
    user.answerDialog(KWBCOMP_DIALOG, [](kwbtest::Dialog& d) {
        d.type(KWBCOMP_IDC_NEW_FILE, "samples/missing.kwb");
        d.type(KWBCOMP_IDC_OLD_FILE, "samples/sample.kwb");
        d.click(4014);
        d.ok();
        EXPECT_TRUE(IsWindow(d.hwnd()));
        d.cancel();
    });
    user.answerDialog(KWBCOMP_OPTION_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
    user.answerBox(IDOK, {"can't load configuration samples/missing.kwb", std::nullopt, std::nullopt});
    closeAndConfirm();
    EXPECT_EQ(run("samples\\sample.kwb"), 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(runCommands(),
              (std::vector<std::string>{"command 1305 mode 5", "command 1104 mode 5", "command 1101 mode 5",
                                        "command 1104 mode 5", "command 1305 mode 5"}));
    EXPECT_TRUE(noRunFolders());
}

} // namespace
