// The OS configurations dialog in the program, logged on to the host on
// loopback with the road's UPKO (kwbupko) over the bundled sample, whose
// OS configurations come in with the resynchronisation: Edit > OS
// configurations... shows HOLROAD, then OSROAD with its EDTs and groups; an
// EDT 02 made under OSROAD, its description changed and the EDT deleted,
// Edit > Undo naming each change.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <plat/msgbox.h>
#include <plat/prsht.h>

#include "main/cmdids.h"
#include "main/command.h"
#include "main/copywiz/copywizard.h"
#include "main/dev/consoles.h"
#include "main/dev/generics.h"
#include "main/explb.h"
#include "main/filesync.h"
#include "main/opsys/copyoswiz.h"
#include "main/opsys/moscfg.h"
#include "resync_program.h"

namespace opsysdlgs {
namespace {

using Strings = std::vector<std::string>;

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";

class OsConfigurationsProgram : public marlocktest::ResyncProgramTest {
protected:
    // Gives each row's text with its tabs, which show the level: an OS configuration has its
    // expansion mark in the first cell ("-", then OSROAD), an EDT in the second, and a group's
    // name follows three tabs. The tests search and compare these strings, so the tabs matter.
    static Strings rows(kwbtest::Dialog& d)
    {
        Strings texts;
        for (const kwbtest::DrawnRow& row : d.drawnRows(MOSCFG_IDC_LIST))
            texts.push_back(row.text);
        return texts;
    }
    // The dialog opened from the menu, `act` answering it.
    void osConfigurations(const std::function<void(kwbtest::Dialog&)>& act)
    {
        // Nothing opens here: the menu command and the dialog's script wait until run() plays
        // them. What `act` refers to in the test must therefore live until run() has returned.
        user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_EDIT_OS_CONFIGURATIONS); });
        user.answerDialog(MOSCFG_DIALOG, act);
    }
};

