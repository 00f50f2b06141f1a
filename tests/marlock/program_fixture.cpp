/*
 * Gives each test a program that starts as if in a process of its own, though all tests share one.
 * Set-up resets what the program keeps for the process, then puts the fake host and the observers
 * in place, so that host calls, host units of work and start-up steps land in one call log in the
 * order they happen. Tests queue the user's answers first and then call run, which returns once
 * WinMain does; tear-down takes the hooks out again.
 */
#include "program_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <plat/driver.h>
#include <plat/gdi.h>
#include <plat/ini.h>
#include <plat/menu.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/screen.h>
#include <plat/wm.h>

#include "graf/hittest.h"
#include "graf/zoom.h"
#include "hi/hiprompt.h"
#include "hi/hiuow.h"
#include "hi/procsupport.h"
#include "hi/rhdaicount.h"
#include "hi/swqinfo.h"
#include "main/cabinet/pptargets.h"
#include "main/cmdids.h"
#include "main/connect/cablelist.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "support/objs_start.h"

namespace marlocktest {

namespace {

void noteStep(const char* step)
{
    calllog_record(step);
}

} // namespace

void ProgramTest::SetUp()
{
    // Read before the base set-up runs, so that tear-down returns to the folder the process had
    // before the test.
    startFolder_ = std::filesystem::current_path();
    DeathTestRootTest::SetUp();
    // The settings file is found anew in this test's root, as the program
    // would find it in a new process.
    kwbtest::startObjs();
    startAsNewProcess();
    // Host calls carry a prefix in the log: a call "X" is noted as "seam X", so a search for plain
    // "X" passes it by.
    host.onCall = [](const std::string& call) { calllog_record("seam " + call); };
    previous_ = rh_installHostCalls(&host);
    hiuow_clear();
    hiuow_setObserver(&calllog_record);
    marlock_setStepObserver(noteStep);
}

// Leaves the host seam and the observers alone, so a test may call it between two runs and go on
// logging, though from an empty log.
void ProgramTest::startAsNewProcess()
{
    // Window classes outlive a run within one process, and registering a name a second time would
    // fail.
    for (const char* name : {"MARLOCK:MAIN", "MARLOCK:OBJBAR", "MARLOCK:DISPLAY"})
        UnregisterClass(name, plat_moduleHandle(nullptr));
    state() = MarlockState{};
    setCannotContinue(0);
    setInHouse(0);
    // What the host library keeps for the process, a new process starts
    // without: an earlier test's host would answer for this one's.
    hiProcSupport_discard();
    hiProcTypeModel_discard();
    SWQInfo::discard();
    // The patchport connect's choices as a new process has them.
    SelectPatchportTargetsDialog::forgetChoices();
    cabledlg_forgetCableListChoices();
    rhSetDAICount(0);
    rhSetDAICountDefined(0);
    calllog_clear();
}

void ProgramTest::TearDown()
{
    // A run that a failure broke off ends the libraries as the end of its
    // process would, so that the next test starts them afresh.
    if (state().initialised && !state().shutDown)
        marlock_shutdown();
    // Only after the shutdown above, whose steps and host calls still need the observers and the
    // installed host.
    marlock_setStepObserver(nullptr);
    hiuow_setObserver(nullptr);
    rh_installHostCalls(previous_);
    std::filesystem::current_path(startFolder_);
    DeathTestRootTest::TearDown();
}

int ProgramTest::run(const std::string& commandLine)
{
    // WinMain takes a writable buffer, so the line is copied into a member that lasts as long as
    // the test.
    line_ = commandLine;
    line_.push_back('\0');
    return WinMain(plat_moduleHandle(nullptr), nullptr, line_.data(), SW_SHOWDEFAULT);
}

void ProgramTest::startStandalone()
{
    user.answerDialog("ABOUT", [](kwbtest::Dialog&) { plat_userAdvanceClock(15000); });
    user.answerDialog("LOGIN", [](kwbtest::Dialog& d) { d.click(3017); });
}

void ProgramTest::closeAndConfirm()
{
    user.whenIdle([] { plat_userClose(marlock_state().mainWindow); });
    user.answerBox(IDYES, {"Do you really want to exit KWB ?", "Lattimer", std::nullopt});
}

void ProgramTest::picture(const char* name)
{
    const char* dir = std::getenv("KWB_SCREEN_PNG_DIR");
    if (dir == nullptr)
        return;
    PlatWait shown{};
    // The list line needs the dialog's template and caption, so without an active dialog the test
    // fails here and no picture is written.
    if (!plat_dialogWait(GetActiveWindow(), &shown)) {
        ADD_FAILURE() << "the picture " << name << " is taken with no dialog active";
        return;
    }
    plat_writeScreenPng((std::string(dir) + "/" + name + ".png").c_str());
    // A template known by number alone is listed as "#" and the number: id 120 gives "#120".
    const std::string templateName =
        shown.templateName.empty() ? "#" + std::to_string(shown.templateId) : shown.templateName;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Appended, so the tests of one gallery run add to the same list.
    std::ofstream pictures(std::string(dir) + "/pictures", std::ios::app);
    pictures << name << '\t' << templateName << '\t' << shown.caption << '\t' << test->test_suite_name() << '.'
             << test->name() << '\n';
}

std::string ProgramTest::undoText()
{
    char text[300] = {};
    GetMenuString(GetMenu(marlock_state().mainWindow), IDM_EDIT_UNDO, text, sizeof text, MF_BYCOMMAND);
    return text;
}

// Tries every second pixel, row by row: (1,1), (3,1), (5,1) and so on, then y = 3. The first hit
// ends both loops, and the device context is released either way.
std::optional<POINT> ProgramTest::diagramPoint(const void* object)
{
    const HWND display = state().display;
    RECT r{};
    GetClientRect(display, &r);
    HDC dc = GetDC(display);
    paint_initDC(dc);
    std::optional<POINT> found;
    for (LONG y = 1; y < r.bottom && !found; y += 2)
        for (LONG x = 1; x < r.right && !found; x += 2) {
            // The hit test wants logical coordinates under the diagram's mapping, while the caller
            // gets the unconverted client point, fit for a mouse click.
            POINT at{x, y};
            DPtoLP(dc, &at, 1);
            if (graph_identifyObject(at.x, at.y) == object)
                found = POINT{x, y};
        }
    ReleaseDC(display, dc);
    return found;
}

void ProgramTest::setSetting(const char* key, const char* value)
{
    WritePrivateProfileString(getINISectionName(), key, value, getProfileName());
}

void ProgramTest::setTraceSetting(const char* key, const char* value)
{
    WritePrivateProfileString(PROFILE_TRACE_SECTION, key, value, getProfileName());
}

std::vector<std::string> ProgramTest::logBetween(const std::string& first, const std::string& end)
{
    const std::vector<std::string>& all = calllog_entries();
    auto from = std::find(all.begin(), all.end(), first);
    // The end is sought from the first line on: with A, B, C, D in the log, "B" to "D" gives B and
    // C. A missing end takes the rest, a missing first line gives an empty list.
    auto to = end.empty() ? all.end() : std::find(from, all.end(), end);
    return std::vector<std::string>(from, to);
}

int indexIn(const std::vector<std::string>& log, const std::string& entry)
{
    // Compares whole lines and gives the earliest match.
    auto it = std::find(log.begin(), log.end(), entry);
    return it == log.end() ? -1 : static_cast<int>(it - log.begin());
}

} // namespace marlocktest
