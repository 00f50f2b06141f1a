// The status of switch 61 and of its port 05 from their context menus, in
// the program logged on to the host on loopback with the road's UPKO over
// the bundled sample. A Skelda host reports a switch through its CUP
// device, which the sample's switches do not have: the test gives switch 61
// a CUP unit on the port FE that the host names its type's control-unit
// port, the unit's device seen by PROCA, as a refresh brings them. The
// host's status table has what the image SYSA on PROCA's partition PRODA
// reports of switch 61 and of its port 05; each sheet has SYSA's tab.
#include <string>

#include <plat/prsht.h>

#include "di/dircup.h"
#include "di/dirsoc.h"
#include "graf/select.h"
#include "hi/hifind.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/connect/culist.h"
#include "main/ctrl/cudialogs.h"
#include "main/status/statusres.h"
#include "main/uow.h"
#include "objs/records_dir.h"
#include "resync_program.h"
#include "support/cup_switch.h"
#include "support/host_model.h"

namespace switchstatus {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";
constexpr uint32_t CUP_DEVICE = 0x0E61;
// A tabbed sheet's first tab button.
constexpr int FIRST_TAB = 0x7E00;

class SwitchStatusProgram : public marlocktest::ResyncProgramTest {
protected:
    // The host's status table: SYSA on PROCA.PRODA reporting switch 61
    // through its CUP device and port 05 connected to port 18.
    void hostFacts()
    {
        const std::string table = root() + "/status.txt";
        writeFile(table, "image SYSA ROADPLEX SKLDAPRD PROCA PRODA 2 Y R3 0x20\n"
                         "primary SYSA\n"
                         "switch SKLDAPRD 0x0E61 0x80000000 0x80000000 0x61 40\n"
                         "port SKLDAPRD 0x0E61 0x05 0x00000000 1 2 0x18\n");
        host_->config("store=" + storeFile() + "\nstatus=" + table + "\n");
    }
    // Switch 61's CUP unit on port FE, whose device PROCA sees; the director
    // builds its internal objects at the type's control-unit port.
    void giveSwitch61ItsCup()
    {
        tagHSWITCH* sw = hiHSwitch_find(0x61);
        ASSERT_NE(sw, nullptr);
        uow_startNull(__FILE_NAME__, __LINE__);
        HPort_bindToDir(kwbtest::addCupUnit(model_, sw, CUP_DEVICE, {{CUP_DEVICE << 16, hiHProc_find("PROCA")}}),
                        sw->lpDir);
        dir_reevaluateCUP(sw->lpDir);
        uow_end("");
    }
    // The context command on the object, as the diagram's menu sends it.
    // The sheet turned to its first tab, SYSA's (it opens at the summary
    // without a focus host); the tab's title.
    static std::string firstTab(kwbtest::Dialog& sheet)
    {
        SendMessage(sheet.hwnd(), PSM_SETCURSEL, 0, 0);
        return kwbtest::ScriptedUser::text(GetDlgItem(sheet.hwnd(), FIRST_TAB));
    }
    static void contextCommand(UINT command, tagHEADER* object)
    {
        sel_clearSelections();
        sel_selectObj(object);
        main_command(command);
        sel_clearSelections();
    }

    kwbtest::HostModel model_;
};

TEST_F(SwitchStatusProgram, Switch61AndItsPort05ShowWhatSysaReports)
{
    openSampleOnline(ROAD_UPKO, [this] { hostFacts(); });
    user.whenIdle([&] {
        giveSwitch61ItsCup();
        tagDIR* dir = hiHSwitch_find(0x61)->lpDir;
        contextCommand(IDM_POPUP_DIR_STATUS, &dir->hdr);
        contextCommand(IDM_POPUP_DIRSOC_STATUS, dir_findDirSoc(dir, 0x05)->lpDirPL);
    });
    std::string switchTab;
    std::string switchDevice;
    std::string switchId;
    user.answerDialog(kwbtest::DialogMatch::withCaption("Switch Status"), [&](kwbtest::Dialog& d) {
        switchTab = firstTab(d);
        switchDevice = d.text(DIRSTATUS_IDC_DEVICE);
        switchId = d.text(DIRSTATUS_IDC_SWITCH_ID);
        picture("SWITCH_STATUS");
        d.cancel();
    });
    // Each command's end asks to resynchronise: the sample's devices are not
    // the UPKO's.
    user.answerBox(IDNO);
    std::string portTab;
    std::string port;
    std::string portDevice;
    user.answerDialog(kwbtest::DialogMatch::withCaption("Port Status"), [&](kwbtest::Dialog& d) {
        portTab = firstTab(d);
        port = d.text(PORTSTATUS_IDC_PORT);
        portDevice = d.text(PORTSTATUS_IDC_SWITCH_DEVICE);
        picture("PORT_STATUS");
        d.cancel();
    });
    // The CUP's unit makes switch 61's internal controller: its control
    // units' list offers a host unit to join it.
    user.answerBox(IDNO);
    user.whenIdle([&] { contextCommand(IDM_POPUP_DIR_CUS, &hiHSwitch_find(0x61)->lpDir->hdr); });
    user.answerDialog(CULIST_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(CULIST_IDC_ADD_EXISTING);
        d.cancel();
    });
    bool addExisting = false;
    user.answerDialog(PCUHCU_ADD_EXISTING_DIALOG, [&](kwbtest::Dialog& d) {
        addExisting = true;
        picture("ADD_EXISTING_CONTROL_UNIT");
        d.cancel();
    });
    finishOnline();
    EXPECT_EQ(switchTab, "SYSA");
    EXPECT_EQ(portTab, "SYSA");
    EXPECT_EQ(switchDevice, "0E61");
    EXPECT_EQ(switchId, "61");
    EXPECT_EQ(port, "05");
    EXPECT_EQ(portDevice, "0E61");
    EXPECT_TRUE(addExisting);
}

} // namespace
} // namespace switchstatus
