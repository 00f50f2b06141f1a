// Change SCHS in the program, logged on to the host on loopback with the
// road's UPKO (kwbupko) over the bundled sample resynchronised from it: the
// DASD volumes taken as alias devices (as the host marks those eligible for
// another subchannel set), Edit > Device... lists them in ranges, Change
// SCHS on a range attached to PROCB lists PROCB's channel subsystems, the
// new set 1 is sent for them, the OS configuration list is cancelled, and
// the one unit ends with Undo naming it; the host holds the new set.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "di/find.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/dev/devlistdlg.h"
#include "main/dev/schs.h"
#include "main/explistview.h"
#include "main/filesync.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"
#include "resync_program.h"

namespace schschange {
namespace {

using Strings = std::vector<std::string>;

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";
constexpr uint16_t kAlternateBits = 0x1 | 0x4;

class SchsChangeProgram : public marlocktest::ResyncProgramTest {
protected:
    // The lowest-numbered volume attached to PROCB, its attachments there.
    void takeProcbVolume()
    {
        OclTemplate<tagHDEV> all(512);
        HDev_allSet(all.getOclRef());
        for (tagHDEV* d : all.toVector()) {
            if (std::strcmp(d->szDevUnit, "3390") != 0)
                continue;
            d->wHostIndicators |= kAlternateBits;
            OclTemplate<tagHCP> hcps(4);
            HDev_HCPAllSet(d, hcps.getOclRef());
            for (tagHCP* hcp : hcps.toVector())
                if (std::strcmp(HCP_getHProc(hcp)->szProcId, "PROCB") == 0 &&
                    (volume == nullptr || (d->ulDevId >> 16) < (volume->ulDevId >> 16)))
                    volume = d;
        }
        ASSERT_NE(volume, nullptr);
        char text[8] = {};
        std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(volume->ulDevId >> 16));
        number = text;
    }
    uint32_t procbSet() const
    {
        OclTemplate<tagHCP> hcps(4);
        HDev_HCPAllSet(volume, hcps.getOclRef());
        for (tagHCP* hcp : hcps.toVector()) {
            if (std::strcmp(HCP_getHProc(hcp)->szProcId, "PROCB") != 0)
                continue;
            HDevProcData data{};
            if (HDevProc_getData(HDevProc_find(volume, hcp), &data) == 0)
                return data.ulSCHS;
        }
        return 99;
    }

    tagHDEV* volume = nullptr;
    std::string number;
};

TEST_F(SchsChangeProgram, ARangeOnProcbMovesToSet1ForItsChannelSubsystemsInOneUnit)
{
    openSampleOnline(ROAD_UPKO);
    bool resynced = false;
    user.whenIdle([&] {
        uow_start(__FILE_NAME__, __LINE__);
        resynced = filesync_resync();
        if (resynced)
            uow_end("");
        else
            uow_backout();
        command_betweenCommands();
        takeProcbVolume();
        plat_userMenuCommand(state().mainWindow, IDM_EDIT_DEVICE);
    });
    std::string count;
    std::string rangeRow;
    Strings channelSubsystems;
    Strings configurations;
    std::string shownSet;
    std::string undo;
    uint32_t set = 99;
    user.answerDialog(DEVLIST_DIALOG, [&](kwbtest::Dialog& d) {
        count = d.text(OBJLIST_IDC_COUNT);
        auto* view = dynamic_cast<ExpandableListView*>(WinControl::fromHwnd(d.item(OBJLIST_IDC_LIST)));
        ASSERT_NE(view, nullptr);
        int row = -1;
        for (int r = 0; r < view->getItemCount() && row < 0; ++r) {
            view->fetchCellText(r, 0);
            if (std::string(view->getNotifyText()).rfind(number, 0) == 0)
                row = r;
        }
        ASSERT_GE(row, 0);
        view->fetchCellText(row, 0);
        rangeRow = view->getNotifyText();
        d.select(OBJLIST_IDC_LIST, row);
        user.answerDialog(SCHS_LIST_DIALOG, [&](kwbtest::Dialog& list) {
            channelSubsystems = list.items(SCHS_IDC_LIST);
            picture("SCHS_PROCESSOR_FOR_SCHS_LIST");
            user.answerDialog(SCHS_EDIT_DIALOG, [&](kwbtest::Dialog& edit) {
                shownSet = edit.text(SCHS_IDC_ID);
                edit.setText(SCHS_IDC_ID, "1");
                picture("IDD_EDIT_SCHS");
                edit.ok();
            });
            list.ok();
            user.answerDialog(SCHS_LIST_DIALOG, [&](kwbtest::Dialog& os) {
                configurations = os.items(SCHS_IDC_LIST);
                os.cancel();
            });
        });
        d.click(DEVLIST_IDC_CHANGE_SCHS);
        undo = undoText();
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
        // After the dialogs the click opened.
        user.whenIdle([&] { set = procbSet(); });
        closeAndConfirm();
    });
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_TRUE(resynced);
    EXPECT_EQ(count, "Number of objects listed: 344");
    EXPECT_EQ(rangeRow.rfind(number + ",", 0), 0u) << rangeRow;
    ASSERT_FALSE(channelSubsystems.empty());
    for (const std::string& row : channelSubsystems)
        EXPECT_EQ(row.rfind("PROCB.", 0), 0u) << row;
    EXPECT_EQ(shownSet, "0");
    EXPECT_EQ(configurations, (Strings{"OSROAD\tKRQ\t\tRoad system"}));
    EXPECT_EQ(undo, "Undo Edit Subchannel Set ID\tAlt+Backspace");
    EXPECT_EQ(set, 1u);
}

} // namespace
} // namespace schschange
