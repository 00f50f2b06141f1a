// The about box: the splash at start and the box of the Help menu.
#include "program_fixture.h"

#include <plat/dlg.h>

#include "main/cmdids.h"
#include "marlockres.h"

namespace {

using marlocktest::indexIn;
using marlocktest::ProgramTest;

// The release line expected in the box. The splash, and the Help menu's box with version detail 0,
// show exactly this; otherwise the Help menu's box has the version after it.
constexpr char kReleaseLine[] = "Strata V2R5 SL2612";

class About : public ProgramTest {
protected:
    // Help > About from the running program; `act` answers the box.
    void fromHelpMenu(std::function<void(kwbtest::Dialog&)> act)
    {
        // Everything up to run() only prepares the scripted user; the box opens and is answered
        // while run() is working.
        startStandalone();
        user.whenIdle([] {
            // Drops the calls logged during start, so that what a test finds in the log afterwards
            // came from the menu command or later.
            calllog_clear();
            plat_userMenuCommand(marlock_state().mainWindow, IDM_HELP_ABOUT);
        });
        user.answerDialog("ABOUT", std::move(act));
        closeAndConfirm();
        EXPECT_EQ(run(), 0);
    }
};

TEST_F(About, TheSplashClosesAfterItsTimeOrWithOkAndNeverShowsTheVersion)
{
    for (bool byTimer : {true, false}) {
        SCOPED_TRACE(byTimer ? "timer" : "OK");
        // The program runs twice in one process. Its state is reset and its window classes are
        // unregistered, so that the second run starts like the first.
        state() = MarlockState{};
        for (const char* name : {"MARLOCK:MAIN", "MARLOCK:OBJBAR", "MARLOCK:DISPLAY"})
            UnregisterClass(name, plat_moduleHandle(nullptr));
        user.answerDialog("ABOUT", [byTimer](kwbtest::Dialog& d) {
            EXPECT_EQ(GetWindow(d.hwnd(), GW_OWNER), nullptr) << "no owner";
            EXPECT_EQ(d.text(IDC_ABOUT_RELEASE), kReleaseLine);
            EXPECT_EQ(d.text(IDC_ABOUT_APPNAME), "Lattimer");
            EXPECT_EQ(d.text(IDC_ABOUT_DESCRIPTION), "");
            if (!byTimer) {
                d.click(IDC_ABOUT_OK);
                return;
            }
            // The clock is moved by 14999 ms and then by 1 ms, so the splash has to close by
            // itself at 15000 ms; nothing is clicked in this round.
            plat_userAdvanceClock(14999);
            EXPECT_TRUE(IsWindow(d.hwnd())) << "still open 1 ms before its time";
            plat_userAdvanceClock(1);
        });
        user.answerDialog("LOGIN", [](kwbtest::Dialog& d) { d.click(3017); });
        closeAndConfirm();
        EXPECT_EQ(run(), 0);
    }
}

TEST_F(About, FromTheHelpMenuItHasNoTimerShowsTheVersionAndRereadsTheTraceMask)
{
    fromHelpMenu([](kwbtest::Dialog& d) {
        EXPECT_EQ(GetWindow(d.hwnd(), GW_OWNER), marlock_state().mainWindow);
        EXPECT_EQ(d.text(IDC_ABOUT_RELEASE), std::string(kReleaseLine) + " v185.4550");
        // Four times the splash's 15000 ms, so a timer of that length would have closed the box by
        // now.
        plat_userAdvanceClock(60000);
        EXPECT_TRUE(IsWindow(d.hwnd())) << "no timer";
        d.click(IDC_ABOUT_OK);
    });
    EXPECT_GE(indexIn(log(), "graf_setGdwTraceClassesEnabled(0x0)"), 0) << "the trace mask read again";
}

TEST_F(About, WithDisplayVersionDetail0TheReleaseLineStandsAlone)
{
    // Must be set before fromHelpMenu, which runs the program to its end.
    setSetting("DISPLAYVERSIONDETAIL", "0");
    fromHelpMenu([](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(IDC_ABOUT_RELEASE), kReleaseLine);
        d.key(VK_ESCAPE);
    });
}

TEST_F(About, ALongReleaseLineIsCutBeforeTheVersion)
{
    // A line of 43 characters is kept whole. One of 44 is cut to its first 41 and three dots,
    // again 44 characters, and the version follows uncut.
    struct Case {
        std::string line;
        std::string shown;
    } cases[] = {
        {"short", "short v185.4550"},
        {std::string(43, 'a'), std::string(43, 'a') + " v185.4550"},
        {std::string(44, 'a'), std::string(41, 'a') + "... v185.4550"},
        {std::string(3000, 'a'), std::string(41, 'a') + "... v185.4550"},
    };
    for (const Case& c : cases) {
        // Much smaller than the longest line of 3000 characters, so the cut also has to keep the
        // result within the size passed.
        char out[128];
        marlock_versionLine(c.line.c_str(), out, sizeof out);
        EXPECT_EQ(out, c.shown) << c.line.size();
    }
}

} // namespace
