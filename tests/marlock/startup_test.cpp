// The program's start-up: the order of its steps and of the libraries'
// starts, the frame windows, the settings it reads, and the first message.
#include "program_fixture.h"

#include <plat/controls.h>
#include <plat/menu.h>

#include "main/cmdids.h"
#include "main/mainstatus.h"
#include "objs/objs.h"
#include "objs/oglobals.h"

namespace {

using marlocktest::indexIn;
using marlocktest::ProgramTest;

class StartUp : public ProgramTest {};

TEST_F(StartUp, StepsLibrariesAndHandOversComeInTheirOrderAndTheLogonIsTheFirstCommand)
{
    startStandalone();
    // The lambdas given to the scripted user are only queued here; they execute while run() below
    // is processing messages. The log is copied at idle, so entries made by the closing don't
    // enter the comparison.
    std::vector<std::string> atIdle;
    user.whenIdle([&] { atIdle = log(); });
    closeAndConfirm();
    EXPECT_EQ(run(), 0);

    const std::vector<std::string> expected = {
        "strings",
        "classes",
        "main window",
        "CMAPP",
        "object bar",
        "display",
        "status bar",
        "objs_Init",
        "seam rh_Init(0x0,0x0)",
        "hi_Init",
        // The data interface registers its display of host codes.
        "seam rh_setPtrToDiDisplayHIError(set)",
        "di_Init",
        "graf_Init",
        "main_Init",
        "version",
        "graf_setHWndDisplay",
        "graf_setHwndStatus",
        "windows handed over",
        "scroll bars hidden",
        // The empty configuration.
        "snake_clearCmInts",
        "connector_clearAllConnectorLists",
        // The end of its null unit of work.
        "snake_clearCmInts",
        "graf_InitPrinter",
        "initialised",
        "graf_setGdwTraceClassesEnabled(0x0)",
        "seam rh_setGdwTraceClassesEnabled(0x0)",
        "KWBTRACE",
        "WINDOWPOS",
        "shown",
    };
    // Lines not named in the expected list are dropped, but a listed line is kept as often as it
    // occurs. A step that runs twice, is missing or comes out of order therefore fails the
    // comparison. A line starting with "seam rh_Init" is rewritten to the form with zeros, so its
    // place is compared and its arguments are not.
    std::vector<std::string> seen;
    for (const std::string& line : atIdle)
        if (indexIn(expected, line) >= 0 || line.rfind("seam rh_Init", 0) == 0)
            seen.push_back(line.rfind("seam rh_Init", 0) == 0 ? "seam rh_Init(0x0,0x0)" : line);
    EXPECT_EQ(seen, expected);
    // Nothing but the logon (which reads the host trace switch for its
    // check box) and the menu state (which reads it for the check mark of
    // Activate NLT Trace) ran between the window being shown and the idle
    // loop: the logon command was the first message handled.
    auto shown = indexIn(atIdle, "shown");
    // An assertion that ends the test, because the result serves as an offset: with -1 the range
    // below would begin at the first entry and compare the whole log.
    ASSERT_GE(shown, 0);
    EXPECT_EQ(std::vector<std::string>(atIdle.begin() + shown + 1, atIdle.end()),
              (std::vector<std::string>{"seam rhGetNLTTrace()", "main_setMenuItems", "seam rhGetNLTTrace()"}));
}

TEST_F(StartUp, TheFrameHasItsTitledMainWindowChildrenAndStatusBarWithTheScrollBarsHidden)
{
    startStandalone();
    user.whenIdle([&] {
        MarlockState& s = state();
        // The empty configuration's title replaced the one of the creation.
        EXPECT_EQ(kwbtest::ScriptedUser::text(s.mainWindow), "Lattimer - (no configuration)");
        EXPECT_TRUE(IsWindowVisible(s.mainWindow));
        char name[64];
        GetClassName(s.objectBar, name, sizeof name);
        EXPECT_STREQ(name, "MARLOCK:OBJBAR");
        GetClassName(s.display, name, sizeof name);
        EXPECT_STREQ(name, "MARLOCK:DISPLAY");
        EXPECT_EQ(GetParent(s.objectBar), s.mainWindow);
        EXPECT_EQ(GetParent(s.display), s.mainWindow);
        const LONG style = GetWindowLong(s.display, GWL_STYLE);
        EXPECT_TRUE(style & WS_BORDER);
        // The mask holds both bits, so either bar left in the style fails this.
        EXPECT_FALSE(style & (WS_HSCROLL | WS_VSCROLL)) << "both bars hidden after creation";
        EXPECT_EQ(GetDlgCtrlID(s.status), static_cast<int>(STATUS_BAR_ID));
        // These two getters must return the very handles that the start-up gave to the library.
        EXPECT_EQ(objs_getHwndStatus(), s.status);
        EXPECT_EQ(objs_getHWndDisplay(), s.display);
        EXPECT_STREQ(oglobals_getAppName(), "Lattimer");
        EXPECT_STREQ(oglobals_getProgName(), "KWB");
        EXPECT_NE(GetMenu(s.mainWindow), nullptr);
        EXPECT_EQ(getKWBMode(), KWBMODE_STANDALONE);
    });
    closeAndConfirm();
    EXPECT_EQ(run(), 0);
}

// The messages are sent from inside the start-up, by the step observer, because no scripted step
// at idle could run early enough.
TEST_F(StartUp, BeforeInitialisationTheWindowsPassEveryMessageToTheDefaultProcedure)
{
    marlock_setStepObserver([](const char* step) {
        // Each step is recorded here because logBetween below needs the names "status bar" and
        // "initialised" as its limits.
        calllog_record(step);
        // At this step the main window, object bar and display exist already, while "initialised"
        // is still to come.
        if (std::string(step) != "status bar")
            return;
        MarlockState& s = marlock_state();
        // SendMessage returns only after the window procedure has handled the message, so the flag
        // read below already shows any effect of the command.
        SendMessage(s.mainWindow, WM_COMMAND, IDM_VIEW_OBJECT_BAR, 0);
        SendMessage(s.display, WM_HSCROLL, SB_PAGERIGHT, 0);
        SendMessage(s.objectBar, WM_MOUSEMOVE, 0, 0);
        calllog_record(s.objectBarShown ? "object bar still shown" : "object bar hidden");
    });
    startStandalone();
    closeAndConfirm();
    EXPECT_EQ(run(), 0);
    auto before = logBetween("status bar", "initialised");
    // SB_PAGERIGHT is 3, hence the 3 in the entry a handled scroll would have left.
    EXPECT_EQ(indexIn(before, "paint_WM_HSCROLL(3, 0)"), -1);
    EXPECT_EQ(indexIn(before, "mouse_NCMOUSEMOVE(0, 0, 0)"), -1);
    // This entry also proves that the observer got past its three messages; without it, the two
    // absences above would hold even if nothing had been sent.
    EXPECT_GE(indexIn(before, "object bar still shown"), 0);
}

TEST_F(StartUp, WindowPosMovesTheWindowOnlyWhenItsFirstNumberDiffersFromItsThird)
{
    // In "0,0,800,600" the first number 0 differs from the third, 800, so the window moves there.
    // In "5,5,5,5" they are equal and the window keeps the 800 by 600 rectangle at 32,32, just as
    // with no setting.
    struct Case {
        const char* value; // null: the key is absent
        RECT expected;
    } cases[] = {
        {"0,0,800,600", {0, 0, 800, 600}},
        {"5,5,5,5", {32, 32, 832, 632}},
        {nullptr, {32, 32, 832, 632}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "absent");
        // The program starts three times in one process, so each pass needs fresh state and
        // unregistered window classes, as registering an existing class name fails. On a pass
        // where a class isn't registered, UnregisterClass merely returns false.
        state() = MarlockState{};
        for (const char* name : {"MARLOCK:MAIN", "MARLOCK:OBJBAR", "MARLOCK:DISPLAY"})
            UnregisterClass(name, plat_moduleHandle(nullptr));
        // Must be set before run(), since the start-up reads it.
        setSetting("WINDOWPOS", c.value);
        startStandalone();
        user.whenIdle([&] {
            RECT r;
            GetWindowRect(state().mainWindow, &r);
            EXPECT_EQ(r.left, c.expected.left);
            EXPECT_EQ(r.top, c.expected.top);
            EXPECT_EQ(r.right, c.expected.right);
            EXPECT_EQ(r.bottom, c.expected.bottom);
        });
        closeAndConfirm();
        EXPECT_EQ(run(), 0);
    }
}

TEST_F(StartUp, TheTraceMaskOfKwbtraceGoesToEveryLibrary)
{
    // The value is read as hexadecimal without a prefix: "1F" becomes 0x1F, which is 31.
    setSetting("KWBTRACE", "1F");
    startStandalone();
    closeAndConfirm();
    EXPECT_EQ(run(), 0);
    EXPECT_GE(indexIn(log(), "graf_setGdwTraceClassesEnabled(0x1F)"), 0);
    EXPECT_GE(indexIn(log(), "seam rh_setGdwTraceClassesEnabled(0x1F)"), 0);
    // This library is checked through its getter, the other two through their logged calls.
    EXPECT_EQ(objs_getGdwTraceClassesEnabled(), 0x1Fu);
}

} // namespace
