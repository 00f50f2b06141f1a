// The device lists of the OS configurations dialog in the program, logged
// on to the host on loopback with the road's UPKO over the bundled sample:
// SYSDA's devices, OSROAD's DASD devices as ranges, Add offering the tapes
// and not the defined devices, a range removed from OSROAD after the
// question, and Edit > Undo putting it back.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <plat/menu.h>
#include <plat/msgbox.h>

#include "main/cmdids.h"
#include "main/command.h"
#include "main/filesync.h"
#include "main/opsys/moscfg.h"
#include "main/opsys/osdevlst.h"
#include "main/uow.h"
#include "resync_program.h"

namespace osdevlists {
namespace {

using Strings = std::vector<std::string>;

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";

class OsDeviceListsProgram : public marlocktest::ResyncProgramTest {
protected:
    // Takes the row as drawn, for example "+ 1000,24 3390", while items() gives the item's
    // tab-separated text with further cells. The two forms cannot be compared with each other.
    static Strings rows(kwbtest::Dialog& d)
    {
        Strings texts;
        for (const kwbtest::DrawnRow& row : d.drawnRows(OSDEVLST_IDC_LIST))
            texts.push_back(row.runs);
        return texts;
    }
    // The dialog opened from the menu, `act` answering it.
    void osConfigurations(const std::function<void(kwbtest::Dialog&)>& act)
    {
        user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_EDIT_OS_CONFIGURATIONS); });
        user.answerDialog(MOSCFG_DIALOG, act);
    }
    // Compares whole rows, so the expansion mark and every drawn column must agree.
    static bool has(const Strings& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(OsDeviceListsProgram, OsroadsDasdRangeIsRemovedAfterTheQuestionAndUndoPutsItBack)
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
    Strings sysda;
    Strings listed;
    Strings offered;
    Strings afterRemove;
    std::string closeText;
    std::string undoAfterRemove;
    osConfigurations([&](kwbtest::Dialog& d) {
        // OSROAD and its EDT 00 expanded: SYSDA on row 3.
        d.doubleClick(MOSCFG_IDC_LIST, 1);
        d.doubleClick(MOSCFG_IDC_LIST, 2);
        d.select(MOSCFG_IDC_LIST, 3);
        d.click(MOSCFG_IDC_DEVICES);
        // Row 1 is still OSROAD, since the expansions only added rows below it. Devices opens the
        // group's list for SYSDA and the configuration's own list for OSROAD.
        d.select(MOSCFG_IDC_LIST, 1);
        d.click(MOSCFG_IDC_DEVICES);
        d.cancel();
    });
    user.answerDialog(OSDEVLST_ESOTERIC_DIALOG, [&](kwbtest::Dialog& e) {
        sysda = e.items(OSDEVLST_IDC_LIST);
        e.cancel();
    });
    // The order matters: the list is read before anything changes, Add is only looked at and
    // cancelled, and then row 0 is removed. That row is the range 1000,24, as the check on
    // listed.front() confirms. The Undo text is read while the list is still open.
    user.answerDialog(OSDEVLST_OS_DIALOG, [&](kwbtest::Dialog& l) {
        listed = rows(l);
        l.click(OSDEVLST_IDC_ADD);
        l.select(OSDEVLST_IDC_LIST, 0);
        l.click(OSDEVLST_IDC_REMOVE);
        afterRemove = rows(l);
        closeText = l.text(IDCANCEL);
        undoAfterRemove = undoText();
        l.cancel();
    });
    user.answerDialog(OSDEVLST_ADD_OS_DIALOG, [&](kwbtest::Dialog& a) {
        offered = rows(a);
        a.cancel();
    });
    user.answerBox(IDYES, {"Are you sure you want to remove the selected devices from the OS configuration?",
                           std::nullopt, std::nullopt});
    // Undo is queued behind the first dialog and ahead of the second, so the reopened list shows
    // the state after it.
    user.whenIdle([&] { user.command(state().mainWindow, IDM_EDIT_UNDO); });
    Strings afterUndo;
    osConfigurations([&](kwbtest::Dialog& d) {
        d.select(MOSCFG_IDC_LIST, 1);
        d.click(MOSCFG_IDC_DEVICES);
        d.cancel();
    });
    user.answerDialog(OSDEVLST_OS_DIALOG, [&](kwbtest::Dialog& l) {
        afterUndo = rows(l);
        l.cancel();
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(user.pending(), 0u);

    EXPECT_EQ(sysda, (Strings{"+\t1000,24\t3390\t3390\t0", "+\t1100,24\t3390\t3390\t0"})) << "DASD01's devices";
    // all_of is true for an empty list, so without this check the test of the rows below would
    // prove nothing.
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front(), "+ 1000,24 3390");
    EXPECT_TRUE(std::all_of(listed.begin(), listed.end(), [](const std::string& row) {
        return row.find(" 3390") != std::string::npos;
    })) << "OSROAD defines the sample's DASD devices";
    // Also shows that the offered list is not empty, which the none_of after it needs to mean
    // anything.
    EXPECT_TRUE(has(offered, "+ 0500,4 3490 0500")) << "the tape drives, with their control unit";
    EXPECT_TRUE(std::none_of(offered.begin(), offered.end(), [](const std::string& row) {
        return row.find("3390") != std::string::npos;
    })) << "nothing OSROAD defines";
    // A range is a single row, so removing the 24 devices from 1000 shortens the list by one.
    // Together with the next check this shows that the right row went.
    EXPECT_EQ(afterRemove.size(), listed.size() - 1);
    EXPECT_FALSE(has(afterRemove, "+ 1000,24 3390"));
    EXPECT_EQ(closeText, "Close");
    EXPECT_EQ(undoAfterRemove, "Undo disconnect device(s) from OS\tAlt+Backspace");
    // Compares the complete lists, so the range must also be back in its old place.
    EXPECT_EQ(afterUndo, listed) << "Undo puts the range back";
}

} // namespace
} // namespace osdevlists
