// The status bar's help for the highlighted item of the main menu.
#include "program_fixture.h"

#include <functional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/menu.h>

#include "graf/graf.h"
#include "main/mainstatus.h"
#include "objs/msgcat.h"
#include "objs/status.h"

namespace {

using marlocktest::ProgramTest;

// Sends the main window the message Windows sends when a menu item is highlighted, then compares
// part 0 of the status bar with a numbered catalogue text. The program tests queue their steps
// with whenIdle and closeAndConfirm before run(), which carries them out, so whatever a step
// captures by reference must outlive run(). One test needs no running program and asks the lookup
// function directly.
class MenuHelp : public ProgramTest {
protected:
    static HMENU dropDown(int position) { return GetSubMenu(GetMenu(marlock_state().mainWindow), position); }
    static void select(WORD item, WORD flags, HMENU menu)
    {
        // WM_MENUSELECT carries the item in the low word and the flags in the high word. With
        // MF_POPUP the item is a position in the given menu, otherwise a command id.
        SendMessage(marlock_state().mainWindow, WM_MENUSELECT, MAKEWPARAM(item, flags), reinterpret_cast<LPARAM>(menu));
    }
    static std::string part0() { return plat_statusText(marlock_state().status, 0); }
};

TEST_F(MenuHelp, EachHighlightedItemShowsItsCatalogueTextInPart0WithoutBorders)
{
    // The menu matters for popups: position 4 inside drop-down 1 expects 5920, the text an unknown
    // id such as 4242 also gets, whereas position 5 on the bar expects its own 5930.
    struct Case {
        const char* what;
        WORD item;
        WORD flags;
        int menu; // -1: the menu bar
        int32_t text;
    } cases[] = {
        {"the Operations drop-down", 5, MF_POPUP, -1, 5930},
        {"the View drop-down", 2, MF_POPUP, -1, 5924},
        {"the Help drop-down", 8, MF_POPUP, -1, 5929},
        {"the third named view", 34014, 0, 2, 6062},
        {"the second matrix set", 35013, 0, 2, 6072},
        {"Undo", 2101, 0, 1, 5990},
        {"an item whose text the catalogue was given", 7203, 0, 6, 6169},
        {"the nested CHPID popup", 4, MF_POPUP, 1, 5920},
        {"an id without an entry", 4242, 0, 0, 5920},
        {"a context menu's item", 740, 0, 0, 6206},
        {"a context menu's channel subsystem item", 794, 0, 0, 6223},
    };
    startStandalone();
    user.whenIdle([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            select(c.item, c.flags, c.menu < 0 ? GetMenu(marlock_state().mainWindow) : dropDown(c.menu));
            EXPECT_EQ(part0(), RingString(c.text));
            // The reply's high word is the drawing style of the part, its low word the text
            // length.
            EXPECT_EQ(HIWORD(SendMessage(marlock_state().status, SB_GETTEXTLENGTH, 0, 0)), SBT_NOBORDERS);
        }
    });
    closeAndConfirm();
    EXPECT_EQ(run(), 0);
}

// Each drop-down of the bar shows the text that describes it, found by its
// title: the help entries follow the Options-before-Utilities order of the
// help file, the catalogue's texts their own.
TEST_F(MenuHelp, EveryDropDownShowsTheTextThatDescribesIt)
{
    const std::pair<const char*, int32_t> texts[] = {
        {"&File", 5922},      {"&Edit", 5923},    {"&View", 5924}, {"&Locate", 5925},    {"&Create", 5926},
        {"&Utilities", 5927}, {"&Options", 5928}, {"&Help", 5929}, {"Operations", 5930},
    };
    startStandalone();
    user.whenIdle([&] {
        HMENU bar = GetMenu(marlock_state().mainWindow);
        int checked = 0;
        for (int position = 0; position < GetMenuItemCount(bar); ++position) {
            char title[64] = "";
            GetMenuString(bar, position, title, sizeof title, MF_BYPOSITION);
            for (const auto& [name, text] : texts) {
                // A title that matches no name is passed over silently here; the count after the
                // loop catches that.
                if (std::string(title).find(name) == std::string::npos)
                    continue;
                select(static_cast<WORD>(position), MF_POPUP, bar);
                EXPECT_EQ(part0(), RingString(text)) << title;
                ++checked;
            }
        }
        EXPECT_EQ(checked, 9);
    });
    closeAndConfirm();
    EXPECT_EQ(run(), 0);
}