TEST_F(OsConfigurationsProgram, AnEdtIsMadeChangedAndDeletedUnderOsroadEachChangeNamedByUndo)
{
    openSampleOnline(ROAD_UPKO);
    bool resynced = false;
    // The resynchronisation must be queued before the dialog, since it brings in the OS
    // configurations the dialog lists. It runs as one unit of work, ended on success and backed
    // out on failure.
    user.whenIdle([&] {
        uow_start(__FILE_NAME__, __LINE__);
        resynced = filesync_resync();
        if (resynced)
            uow_end("");
        else
            uow_backout();
        // As after a command: the menu follows the online configuration.
        command_betweenCommands();
    });
    Strings tree;
    Strings undos;
    // Expanding inserts rows below the clicked one, so the row numbers depend on this order. Row 1
    // is OSROAD; expanded, it puts EDT 00 on row 2. Expanding that puts SYSDA and TAPE on rows 3
    // and 4 and moves EDT 01 to row 5, and its SYSALLDA lands on row 6: seven rows in all.
    osConfigurations([&](kwbtest::Dialog& d) {
        d.doubleClick(MOSCFG_IDC_LIST, 1);
        d.doubleClick(MOSCFG_IDC_LIST, 2);
        d.doubleClick(MOSCFG_IDC_LIST, 5);
        tree = rows(d);
        d.select(MOSCFG_IDC_LIST, 1);
        // The click comes back only when the dialog it opens has been answered by the script
        // further down, so the Undo text read next already names the change.
        d.click(MOSCFG_IDC_CREATE_EDT);
        undos.push_back(undoText());
        const Strings made = rows(d);
        // The new EDT has no groups, so its cell for the expansion mark is empty. If the row is
        // not found, the result equals made.size(), which the next check catches before the number
        // is used as a row.
        const auto row = static_cast<int>(std::find(made.begin(), made.end(), "\t\t02\tThird EDT") - made.begin());
        ASSERT_LT(static_cast<size_t>(row), made.size()) << "the new EDT in the tree";
        d.select(MOSCFG_IDC_LIST, row);
        d.click(MOSCFG_IDC_EDIT);
        undos.push_back(undoText());
        // The same row number still holds, because the edit changes the description and not the
        // EDT's number. The row is selected afresh before each button, as the buttons act on the
        // selection.
        d.select(MOSCFG_IDC_LIST, row);
        d.click(MOSCFG_IDC_DELETE);
        undos.push_back(undoText());
        EXPECT_EQ(rows(d), tree) << "the tree as it was";
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    // The dialogs and the question the clicks above open, in their order.
    user.answerDialog(MOSCFG_CREATE_EDT_DIALOG, [](kwbtest::Dialog& e) {
        e.setText(MOSCFG_IDC_EDT, "02");
        e.setText(MOSCFG_IDC_DESCRIPTION, "Third EDT");
        e.ok();
    });
    user.answerDialog(MOSCFG_EDIT_EDT_DIALOG, [](kwbtest::Dialog& e) {
        e.setText(MOSCFG_IDC_DESCRIPTION, "Changed");
        e.ok();
    });
    user.answerBox(IDYES, {"Delete EDT?", std::nullopt, std::nullopt});
    // Resynchronised, the sample is the UPKO's: the close asks nothing more.
    closeAndConfirm();
    // Starts at -1 so that a run that ends early, without returning from run(), cannot pass for
    // exit code 0.
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    // Zero means that every scripted step was used. A dialog or question that never came up would
    // leave its answer pending and fail here.
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_TRUE(resynced);
    EXPECT_EQ(tree,
              (Strings{"\tHOLROAD\tHollo\t   \t\tRoad Hollo system", "-\tOSROAD\tKRQ\t   \t\tRoad system",
                       "\t-\t00\tRoad EDT", "\t\t\tSYSDA", "\t\t\tTAPE", "\t-\t01\tRoad EDT 2", "\t\t\tSYSALLDA"}));
    // One text for each change, in the order made. The part after the tab is the menu item's
    // shortcut.
    EXPECT_EQ(undos, (Strings{"Undo creation of EDT 02\tAlt+Backspace", "Undo changes to EDT 02\tAlt+Backspace",
                              "Undo deletion of EDT 02\tAlt+Backspace"}));
}

// OSROAD's generics and consoles from the dialog's buttons: the system's
// generic 3390 with its devices, console 1000 and its edit, EDT 00's user
// generic 3390 and its edit.
TEST_F(OsConfigurationsProgram, OsroadsGenericsAndConsolesOpenFromTheDialog)
{
    openSampleOnline(ROAD_UPKO);
    user.whenIdle([&] {
        uow_start(__FILE_NAME__, __LINE__);
        if (filesync_resync())
            uow_end("");
        else
            uow_backout();
        command_betweenCommands();
    });
    Strings generics;
    Strings consoles;
    // The selected row decides what the Generics button opens: with OSROAD on row 1 it is the
    // system's generics, with EDT 00 on row 2 the user's generics. Each click runs its nested
    // dialogs to their end before the next line.
    osConfigurations([&](kwbtest::Dialog& d) {
        d.select(MOSCFG_IDC_LIST, 1);
        d.click(MOSCFG_IDC_GENERICS);
        d.select(MOSCFG_IDC_LIST, 1);
        d.click(MOSCFG_IDC_CONSOLES);
        // OSROAD expanded: its EDT 00 on the next row.
        d.doubleClick(MOSCFG_IDC_LIST, 1);
        d.select(MOSCFG_IDC_LIST, 2);
        d.click(MOSCFG_IDC_GENERICS);
        d.cancel();
    });
    // The answers from here on stand in the order the dialogs open: the system's generics and
    // their devices, the console list and its edit, the user generics and their edit. A new click
    // above needs its answer at the matching place.
    user.answerDialog(GENERIC_SYSTEM_DIALOG, [&](kwbtest::Dialog& g) {
        generics = g.items(GENERIC_IDC_LIST);
        g.select(GENERIC_IDC_LIST, 0);
        g.click(GENERIC_IDC_DEVICES);
        g.cancel();
    });
    Strings devices;
    user.answerDialog(GENERIC_DEVICES_DIALOG, [&](kwbtest::Dialog& g) {
        devices = g.items(GENERIC_IDC_LIST);
        g.cancel();
    });
    user.answerDialog(CONSOLE_LIST_DIALOG, [&](kwbtest::Dialog& c) {
        consoles = c.items(CONSOLE_IDC_LIST);
        c.select(CONSOLE_IDC_LIST, 0);
        c.click(CONSOLE_IDC_EDIT);
        c.cancel();
    });
    std::string edited;
    user.answerDialog(CONSOLE_EDIT_DIALOG, [&](kwbtest::Dialog& e) {
        edited = e.text(CONSOLE_IDC_DEVICE);
        e.cancel();
    });
    Strings userGenerics;
    user.answerDialog(GENERIC_USER_DIALOG, [&](kwbtest::Dialog& g) {
        userGenerics = g.items(GENERIC_IDC_LIST);
        g.select(GENERIC_IDC_LIST, 0);
        g.click(GENERIC_IDC_EDIT);
        g.cancel();
    });
    std::string genericName;
    user.answerDialog(GENERIC_EDIT_DIALOG, [&](kwbtest::Dialog& e) {
        genericName = e.text(GENERIC_IDC_NAME);
        e.cancel();
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(user.pending(), 0u);
    // The size is asserted before the first element is used, since indexing an empty list would be
    // undefined. Only the first four characters are compared, leaving the other columns open.
    ASSERT_EQ(generics.size(), 1u);
    EXPECT_EQ(generics[0].substr(0, 4), "3390");
    ASSERT_FALSE(devices.empty());
    EXPECT_NE(devices[0].find("1000,24"), std::string::npos) << devices[0];
    ASSERT_EQ(consoles.size(), 1u);
    EXPECT_EQ(consoles[0].substr(0, 4), "1000");
    EXPECT_EQ(edited, "1000");
    ASSERT_EQ(userGenerics.size(), 1u);
    EXPECT_EQ(genericName, "3390");
}

// OSROAD copied to OSCOPY, which the tree shows with both EDTs and the
// three groups, and TAPE copied to TAPE2 in EDT 01; each summary is kept
// with Finish.
TEST_F(OsConfigurationsProgram, OsroadAndTapeAreCopiedAndTheTreeShowsTheCopies)
{
    openSampleOnline(ROAD_UPKO);
    user.whenIdle([&] {
        uow_start(__FILE_NAME__, __LINE__);
        if (filesync_resync())
            uow_end("");
        else
            uow_backout();
        command_betweenCommands();
    });
    Strings tree;
    // The first row that holds the text.
    const auto rowWith = [](kwbtest::Dialog& d, const std::string& text) {
        const Strings shown = rows(d);
        for (size_t row = 0; row < shown.size(); ++row)
            if (shown[row].find(text) != std::string::npos)
                return static_cast<int>(row);
        ADD_FAILURE() << "no row with " << text;
        return 0;
    };
    osConfigurations([&](kwbtest::Dialog& d) {
        // Copy acts on the selected row too: an OS configuration opens the first wizard scripted
        // below, a group the second. OSROAD is copied first, so the group TAPE2 made later must
        // not show up under OSCOPY.
        d.select(MOSCFG_IDC_LIST, rowWith(d, "\tOSROAD\t"));
        d.click(MOSCFG_IDC_COPY);
        d.doubleClick(MOSCFG_IDC_LIST, rowWith(d, "\tOSROAD\t"));
        d.doubleClick(MOSCFG_IDC_LIST, rowWith(d, "\t00\t"));
        d.select(MOSCFG_IDC_LIST, rowWith(d, "\tTAPE"));
        d.click(MOSCFG_IDC_COPY);
        // Every row expanded, the last first so that the rows above stay.
        for (int row = static_cast<int>(rows(d).size()) - 1; row >= 0; --row)
            if (explb_hasChildren(d.item(MOSCFG_IDC_LIST), row) && !explb_isExpanded(d.item(MOSCFG_IDC_LIST), row))
                d.doubleClick(MOSCFG_IDC_LIST, row);
        // A second pass is needed because the first expands the OS configurations, whose EDTs then
        // appear below the current row, where a loop going upwards no longer looks. This pass
        // expands those EDTs. Two are enough for the three levels, as groups have no children.
        for (int row = static_cast<int>(rows(d).size()) - 1; row >= 0; --row)
            if (explb_hasChildren(d.item(MOSCFG_IDC_LIST), row) && !explb_isExpanded(d.item(MOSCFG_IDC_LIST), row))
                d.doubleClick(MOSCFG_IDC_LIST, row);
        tree = rows(d);
        d.cancel();
    });
    std::string osSummary;
    // The wizard is one sheet, matched by its first page, and this single script walks through all
    // its pages. The summary has to be read before Finish, which closes the sheet.
    user.answerDialog(COPYOS_OS_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        sheet.setText(COPYOS_IDC_OS_NAME, "OSCOPY");
        sheet.click(ID_WIZNEXT);
        user.pump();
        osSummary = sheet.text(COPYWIZ_IDC_SUMMARY_TEXT);
        picture("COPYOS_OS_SUMMARY");
        sheet.click(ID_WIZFINISH);
    });
    std::string groupSummary;
    user.answerDialog(COPYOS_EDG_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        // The target is EDT 01 although TAPE itself was selected under EDT 00, so the copy must
        // appear beside SYSALLDA and not beside TAPE.
        sheet.select(COPYOS_IDC_EDG_EDT, "01");
        sheet.setText(COPYOS_IDC_EDG_NAME, "TAPE2");
        sheet.click(ID_WIZNEXT);
        user.pump();
        groupSummary = sheet.text(COPYWIZ_IDC_SUMMARY_TEXT);
        picture("COPYOS_EDG_SUMMARY-program");
        sheet.click(ID_WIZFINISH);
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(user.pending(), 0u);
    // rfind with position 0 can match only at the start, so this tests that the summary begins
    // with the success message.
    EXPECT_EQ(osSummary.rfind("The operating system configuration was copied successfully.\r\n", 0), 0u) << osSummary;
    EXPECT_EQ(groupSummary.rfind("The esoteric device group was copied successfully.\r\n", 0), 0u) << groupSummary;
    const auto copy = std::find_if(tree.begin(), tree.end(),
                                   [](const std::string& row) { return row.rfind("-\tOSCOPY\tKRQ", 0) == 0; });
    // Must stop the test here: the next search starts at copy + 1, which is undefined when copy is
    // the end.
    ASSERT_NE(copy, tree.end()) << "the copy in the tree";
    // The children's rows start with a tab and an expandable configuration's with its mark, so the
    // first row without a leading tab ends OSCOPY's part. HOLROAD has no children and starts with
    // a tab as well, so it must not come between the two.
    const auto next = std::find_if(copy + 1, tree.end(), [](const std::string& row) { return row[0] != '\t'; });
    EXPECT_EQ(Strings(copy + 1, next),
              (Strings{"\t-\t00\tRoad EDT", "\t\t\tSYSDA", "\t\t\tTAPE", "\t-\t01\tRoad EDT 2", "\t\t\tSYSALLDA"}))
        << "both EDTs and the three groups";
    const auto road = std::find_if(tree.begin(), tree.end(),
                                   [](const std::string& row) { return row.rfind("-\tOSROAD\tKRQ", 0) == 0; });
    ASSERT_NE(road, tree.end());
    const auto roadEnd = std::find_if(road + 1, tree.end(), [](const std::string& row) { return row[0] != '\t'; });
    // The same slice for OSROAD: five rows as before and TAPE2 as the sixth, under EDT 01.
    EXPECT_EQ(Strings(road + 1, roadEnd), (Strings{"\t-\t00\tRoad EDT", "\t\t\tSYSDA", "\t\t\tTAPE",
                                                   "\t-\t01\tRoad EDT 2", "\t\t\tSYSALLDA", "\t\t\tTAPE2"}))
        << "TAPE2 in EDT 01";
}

} // namespace
} // namespace opsysdlgs
