// The main window at work: the logon command, closing and the shutdown,
// the end of the session, the bars and their layout, keyboard scrolling.
#include "program_fixture.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include <plat/controls.h>
#include <plat/entry.h>
#include <plat/menu.h>

#include "di/dierror.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "objs/status.h"

namespace {

using marlocktest::indexIn;
using marlocktest::ProgramTest;

// The list is both filter and expectation: shutdownCalls() keeps only log lines found here, so a
// comparison with it checks the order and the number of these calls at once. A shutdown call that
// is not listed here goes unnoticed by the tests that compare the two.
const std::vector<std::string> kShutdown = {"hiUOWCommitMenuUOW(1)", "seam rhTerm()"};
// In a fatal state the Undo menu's unit is not committed.
const std::vector<std::string> kFatalShutdown = {"seam rhTerm()"};

// The line that shows the command ran: the attachment check after it.
std::string commandRan(UINT id)
{
    // The result has to match a whole log line, so the wording must stay in step with what the
    // program records. An item named CMIDM_ZOOMIN gives
    // "CheckDAIMatch(command_doMenuItem(CMIDM_ZOOMIN))".
    return std::string("CheckDAIMatch(command_doMenuItem(") + command_itemName(id) + "))";
}

// The shutdown's calls in the log, in their order.
std::vector<std::string> shutdownCalls()
{
    // Repeats are kept, so a shutdown that ran twice would give four entries instead of two. The
    // filter also serves the fatal case, because the one line of kFatalShutdown is in kShutdown
    // too.
    std::vector<std::string> seen;
    for (const std::string& line : calllog_entries())
        if (indexIn(kShutdown, line) >= 0)
            seen.push_back(line);
    return seen;
}

// A failed stat of whatever cause counts as absent, and a directory counts as present.
bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// A test first queues what the user will do and check, then calls run(), which plays those steps
// in order from inside the program. Expectations within a step see the live windows; those after
// run() see what the finished program left behind. Locals that a step captures by reference must
// therefore live until run() returns.
class MainWindow : public ProgramTest {
protected:
    // Gives the rectangle in client coordinates of the main window. Only the top left corner is
    // converted, and the size is then added to it, so a child placed at (1, 1) with size 10 by 10
    // gives {1, 1, 11, 11}.
    RECT childRect(HWND child)
    {
        RECT r;
        GetWindowRect(child, &r);
        POINT p{r.left, r.top};
        ScreenToClient(state().mainWindow, &p);
        return RECT{p.x, p.y, p.x + (r.right - r.left), p.y + (r.bottom - r.top)};
    }
    // The origin is (0, 0), so right and bottom are also the width and height, and they compare
    // directly with what childRect() returns.
    RECT client()
    {
        RECT r;
        GetClientRect(state().mainWindow, &r);
        return r;
    }
    int height(HWND w)
    {
        RECT r = childRect(w);
        return r.bottom - r.top;
    }
    std::string imtTracePath() { return appDataDir() + "/Corvell/Lattimer/imttrace.txt"; }
};

// The program runs twice in one process, first without and then with a file on its command line.
// The same checks serve both runs, with the pending flag deciding whether the open command must be
// in the log or must be missing from it.
TEST_F(MainWindow, StandaloneSetsTheModeAndStatusAndOpensAPendingFileThroughCommand1101)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    for (bool pending : {false, true}) {
        SCOPED_TRACE(pending ? "a file on the command line" : "none");
        // The second run has to start from a fresh state record, not from the handles and flags
        // the first run left in it.
        state() = MarlockState{};
        // Window classes outlive their windows, and registering a name that is still registered
        // fails. They are removed here so that the next run can register its own.
        for (const char* name : {"MARLOCK:MAIN", "MARLOCK:OBJBAR", "MARLOCK:DISPLAY"})
            UnregisterClass(name, plat_moduleHandle(nullptr));
        calllog_clear();
        startStandalone();
        user.whenIdle([&] {
            EXPECT_EQ(getKWBMode(), KWBMODE_STANDALONE);
            EXPECT_STREQ(status_getFieldText(1), "Standalone");
            EXPECT_EQ(indexIn(log(), commandRan(IDM_FILE_OPEN)) >= 0, pending);
            // GetMenuState returns 0xFFFFFFFF when the menu has no such item, so this tells a
            // removed item from one that is only grey.
            EXPECT_EQ(GetMenuState(GetMenu(state().mainWindow), IDM_FILE_REFRESH_CONFIGURATION, MF_BYCOMMAND),
                      0xFFFFFFFFu)
                << "the menu state was set after the logon: Refresh is removed";
            if (pending) {
                EXPECT_STREQ(fMgmt_getCFGName(), path.c_str()) << "opened";
                EXPECT_FALSE(main_hasConfigFileName()) << "the open took the pending name";
            }
        });
        closeAndConfirm();
        EXPECT_EQ(run(pending ? path : ""), 0);
    }
}

