// The library's start and end and the windows handed to it.
#include "main_fixture.h"

#include <cstring>
#include <string>

#include "di/distart.h"
#include "graf/vert.h"
#include "hi/hiuow.h"
#include "objs/calllog.h"
#include "objs/oglobals.h"

namespace {

using maintest::MainLibTest;

TEST_F(MainLibTest, TheNamesAreCutToTheirBuffers)
{
    const std::string appName(80, 'a');
    lstrcpyn(oglobals_getAppName(), appName.c_str(), OBJS_APP_NAME_SIZE);
    lstrcpyn(oglobals_getProgName(), "ABCDEFGHIJKLMNOPQRST", OBJS_PROG_NAME_SIZE);
    EXPECT_EQ(main_Init(nullptr, window()), 1);
    EXPECT_EQ(std::string(main_getCaption()), appName.substr(0, 63));
    EXPECT_EQ(std::string(main_getProgName()), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(main_getMainHwnd(), window());
}

TEST_F(MainLibTest, TheStatusBarSetterKeepsTheDropDownsByPositionAndGivesTheHelpMenu)
{
    HWND status = reinterpret_cast<HWND>(uintptr_t{0x3000});
    HMENU bar = GetMenu(window());
    EXPECT_EQ(main_setHwndStatus(status), GetSubMenu(bar, MAINMENU_HELP));
    EXPECT_EQ(main_getHwndStatus(), status);
    for (int i = 0; i < MAINMENU_COUNT; ++i)
        EXPECT_EQ(main_getDropDown(i), GetSubMenu(bar, i)) << i;
    HWND display = reinterpret_cast<HWND>(uintptr_t{0x4000});
    HWND objectBar = reinterpret_cast<HWND>(uintptr_t{0x5000});
    EXPECT_EQ(main_setHWndDisplay(display), display);
    EXPECT_EQ(main_setHwndObjBar(objectBar), objectBar);
    EXPECT_EQ(main_getHWndDisplay(), display);
    EXPECT_EQ(main_getHwndObjBar(), objectBar);
    // Windows that do not exist must not reach the tests after this one.
    main_setHwndStatus(nullptr);
    main_setHWndDisplay(nullptr);
    main_setHwndObjBar(nullptr);
}

TEST_F(MainLibTest, TheEndFreesTheLanesCommitsTheUndoUnitAndClosesTheHelpOnlyWhenItWasOpened)
{
    for (bool helpCalled : {false, true}) {
        SCOPED_TRACE(helpCalled ? "help was opened" : "no help");
        calllog_clear();
        hiuow_clear();
        plat_clearUserLog();
        setGbHelpCalled(helpCalled);
        EXPECT_EQ(main_Terminate(), 1);
        EXPECT_TRUE(calllog_entries().empty());
        for (int32_t table = 0; table < LANE_TABLES; ++table)
            EXPECT_EQ(vert_laneTableSize(table), 0) << "lane table " << table << " freed";
        EXPECT_EQ(hiuow_calls(), (std::vector<std::string>{"hiUOWCommitMenuUOW(1)"}));
        auto help = user.log(PlatLogKind::Help);
        if (helpCalled) {
            ASSERT_EQ(help.size(), 1u);
            EXPECT_EQ(help[0], "help \"" + std::string(getGszHelpFileName()) + "\" command 18 data none");
        } else {
            EXPECT_TRUE(help.empty());
        }
        EXPECT_EQ(getGbHelpCalled(), 0);
    }
}

TEST_F(MainLibTest, TheTraceMaskGoesToEveryLibrary)
{
    calllog_clear();
    EXPECT_EQ(setGdwTraceClassesEnabled(0x1F), 0x1Fu);
    EXPECT_EQ(getGdwTraceClassesEnabled(), 0x1Fu);
    EXPECT_EQ(calllog_entries(), (std::vector<std::string>{"graf_setGdwTraceClassesEnabled(0x1F)"}));
    EXPECT_EQ(di_getGdwTraceClassesEnabled(), 0x1Fu);
    EXPECT_EQ(objs_getGdwTraceClassesEnabled(), 0x1Fu);
}

TEST_F(MainLibTest, TheLibraryNeverRunsTheConversion)
{
    setPimbrelConversion(1);
    EXPECT_EQ(getPimbrelConversionFromMain(), 0);
    setPimbrelConversion(0);
}

} // namespace
