// The policy dialog's group tabs in the program, logged on to the host on
// loopback with the road's UPKO over the bundled sample: the road's LP
// group on its tab, a new group of two partitions made in the group dialog
// and kept on the host by OK, which Edit > Undo names and the next opening
// shows; the OS tab and its dialog.
#include <string>
#include <vector>

#include "main/listview.h"
#include "main/nubo/nubogrouptab.h"
#include "main/nubo/nubopolicy.h"
#include "main/wincontrol.h"
#include "resync_program.h"

namespace nubogroupsloop {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";
// The sheet's tab buttons: Profile Options, LP Groups, OS Groups.
constexpr int LP_TAB = 0x7E01;
constexpr int OS_TAB = 0x7E02;

class NuboGroupsProgram : public marlocktest::ResyncProgramTest {
protected:
    // The first column of every row of a tab's list.
    static std::vector<std::string> names(kwbtest::Dialog& d, int id)
    {
        auto* list = dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(id)));
        std::vector<std::string> out;
        for (int row = 0; list != nullptr && row < list->getItemCount(); ++row) {
            list->fetchCellText(row, 0);
            out.push_back(list->getNotifyText());
        }
        return out;
    }
};

TEST_F(NuboGroupsProgram, ANewGroupIsMadeOnItsTabAndKeptOnTheHost)
{
    openSampleOnline(ROAD_UPKO);
    user.whenIdle([&] { editNuboPolicies(state().mainWindow); });
    // The steps in the order they come: the sheet, the LP group's dialog
    // opened from it, the OS group's.
    user.answerDialog(NUBO_POLICYTAB_POLICY, [&](kwbtest::Dialog& d) {
        d.click(LP_TAB);
        EXPECT_EQ(names(d, NUBO_IDC_LPGROUP_LIST), std::vector<std::string>{"SCLGROUP"});
        picture("NUBO_LPGROUPS");
        d.click(NUBO_IDC_GROUP_ADD);
        EXPECT_EQ(names(d, NUBO_IDC_LPGROUP_LIST), (std::vector<std::string>{"PRODLP", "SCLGROUP"}));
        d.click(OS_TAB);
        picture("NUBO_OSGROUPS");
        d.click(NUBO_IDC_GROUP_ADD);
        d.ok();
    });
    user.answerDialog(IDD_NUBO_POLICYTAB_LPGROUP_ADDUPD, [&](kwbtest::Dialog& g) {
        g.setText(NUBO_IDC_LPGROUP_NAME, "PRODLP");
        g.setText(NUBO_IDC_LPGROUP_DESCRIPTION, "the production partitions");
        g.select(NUBO_IDC_LPGROUP_UNASSIGNED, 1);
        g.ctrlSelect(NUBO_IDC_LPGROUP_UNASSIGNED, 3);
        g.click(NUBO_IDC_GROUP_ASSIGN);
        user.pump();
        picture("NUBO_LPGROUP_ADDUPD");
        g.ok();
    });
    user.answerDialog(IDD_NUBO_POLICYTAB_OSGROUP_ADDUPD, [&](kwbtest::Dialog& g) {
        picture("NUBO_OSGROUP_ADDUPD");
        g.cancel();
    });
    std::string undo;
    user.whenIdle([&] {
        undo = undoText();
        editNuboPolicies(state().mainWindow);
    });
    user.answerDialog(NUBO_POLICYTAB_POLICY, [&](kwbtest::Dialog& d) {
        d.click(LP_TAB);
        EXPECT_EQ(names(d, NUBO_IDC_LPGROUP_LIST), (std::vector<std::string>{"PRODLP", "SCLGROUP"}));
        d.cancel();
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(undo, "Undo edit autoconfiguration policies\tAlt+Backspace");
}

} // namespace
} // namespace nubogroupsloop