// The command line carries the destination, user and password, so the first logon is tried without
// the dialog. Its refusal brings up the message box and after it the LOGIN dialog, and the two
// answers are queued in that order.
TEST_F(MainWindow, AnAutomaticLogonRunsHiddenTakesThePasswordAndShowsTheDialogWhenRefused)
{
    // A host to log on to: the fields pass, and the trace switch is refused.
    setSetting("TCPIPHOST", "HOST");
    // The scripted return code is the one expected back in the error log below. The log is cleared
    // first so that exactly one entry can be asserted.
    host.script("rhSetNLTTrace", 0, RH_RC_STANDALONE);
    diClearHIErrorLog();
    user.answerBox(IDOK, {"\nLocal error 10007.", {}, {}});
    user.answerDialog("LOGIN", [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(IsWindowVisible(d.hwnd())) << "shown after the refused logon";
        EXPECT_EQ(d.text(3004), "U");
        EXPECT_EQ(d.text(3005), "") << "the password it was given is emptied";
        // The whole buffer is compared with zeros, not just the text up to the first null, so
        // characters of the password left behind a terminator would fail here too.
        EXPECT_EQ(std::string(state().logon.password, sizeof state().logon.password),
                  std::string(sizeof state().logon.password, '\0'))
            << "the record keeps no copy";
        ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
        EXPECT_EQ(diDisplayHIErrorLog()[0].code, static_cast<uint32_t>(RH_RC_STANDALONE));
        d.click(3017);
    });
    closeAndConfirm();
    EXPECT_EQ(run("DEST=H ID=U PASSWORD=SECRET"), 0);
}

// The same close request is made twice, answered first with No and then with Yes. After No neither
// library call may be in the log; after Yes both must be there, and run() must return.
TEST_F(MainWindow, ClosingAsksNoLeavesAllAndYesShutsDownInOrderAndEndsTheLoop)
{
    startStandalone();
    user.whenIdle([] {
        // Paint permission is switched on beforehand so that both later checks mean something: it
        // must still be 1 after No and must be 0 after the shutdown.
        setOKToPaint(1);
        plat_userClose(marlock_state().mainWindow);
    });
    user.answerBox(IDNO, {"Do you really want to exit KWB ?", "Lattimer", std::nullopt});
    user.whenIdle([&] {
        EXPECT_TRUE(IsWindow(state().mainWindow));
        EXPECT_TRUE(shutdownCalls().empty());
        EXPECT_EQ(getOKToPaint(), 1);
    });
    closeAndConfirm();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(shutdownCalls(), kShutdown);
    EXPECT_EQ(getOKToPaint(), 0);
    EXPECT_FALSE(IsWindow(state().mainWindow));
}

TEST_F(MainWindow, ExitFromTheMenuAsksAndNoLeavesTheMenuUsable)
{
    startStandalone();
    user.whenIdle([] { plat_userMenuCommand(marlock_state().mainWindow, IDM_FILE_EXIT); });
    user.answerBox(IDNO, {"Do you really want to exit KWB ?", "Lattimer", std::nullopt});
    user.whenIdle([&] {
        EXPECT_TRUE(IsWindow(state().mainWindow));
        EXPECT_TRUE(shutdownCalls().empty());
        // The second Exit comes from the same menu after the refusal, which shows that the No left
        // the command working. Its box is answered with Yes below and ends the run.
        plat_userMenuCommand(state().mainWindow, IDM_FILE_EXIT);
    });
    user.answerBox(IDYES, {"Do you really want to exit KWB ?", "Lattimer", std::nullopt});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(shutdownCalls(), kShutdown);
}