// A highlighted item whose text the catalogue lacks would show a
// "text missing" line in the status bar.
TEST_F(MenuHelp, EveryItemAndDropDownOfTheMainMenuHasItsHelpText)
{
    std::vector<std::string> missing;
    // Gaps are collected instead of failing at once, so that one run reports them all.
    auto check = [&](UINT id) {
        const std::string text = RingString(status_menuHelpText(id));
        if (text.find("text missing") != std::string::npos)
            missing.push_back(std::to_string(id) + ": " + text);
    };
    // Only items that run a command are checked; a popup is entered instead. Separators report id
    // 0 and are skipped.
    std::function<void(HMENU)> walk = [&](HMENU menu) {
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            if (HMENU sub = GetSubMenu(menu, i))
                walk(sub);
            else if (UINT id = GetMenuItemID(menu, i); id != 0 && id != 0xFFFFFFFFu)
                check(id);
        }
    };
    startStandalone();
    user.whenIdle([&] {
        HMENU bar = GetMenu(marlock_state().mainWindow);
        // A failed ASSERT leaves only this lambda, so the closing steps still run.
        ASSERT_EQ(GetMenuItemCount(bar), 9);
        // The walk never looks up the drop-downs themselves, so their ids are checked here.
        for (UINT dropDown = 1; dropDown <= 10; ++dropDown)
            check(dropDown);
        walk(bar);
    });
    closeAndConfirm();
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(MenuHelp, TheTableHoldsItsFirstEntryOfAnIdAndTheSharedTextsOfViewsAndSets)
{
    // 5920 is the fallback: 2310 still has the shared text 5992, but 2311, one further, falls
    // back.
    EXPECT_EQ(status_menuHelpText(65535), 5920);
    EXPECT_EQ(status_menuHelpText(1301), 5940);
    EXPECT_EQ(status_menuHelpText(2303), 5992);
    EXPECT_EQ(status_menuHelpText(2310), 5992) << "every channel subsystem of a spanned CHPID";
    EXPECT_EQ(status_menuHelpText(2311), 5920);
    EXPECT_EQ(status_menuHelpText(34019), 6062);
    EXPECT_EQ(status_menuHelpText(34011), 6063);
    EXPECT_EQ(status_menuHelpText(35012), 6072);
    EXPECT_EQ(status_menuHelpText(787), 6395);
    EXPECT_EQ(status_menuHelpText(7203), 6169);
    EXPECT_EQ(status_menuHelpText(686), 6412);
    EXPECT_EQ(status_menuHelpText(687), 6413);
}

TEST_F(MenuHelp, TheClosedMenuRefreshesTheStatusBarAndPrintingChangesNothing)
{
    startStandalone();
    user.whenIdle([&] {
        // Puts a known text in part 0, so that a change made during printing would show as 5930
        // instead of 5990.
        select(2101, 0, dropDown(1));
        setGbPrinting(1);
        select(5, MF_POPUP, GetMenu(marlock_state().mainWindow));
        EXPECT_EQ(part0(), RingString(5990)) << "unchanged while printing";
        setGbPrinting(0);
        msgstack_pushMessage("Working");
        select(2101, 0, dropDown(1));
        ASSERT_EQ(part0(), RingString(5990));
        // Flags 0xFFFF with a null menu are how Windows reports that the menu has closed.
        select(0, 0xFFFF, nullptr);
        EXPECT_EQ(part0(), "Working") << "the message stack's top again";
        msgstack_popMessage();
    });
    closeAndConfirm();
    EXPECT_EQ(run(), 0);
}

} // namespace
