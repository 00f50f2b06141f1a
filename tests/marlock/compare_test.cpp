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
#include "di/namedview.h"
#include "main/cmdids.h"
#include "main/compare/kwbcomp.h"
#include "main/mismatch/mcflist.h"
#include "main/mismatch/resolution.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "plat/fault.h"
#include "support/imt_text.h"

namespace {

namespace fs = std::filesystem;

WNDPROC g_mainProc = nullptr;

// A file call made to fail from a point of the run on: from the compare
// command, or once the old side is open; how many calls of the kind the run
// made from there up to the next Close.
struct ArmedFault {
    PlatFileCall kind = PlatFileCall::Create;
    bool afterOldOpened = false;
    uint32_t n = 0;
    bool armed = false;
    int opens = 0;
    uint32_t callsBeforeClose = 0;
    bool counted = false;
};
ArmedFault* g_fault = nullptr;

void arm(ArmedFault& fault)
{
    plat_failFileCall(fault.kind, fault.n, ERROR_ACCESS_DENIED);
    fault.armed = true;
}

// Every command of the main window, with the mode it ran in, joins the
// call log beside the host seam's calls.
LRESULT CALLBACK recordCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const UINT id = message == WM_COMMAND ? LOWORD(wParam) : 0;
    if (message == WM_COMMAND)
        calllog_record("command " + std::to_string(id) + " mode " + std::to_string(getKWBMode()));
    if (g_fault != nullptr) {
        if (id == IDM_FILE_COMPARE_KWB_FILES && !g_fault->afterOldOpened)
            arm(*g_fault);
        if (id == IDM_FILE_CLOSE && g_fault->armed && !g_fault->counted) {
            g_fault->callsBeforeClose = plat_fileCallCount(g_fault->kind);
            g_fault->counted = true;
        }
    }
    const LRESULT result = CallWindowProc(g_mainProc, window, message, wParam, lParam);
    if (g_fault != nullptr && id == IDM_FILE_OPEN && ++g_fault->opens == 1 && g_fault->afterOldOpened)
        arm(*g_fault);
    return result;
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

// In the resolution's test mode (PhysMisResOnCompare) the compare's new
// file is the local configuration and its old one the master: with the
// local variants preselected, OK applies the sample's variants to the
// changed copy and shows the summary; Discard puts the copy back and keeps
// the list, and Cancel ends the resolution with the test mode's box.
TEST_F(CompareProgramTest, TheResolutionsTestModeSummarisesTheLocalVariantsApplied)
{
    setTraceSetting("PhysMisResOnCompare", "yes");
    startStandalone();
    recordAndCompare();
    user.answerDialog(KWBCOMP_DIALOG, [](kwbtest::Dialog& d) {
        d.type(KWBCOMP_IDC_OLD_FILE, "samples/sample-changed.kwb");
        d.ok();
        d.cancel();
    });
    // The changed copy's four devices without their unit are not exported.
    user.answerDialog("MESSAGE_LIST", [](kwbtest::Dialog& d) { d.ok(); });
    std::string summary;
    user.answerDialog(MCFLIST_DIALOG, [](kwbtest::Dialog& d) {
        d.click(MCFLIST_IDC_LOCAL);
        d.click(MCFLIST_IDC_OK);
        EXPECT_TRUE(IsWindow(d.hwnd())) << "Discard keeps the list";
        d.click(MCFLIST_IDC_CANCEL);
    });
    user.answerDialog(MCF_SUMMARY_DIALOG, [&summary](kwbtest::Dialog& d) {
        summary = d.text(KWBCOMP_IDC_OUTPUT);
        d.click(IDCANCEL);
    });
    user.answerBox(IDOK, {"Button 'Cancel' in test mode (from KWB Compare dialog):\nYour files are left unchanged",
                          std::nullopt, std::nullopt});
    user.answerBox(IDOK, {"Please select a report", std::nullopt, std::nullopt});
    closeAndConfirm();
    EXPECT_EQ(run("samples\\sample.kwb"), 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(readFile(run_("samples/sample-changed.kwb")), readFile(KWB_SAMPLE_CHANGED_FILE))
        << "the master is put back from its copy";
    EXPECT_EQ(summary.rfind("Resolution of the following mismatches was successful:\r\n", 0), 0u) << summary;
    EXPECT_NE(summary.find("\"Title and Footnotes\""), std::string::npos) << summary;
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

// The diagram's view kept through the run in the named view "*compareKWB*",
// which is gone afterwards.
TEST_F(CompareProgramTest, TheViewIsKeptThroughTheRunWhenTheSettingSaysSo)
{
    setTraceSetting("EnableKwbCmpView", "yes");
    startStandalone();
    auto view = [] {
        std::vector<int32_t> flags = {getWControllerClasses()};
        for (int32_t id = VIEWFLAG_FIRST; id <= VIEWFLAG_LAST; ++id)
            flags.push_back(getViewFlag(id));
        return flags;
    };
    std::vector<int32_t> before;
    user.whenIdle([&] {
        // A view other than the one the file opens in.
        setViewFlag(VIEWFLAG_BOXES, !getViewFlag(VIEWFLAG_BOXES));
        before = view();
    });
    recordAndCompare();
    user.answerDialog(KWBCOMP_DIALOG, [](kwbtest::Dialog& d) {
        d.type(KWBCOMP_IDC_OLD_FILE, "samples/sample-changed.kwb");
        d.click(4014);
        d.ok();
    });
    user.answerDialog(KWBCOMP_OPTION_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
    user.answerDialog(KWBCOMP_OUTPUT_DIALOG, [](kwbtest::Dialog& d) { d.click(IDCANCEL); });
    std::vector<int32_t> after;
    bool viewLeft = true;
    user.whenIdle([&] {
        after = view();
        viewLeft = namedView_find(KWBCOMP_VIEW_NAME) != nullptr;
    });
    closeAndConfirm();
    EXPECT_EQ(run("samples\\sample.kwb"), 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(viewLeft);
    const std::string trace = kwbtest::imtText();
    for (const char* step :
         {"save named view *compareKWB*", "load named view *compareKWB*", "delete named view *compareKWB*"})
        EXPECT_NE(trace.find(step), std::string::npos) << step;
}

// Each file step of the run failed in turn, with the sample open: every
// table file the export makes on either side (created or written), each
// delete of the clean-up and each folder made or removed. After every run
// the sample is open again, the mode is the one before, and no folder is
// left but the one whose file or removal failed (traced).
TEST_F(CompareProgramTest, AFailedFileStepLeavesTheSampleOpenAndTheModeRestored)
{
    struct Case {
        PlatFileCall kind;
        bool afterOldOpened;
        bool leavesFolder; // a step of the clean-up failed
    };
    const std::vector<Case> cases = {
        {PlatFileCall::Create, false, false}, {PlatFileCall::Create, true, false}, {PlatFileCall::Write, false, false},
        {PlatFileCall::Write, true, false},   {PlatFileCall::Delete, false, true}, {PlatFileCall::Folder, false, true},
    };
    size_t at = 0;
    ArmedFault fault;
    int runs = 0;
    bool started = false;
    bool done = false;
    const std::string sample = readFile(run_("samples/sample.kwb"));
    auto next = [&] {
        fault = ArmedFault{cases[at].kind, cases[at].afterOldOpened, fault.n + 1};
        g_fault = &fault;
        setKWBMode(KWBMODE_NORMAL);
        ++runs;
        plat_userMenuCommand(mainWindow(), IDM_FILE_COMPARE_KWB_FILES);
    };
    // What a run left, checked; then the next fault, the next case, or the end.
    auto afterRun = [&] {
        for (PlatFileCall kind :
             {PlatFileCall::Create, PlatFileCall::Write, PlatFileCall::Delete, PlatFileCall::Folder})
            plat_failFileCall(kind, 0, 0);
        g_fault = nullptr;
        const std::string what = "case " + std::to_string(at) + " call " + std::to_string(fault.n);
        EXPECT_EQ(getKWBMode(), KWBMODE_NORMAL) << what;
        setKWBMode(KWBMODE_STANDALONE);
        EXPECT_TRUE(fMgmt_CFGFileIsOpen()) << what;
        EXPECT_FALSE(getChanged()) << what;
        char temp[MAX_PATH] = "";
        GetTempPath(MAX_PATH, temp);
        int left = 0;
        for (const auto& entry : fs::directory_iterator(temp)) {
            left += entry.is_directory() ? 1 : 0;
            fs::remove_all(entry.path());
        }
        if (!cases[at].leavesFolder) {
            EXPECT_EQ(left, 0) << what;
        }
        // The calls of the armed window, from the arming to the next Close
        // (or the run's end for the clean-up's kinds): past them, the next case.
        const uint32_t reach = cases[at].leavesFolder ? plat_fileCallCount(fault.kind) : fault.callsBeforeClose;
        const bool hit = fault.armed && fault.n <= (cases[at].leavesFolder || fault.counted ? reach : UINT32_MAX);
        if (!hit) {
            fault.n = 0;
            if (++at == cases.size()) {
                done = true;
                plat_userClose(mainWindow());
                return;
            }
        }
        next();
    };
    plat_setUser([&](const PlatWait& w, INT_PTR& answer) {
        answer = 0;
        kwbtest::Dialog d(w.hwnd);
        switch (w.kind) {
        case PlatWaitKind::MessageLoop:
            if (!started) {
                started = true;
                g_mainProc = reinterpret_cast<WNDPROC>(
                    SetWindowLongPtr(mainWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&recordCommands)));
                next();
            } else if (!done) {
                afterRun();
            }
            return PlatReply::Answered;
        case PlatWaitKind::MessageBox:
            answer = (w.style & 0xF) == MB_YESNO || (w.style & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK;
            return PlatReply::Answered;
        case PlatWaitKind::Dialog:
            if (w.templateName == "ABOUT") {
                plat_userAdvanceClock(15000);
            } else if (w.templateName == "LOGIN") {
                d.click(3017);
            } else if (w.templateName == KWBCOMP_DIALOG) {
                d.type(KWBCOMP_IDC_OLD_FILE, "samples/sample-changed.kwb");
                d.click(KWBCOMP_IDC_CONTROLLER_GROUP);
                d.ok();
                // A dialog that ended is hidden until its loop returns.
                if (IsWindow(d.hwnd()) && IsWindowVisible(d.hwnd()))
                    d.cancel();
            } else if (w.templateName == KWBCOMP_OUTPUT_DIALOG) {
                d.click(IDCANCEL);
            } else {
                // The options, and the export's list of its messages.
                d.ok();
            }
            return PlatReply::Answered;
        default:
            return PlatReply::Unscripted;
        }
    });
    EXPECT_EQ(run("samples\\sample.kwb"), 0);
    EXPECT_TRUE(done);
    EXPECT_GT(runs, 12) << "every case met at least one failing call";
    EXPECT_EQ(readFile(run_("samples/sample.kwb")), sample);
}

} // namespace
