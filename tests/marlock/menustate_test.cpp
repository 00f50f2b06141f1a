// The menu after the logon at start-up, standalone: with the file named on
// the command line (opened after the logon), as the road shows it, and
// without one; and the Undo item's key.
#include "program_fixture.h"

#include <algorithm>
#include <set>

#include <plat/menu.h>

#include "main/command.h"
#include "main/menustate.h"
#include "main/uow.h"
#include "objs/oglobals.h"
#include "objs/undo.h"

namespace {

using marlocktest::ProgramTest;

class StartMenu : public ProgramTest {
protected:
    static HMENU menu() { return GetMenu(marlock_state().mainWindow); }
    static bool exists(UINT id) { return GetMenuState(menu(), id, MF_BYCOMMAND) != 0xFFFFFFFFu; }
    static bool grey(UINT id) { return (GetMenuState(menu(), id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
};

TEST_F(StartMenu, WithTheFileOfTheCommandLineTheMenuShowsAnUnchangedOpenWorkFile)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    user.whenIdle([] {
        EXPECT_TRUE(grey(1103));
        EXPECT_FALSE(grey(1104));
        EXPECT_FALSE(grey(2602));
        for (UINT id : {2101u, 2201u, 2301u, 2302u, 4101u})
            EXPECT_TRUE(grey(id)) << id;
        EXPECT_FALSE(exists(1206));
        // Standalone, unchanged, a work file open: the table greys the rows
        // flagged for a file open, unchanged, no host session and no host
        // session on a work file. Rows with rules of their own are left out.
        const std::set<int32_t> ownRules = {1201, 1301, 1305, 1402, 1403, 1404, 3101, 3201, 3202, 3203,
                                            3204, 243,  3403, 3503, 7201, 1302, 1303, 1304, 1210, 1211,
                                            1212, 7204, 2418, 7205, 7206, 7203, 7301, 1206};
        for (const MenuStateRow* row = menuStateTable; row->id != 0; ++row) {
            const UINT id = static_cast<UINT>(row->id);
            if (ownRules.count(row->id) || !exists(id))
                continue;
            const bool expected = row->grey[MENU_WORK_FILE] || row->grey[MENU_UNCHANGED] || row->grey[MENU_FILE_OPEN] ||
                                  row->grey[MENU_NO_HOST] || row->grey[MENU_NO_HOST_WORK];
            EXPECT_EQ(grey(id), expected) << "item " << id;
        }
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

TEST_F(StartMenu, WithoutAFileOnlyTheItemsThatOpenOneAreEnabledInTheFileMenu)
{
    startStandalone();
    user.whenIdle([] {
        for (UINT id : {1101u, 1305u, 1501u})
            EXPECT_FALSE(grey(id)) << id;
        EXPECT_TRUE(grey(1104));
    });
    closeAndConfirm();
    EXPECT_EQ(run(), 0);
}

constexpr UINT kSetTitle = 49001;

// A change through the dispatcher: the chart title, in the command's unit.
int32_t setTitle(UINT, int32_t*, int32_t*)
{
    uow_start(__FILE_NAME__, __LINE__);
    undo_saveData(const_cast<char*>(getChartTitle()), OBJS_CHART_TEXT_MAX + 1);
    setChartTitle("Changed plan");
    uow_end("title");
    return 1;
}

// The dispatcher's runs of Undo since the call log was cleared.
int undoRuns()
{
    const std::string ran = std::string("command_doMenuItem(") + command_itemName(2101) + ")";
    const std::vector<std::string>& lines = calllog_entries();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(ran) != std::string::npos; }));
}

TEST_F(StartMenu, AltBackspaceUndoesTheLastChangeAndGivesNoCommandWhileUndoIsGrey)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    command_setTestHandler(kSetTitle, &setTitle);
    startStandalone();
    std::string before;
    user.whenIdle([&] {
        before = getChartTitle();
        main_command(kSetTitle);
    });
    user.whenIdle([&] {
        EXPECT_STREQ(getChartTitle(), "Changed plan");
        EXPECT_FALSE(grey(2101));
        calllog_clear();
        plat_userKey(marlock_state().mainWindow, VK_BACK, FALT);
    });
    user.whenIdle([&] {
        EXPECT_EQ(undoRuns(), 1);
        EXPECT_EQ(getChartTitle(), before);
        EXPECT_TRUE(grey(2101));
        calllog_clear();
        plat_userKey(marlock_state().mainWindow, VK_BACK, FALT);
    });
    user.whenIdle([&] { EXPECT_EQ(undoRuns(), 0); });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    command_setTestHandler(0, nullptr);
}

} // namespace