// No box answer is queued, since the close must go straight to the shutdown. Only rhTerm() is
// expected, without the commit that comes first in the ordinary case.
TEST_F(MainWindow, InAFatalStateClosingAsksNoQuestion)
{
    startStandalone();
    user.whenIdle([] {
        setCannotContinue(1);
        plat_userClose(marlock_state().mainWindow);
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(shutdownCalls(), kFatalShutdown);
    // The flag outlives the run, so it is put back for tests that follow in the same process. The
    // checks above are EXPECTs, which do not return on failure, so this line is still reached.
    setCannotContinue(0);
}

// The end-of-session query arrives twice and is followed by an ordinary close, three occasions to
// shut down. The log must still hold one set of calls at the end.
TEST_F(MainWindow, TheEndOfTheSessionShutsDownOnceAndWritesTheTraceFileOnce)
{
    setTraceSetting("IMTWriteOnExit", "1");
    startStandalone();
    user.whenIdle([&] {
        // SendMessage returns only after the window has handled the message, so the shutdown calls
        // and the trace file can be checked on the next lines. The result 1 lets the session end.
        EXPECT_EQ(SendMessage(state().mainWindow, WM_QUERYENDSESSION, 0, 0), 1);
        EXPECT_EQ(shutdownCalls(), kShutdown);
        EXPECT_TRUE(exists(imtTracePath()));
        // The file is deleted after the first query, so finding it again at the end would mean
        // that it was written a second time.
        std::remove(imtTracePath().c_str());
        EXPECT_EQ(SendMessage(state().mainWindow, WM_QUERYENDSESSION, 0, 0), 1);
        EXPECT_TRUE(IsWindow(state().mainWindow)) << "not destroyed";
        plat_userClose(state().mainWindow);
    });
    user.answerBox(IDYES, {"Do you really want to exit KWB ?", "Lattimer", std::nullopt});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(shutdownCalls(), kShutdown) << "no library ended twice";
    EXPECT_FALSE(exists(imtTracePath())) << "no second trace file";
}

TEST_F(MainWindow, WithoutTheSettingNoTraceFileIsWritten)
{
    startStandalone();
    closeAndConfirm();
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(exists(imtTracePath()));
}

// Each menu command is sent at the end of one idle step and its effect is checked in the next. The
// display has to fill what is left: from 18 down to the status bar at first, and the whole client
// area once both bars are hidden.
TEST_F(MainWindow, TheBarsFlipWithTheirItemsAndTheDisplayTakesWhatTheyLeave)
{
    // The bar items are grey while no file is open.
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    // Measured in the first step and compared in a later one, after the status bar was hidden and
    // shown again.
    int statusHeight = 0;
    user.whenIdle([&] {
        MarlockState& s = state();
        const RECT area = client();
        RECT bar = childRect(s.objectBar);
        EXPECT_EQ(bar.top, 0);
        EXPECT_EQ(bar.bottom, 18);
        EXPECT_EQ(bar.right, area.right);
        statusHeight = height(s.status);
        ASSERT_GT(statusHeight, 0);
        RECT status = childRect(s.status);
        EXPECT_EQ(status.bottom, area.bottom);
        RECT display = childRect(s.display);
        EXPECT_EQ(display.top, 18);
        EXPECT_EQ(display.bottom, area.bottom - statusHeight);
        plat_userMenuCommand(s.mainWindow, IDM_VIEW_OBJECT_BAR);
    });
    user.whenIdle([&] {
        MarlockState& s = state();
        EXPECT_EQ(s.objectBarShown, 0);
        EXPECT_FALSE(GetMenuState(GetMenu(s.mainWindow), IDM_VIEW_OBJECT_BAR, MF_BYCOMMAND) & MF_CHECKED);
        plat_userMenuCommand(s.mainWindow, IDM_VIEW_STATUS_BAR);
    });
    user.whenIdle([&] {
        MarlockState& s = state();
        EXPECT_FALSE(IsWindowVisible(s.status));
        RECT display = childRect(s.display);
        RECT area = client();
        EXPECT_EQ(display.top, 0);
        EXPECT_EQ(display.bottom, area.bottom);
        EXPECT_EQ(display.right, area.right);
        plat_userMenuCommand(s.mainWindow, IDM_VIEW_STATUS_BAR);
    });
    user.whenIdle([&] {
        MarlockState& s = state();
        EXPECT_TRUE(IsWindowVisible(s.status));
        EXPECT_EQ(height(s.status), statusHeight) << "its previous height";
        EXPECT_TRUE(GetMenuState(GetMenu(s.mainWindow), IDM_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED);
        // Minimised: no child moves; restored: laid out again.
        RECT before = childRect(s.display);
        MoveWindow(s.mainWindow, 0, 0, 500, 400, TRUE);
        RECT resized = childRect(s.display);
        EXPECT_NE(resized.right, before.right);
        // The display is deliberately put out of place, with its right edge at 1 + 10 = 11. A
        // minimise must leave that 11 alone, and a restore must bring the edge back to the client
        // width. Both messages carry a size of 0, so the restored layout cannot come from the
        // message's own size.
        SetWindowPos(s.display, nullptr, 1, 1, 10, 10, SWP_NOZORDER);
        SendMessage(s.mainWindow, WM_SIZE, SIZE_MINIMIZED, 0);
        EXPECT_EQ(childRect(s.display).right, 11);
        SendMessage(s.mainWindow, WM_SIZE, SIZE_RESTORED, 0);
        EXPECT_EQ(childRect(s.display).right, client().right);
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

// The mouse moves that reach the display window, in the call log.
WNDPROC g_displayProc = nullptr;
// Stands in front of the display's own window procedure and passes every message on, so the
// display goes on behaving as before. The coordinates logged are relative to the display's client
// area.
LRESULT CALLBACK recordDisplayMoves(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE)
        calllog_record("display WM_MOUSEMOVE(" + std::to_string(GET_X_LPARAM(lParam)) + ", " +
                       std::to_string(GET_Y_LPARAM(lParam)) + ")");
    return CallWindowProc(g_displayProc, hwnd, message, wParam, lParam);
}

TEST_F(MainWindow, KeysScrollTheDisplayAndTheHoveredObjectFollowsOnlyWithTheCursorInside)
{
    // The first number in an expected line is the scroll code: 0 and 1 step by a line, 2 and 3 by
    // a page. Ctrl turns the page keys from vertical to horizontal scrolling, while Ctrl with the
    // left arrow must do nothing.
    struct Case {
        UINT vk;
        UINT modifiers;
        const char* expected; // null: nothing reaches the display
    } cases[] = {
        {VK_PRIOR, 0, "paint_WM_VSCROLL(2, 0)"},
        {VK_NEXT, FCONTROL, "paint_WM_HSCROLL(3, 0)"},
        {VK_PRIOR, FCONTROL, "paint_WM_HSCROLL(2, 0)"},
        {VK_NEXT, 0, "paint_WM_VSCROLL(3, 0)"},
        {VK_LEFT, 0, "paint_WM_HSCROLL(0, 0)"},
        {VK_UP, 0, "paint_WM_VSCROLL(0, 0)"},
        {VK_RIGHT, 0, "paint_WM_HSCROLL(1, 0)"},
        {VK_DOWN, 0, "paint_WM_VSCROLL(1, 0)"},
        {VK_LEFT, FCONTROL, nullptr},
        {VK_HOME, 0, "CheckDAIMatch(command_doMenuItem(CMIDM_ZOOMOUT))"},
        {VK_END, 0, "CheckDAIMatch(command_doMenuItem(CMIDM_ZOOMIN))"},
    };
    startStandalone();
    // The display window exists only once the program is running, so the recorder is installed
    // from the first idle step, ahead of the key steps queued below.
    user.whenIdle([] {
        HWND display = marlock_state().display;
        g_displayProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(display, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&recordDisplayMoves)));
    });
    for (bool inside : {false, true}) {
        for (const Case& c : cases) {
            // The case is captured by reference because the table lives until run() returns. The
            // inside flag is a loop variable that is gone by then, so it is captured by value.
            user.whenIdle([&c, inside] {
                MarlockState& s = marlock_state();
                // The point (40, 30) is in the display's client coordinates and is converted to
                // the screen before the cursor is set, so the recorded move shows (40, 30) again.
                // The point (2000, 2000) is used as a screen position outside the display.
                POINT p{inside ? 40 : 2000, inside ? 30 : 2000};
                if (inside)
                    ClientToScreen(s.display, &p);
                SetCursorPos(p.x, p.y);
                // With no file open the zoom items are grey, and a grey
                // item's accelerator is swallowed.
                for (UINT zoom : {IDM_VIEW_ZOOM_OUT, IDM_VIEW_ZOOM_IN})
                    EnableMenuItem(GetMenu(s.mainWindow), zoom, MF_BYCOMMAND | MF_ENABLED);
                // Cleared after the cursor is placed and just before the key, so that a mouse move
                // caused by the placing is not taken for one caused by the scroll.
                calllog_clear();
                plat_userKey(s.mainWindow, c.vk, c.modifiers);
            });
            user.whenIdle([&c, inside] {
                SCOPED_TRACE(std::to_string(c.vk) + (c.modifiers ? " with Ctrl" : "") + (inside ? " inside" : ""));
                std::vector<std::string> expected;
                if (c.expected)
                    expected.push_back(c.expected);
                // Only scrolling brings a mouse move; the zoom commands must not. Page Down with
                // the cursor inside expects "paint_WM_VSCROLL(3, 0)" and then "display
                // WM_MOUSEMOVE(40, 30)", in that order.
                const bool scrolls = c.expected && std::string(c.expected).rfind("paint_", 0) == 0;
                if (scrolls && inside)
                    expected.push_back("display WM_MOUSEMOVE(40, 30)");
                // Keeps scrolls, display moves and commands in log order. Size messages are left
                // out, since they are not what the key is tested for.
                std::vector<std::string> seen;
                for (const std::string& line : calllog_entries())
                    if (line.rfind("paint_WM_", 0) == 0 && line != "paint_WM_SIZE")
                        seen.push_back(line);
                    else if (line.rfind("display WM_MOUSEMOVE", 0) == 0 || line.rfind("CheckDAIMatch", 0) == 0)
                        seen.push_back(line);
                EXPECT_EQ(seen, expected);
            });
        }
    }
    closeAndConfirm();
    EXPECT_EQ(run(), 0);
}

// Each key is pressed in one idle step and checked in the next, with the message boxes its command
// raises answered in between. A new entry whose command shows a box needs its own answer there.
TEST_F(MainWindow, TheAcceleratorsGiveTheirCommandsAndF9AlwaysEditsTheSelection)
{
    struct Case {
        UINT vk;
        UINT modifiers;
        UINT command;
    } cases[] = {
        {VK_BACK, FALT, 2101},
        {VK_DELETE, 0, 2201},
        {VK_HOME, FCONTROL, 3201},
        {VK_END, FCONTROL, 3204},
        {'F', FCONTROL, 6103},
        {'R', FCONTROL, 61011},
        {'A', FCONTROL, 10011},
        {'A', FCONTROL | FSHIFT, 10010},
        {'7', FCONTROL | FSHIFT, 10012},
        {VK_F1, 0, 9101},
        {VK_F3, 0, 34012},
        {VK_F4, FSHIFT, 3302},
        {VK_F9, 0, 2301},
        {VK_F12, 0, 3101},
    };
    startStandalone();
    for (const Case& c : cases) {
        user.whenIdle([&c] {
            // The menu state greys most items standalone with no file, and
            // a grey item's accelerator is swallowed.
            EnableMenuItem(GetMenu(marlock_state().mainWindow), c.command, MF_BYCOMMAND | MF_ENABLED);
            calllog_clear();
            plat_userKey(marlock_state().mainWindow, c.vk, c.modifiers);
        });
        // Cropping without a selection says so.
        if (c.command == 3302)
            user.answerBox(IDOK, {std::nullopt, std::nullopt, MB_OK | MB_ICONERROR});
        // Standalone the registry of system images cannot be read: the
        // Operations commands' refresh says so.
        if (c.command == 6103 || c.command == 61011)
            user.answerBox(IDOK, {"KWB received unexpected output from NLT host.", std::nullopt, std::nullopt});
        // No help file is installed here, which help says once.
        if (c.command == 9101)
            user.answerBox(IDOK, {std::nullopt, std::nullopt, MB_OK | MB_ICONINFORMATION});
        user.whenIdle([&c] {
            // Comparing the whole list with a single entry shows both that the right command ran
            // and that no other ran with it.
            std::vector<std::string> commands;
            for (const std::string& line : calllog_entries())
                if (line.rfind("CheckDAIMatch", 0) == 0)
                    commands.push_back(line);
            EXPECT_EQ(commands, std::vector<std::string>{commandRan(c.command)}) << c.vk;
            EXPECT_EQ(command_getCurrentCommand(), c.command) << c.vk;
        });
    }
    closeAndConfirm();
    EXPECT_EQ(run(), 0);
}

// The call log on standard error as the process ends, for a death test's
// parent to read.
void printLogAtExit()
{
    // An exit handler also runs when the program itself calls exit deep inside run(), where no
    // code of the test would get another turn. The lambda captures nothing, as atexit takes a
    // plain function pointer.
    std::atexit([] {
        for (const std::string& line : calllog_entries())
            std::fprintf(stderr, "%s\n", line.c_str());
    });
}

using MainWindowDeathTest = MainWindow;

// The printer start marks positions dirty, so the commit rebuilds the diagram.
constexpr char kShutdownOnStderr[] = "hiUOWCommitMenuUOW\\(1\\)\ndiagram_build\nseam rhTerm";

TEST_F(MainWindowDeathTest, CancellingTheLogonShutsDownWithoutAQuestionAndEndsWithCode0)
{
    // The lambda runs in the child process of the death test, so the parent sees only its exit
    // code and its standard error.
    auto cancel = [this] {
        printLogAtExit();
        user.answerDialog("ABOUT", [](kwbtest::Dialog&) { plat_userAdvanceClock(15000); });
        user.answerDialog("LOGIN", [](kwbtest::Dialog& d) { d.click(IDCANCEL); });
        run();
        // Reached only if run() returns. The code 1 then fails the test, so code 0 shows that the
        // program ended the process itself.
        std::exit(1);
    };
    // Cancelling ends through the immediate exit: a fatal state.
    EXPECT_EXIT(cancel(), ::testing::ExitedWithCode(0), "seam rhTerm");
}

TEST_F(MainWindowDeathTest, SigtermEndsTheSessionThroughTheShutdownWithCode0)
{
    auto terminate = [this] {
        printLogAtExit();
        startStandalone();
        // Raised from an idle step, so the signal arrives while the message loop is running and
        // the main window is up.
        user.whenIdle([] { std::raise(SIGTERM); });
        char program[] = "qavkwb";
        char* argv[] = {program, nullptr};
        ::unsetenv("KWB_UI_SCRIPT");
        // The program is entered through the platform's entry point instead of run(), with a
        // null-terminated argument list built by hand.
        plat_winMainEntry(1, argv, WinMain);
        std::exit(1);
    };
    // The pattern spans three neighbouring log lines, so the commit, the rebuild of the diagram
    // and the library's end must follow each other with nothing logged in between.
    EXPECT_EXIT(terminate(), ::testing::ExitedWithCode(0), kShutdownOnStderr);
}

} // namespace
