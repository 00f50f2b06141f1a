// The Switch dialog in the program on a copy of the bundled sample,
// standalone: Edit > Port..., port 61.05 chosen, opens switch 61 with its 40
// ports and row 05 selected; Disconnect on that port (PROCA.2A's, through a
// patchport) asks, then where to cut, and makes one undo entry, which Undo
// takes back; Save Port List writes the
// rows to a file of the test's folder.
#include "program_fixture.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <plat/menu.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/conintf.h"
#include "di/dirsoc.h"
#include "graf/select.h"
#include "hi/hilink.h"
#include "hi/hswitch.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/connect/selmult.h"
#include "main/connect/tambolink.h"
#include "main/dir/dcfglist.h"
#include "main/dir/dirdlg.h"
#include "main/headerlistview.h"
#include "main/listview.h"
#include "main/objlistdlg.h"
#include "main/savedlist.h"
#include "main/uow.h"
#include "objs/op.h"
#include "objs/records_dir.h"

namespace {

using marlocktest::ProgramTest;

class SwitchDialogProgram : public ProgramTest {
protected:
    void command(UINT id)
    {
        user.whenIdle([this, id] { user.command(state().mainWindow, id); });
    }
    static std::string undoText()
    {
        char text[300] = {};
        GetMenuString(GetMenu(state().mainWindow), IDM_EDIT_UNDO, text, sizeof text, MF_BYCOMMAND);
        return text;
    }
    static tagDIRSOC* socket61(int32_t port)
    {
        for (tagHEADER* r : op_recordsOf(TYPE_DIR)) {
            auto* dir = reinterpret_cast<tagDIR*>(r);
            if (dir->lpHSwitch != nullptr && dir->lpHSwitch->ulSwitchNum == 0x61)
                return dir_findDirSoc(dir, port);
        }
        return nullptr;
    }
    static ObjectListView<tagHPORT*>* portList(kwbtest::Dialog& d)
    {
        return dynamic_cast<ObjectListView<tagHPORT*>*>(WinControl::fromHwnd(d.item(DIRDLG_IDC_LIST)));
    }
    static void selectPorts(kwbtest::Dialog& d, const std::vector<int32_t>& ports)
    {
        std::vector<tagHPORT*> selected;
        for (int32_t port : ports)
            selected.push_back(socket61(port)->lpHPort);
        portList(d)->selectObjects(selected);
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(DIRDLG_IDC_LIST, HLVN_SELCHANGE),
                    reinterpret_cast<LPARAM>(d.item(DIRDLG_IDC_LIST)));
    }
    // The port's pop-up command, the port selected in the diagram; the port
    // read when the step runs.
    void portCommand(const int32_t& port, UINT id)
    {
        user.whenIdle([this, &port, id] {
            if (port < 0)
                return;
            sel_clearSelections();
            sel_selectObj(socket61(port)->lpDirPL);
            main_command(id);
            sel_clearSelections();
        });
    }
};

TEST_F(SwitchDialogProgram, APortsEditOpensItsSwitchWhereThePortIsDisconnectedAndTheListSaved)
{
    const std::string path = tempDir() + "/plan.kwb";
    const std::string saved = tempDir() + "/ports.txt";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    command(IDM_EDIT_PORT);
    user.answerDialog(OBJLIST_DIALOG, [](kwbtest::Dialog& d) {
        // The ports by switch and port: 61.05 is the sixth row.
        d.ctrlSelect(OBJLIST_IDC_LIST, 5);
        d.ok();
    });
    user.answerDialog(DIRDLG_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DIRDLG_IDC_SWITCH_ID), "61");
        ObjectListView<tagHPORT*>* list = portList(d);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getAllObjects().size(), 40u);
        tagDIRSOC* port05 = socket61(0x05);
        ASSERT_NE(port05, nullptr);
        EXPECT_EQ(list->getSelectedObjects(), std::vector<tagHPORT*>{port05->lpHPort});
        EXPECT_TRUE(d.enabled(DIRDLG_IDC_DISCONNECT));
        picture("SWITCH");
        d.click(DIRDLG_IDC_DISCONNECT);
        EXPECT_EQ(undoText(), "Undo disconnect of Switch Port(s)\tAlt+Backspace");
        EXPECT_FALSE(dirSoc_isLogicallyConnected(port05));
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        uow_backoutMenuUOW();
        EXPECT_TRUE(dirSoc_isLogicallyConnected(port05)) << "undone";
        d.click(DIRDLG_IDC_SAVE);
        d.cancel();
    });
    user.answerBox(IDYES, {"Disconnect Switch Port(s)?", std::nullopt, std::nullopt});
    // The port's cable runs through a patchport: where to cut it.
    user.answerDialog("CHOOSEDISCONNECTPOS", [](kwbtest::Dialog& p) { p.ok(); });
    user.answerDialog(TEXTOPTS_DIALOG, [](kwbtest::Dialog& o) { o.ok(); });
    user.answerFileDialog(kwbtest::FileAnswer::path(saved));
    user.answerDialog(OBJLIST_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    std::ifstream in(saved, std::ios::binary);
    std::string line;
    size_t lines = 0;
    while (std::getline(in, line))
        ++lines;
    EXPECT_GE(lines, 40u) << "every row of the list";
}

// A second CHPID on port 61.05 (PROCA.2A's): its Disconnect asks which of
// the two CHPIDs to disconnect; Cancel there leaves both.
TEST_F(SwitchDialogProgram, DisconnectOfAPortWithTwoChpidsAsksWhichToDisconnect)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    tagDIRSOC* port05 = nullptr;
    tagHCHPID* second = nullptr;
    user.whenIdle([&] {
        port05 = socket61(0x05);
        ASSERT_NE(port05, nullptr);
        // A serial CHPID of no port, as a host refresh would bring a CHPID
        // defined on the port.
        for (tagHEADER* r : op_recordsOf(TYPE_HCHPID)) {
            auto* chpid = reinterpret_cast<tagHCHPID*>(r);
            if (second == nullptr && chpid->lpHPort == nullptr && chpid->lpPath != nullptr &&
                ConnectionInterface(chpid->lpPath).isSerial())
                second = chpid;
        }
        ASSERT_NE(second, nullptr);
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_EQ(HObjs_link(port05->lpHPort, second), 0);
        uow_end("");
        runDirectorDialog(state().mainWindow, port05->lpDir, port05);
    });
    std::vector<std::string> chpids;
    user.answerDialog(DIRDLG_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(DIRDLG_IDC_DISCONNECT);
        EXPECT_TRUE(dirSoc_isLogicallyConnected(port05)) << "nothing disconnected";
        d.cancel();
    });
    user.answerBox(IDYES, {"Disconnect Switch Port(s)?", std::nullopt, std::nullopt});
    user.answerDialog(DIRDLG_CHPIDS_DISCONNECT_DIALOG, [&](kwbtest::Dialog& d) {
        chpids = d.items(DIRDLG_IDC_CHPIDS);
        picture("CHPIDS_DISCONNECT");
        d.cancel();
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    ASSERT_EQ(chpids.size(), 2u);
    EXPECT_GE(
        std::count_if(chpids.begin(), chpids.end(),
                      [](const std::string& row) { return row.find(" (physically connected)") != std::string::npos; }),
        1)
        << "PROCA.2A's path is cabled";
}

// The fibre link of port 61.00 (PROCA.20's, through patchport CAB01P101)
// opens from the Switch dialog's "Fiber &Link..." and from the port's
// pop-up; a free port has none, and its pop-up item opens nothing. The free ports 24-27 chosen together go to the
// multiple connect of switch ports.
TEST_F(SwitchDialogProgram, APortsFiberLinkOpensFromTheDialogAndThePopupAndFreePortsConnectTogether)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    int32_t direct = -1;
    user.whenIdle([&] {
        tagDIRSOC* port00 = socket61(0x00);
        ASSERT_NE(port00, nullptr);
        EXPECT_TRUE(dircred_portHasFiberLink(port00));
        for (int32_t port = 0; port < 0x28 && direct < 0; ++port) {
            tagDIRSOC* s = socket61(port);
            if (s != nullptr && s->lpDirPL != nullptr && s->lpHPort != nullptr && !dircred_portHasFiberLink(s))
                direct = port;
        }
        EXPECT_GE(direct, 0) << "a free port";
        runDirectorDialog(state().mainWindow, port00->lpDir, port00);
    });
    std::vector<std::string> fromDialog, fromPopup;
    std::string heading;
    bool linkWithout = true;
    user.answerDialog(DIRDLG_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.enabled(DIRDLG_IDC_FIBER_LINK));
        d.click(DIRDLG_IDC_FIBER_LINK);
        selectPorts(d, {direct});
        linkWithout = d.enabled(DIRDLG_IDC_FIBER_LINK);
        selectPorts(d, {0x24, 0x25, 0x26, 0x27});
        d.click(DIRDLG_IDC_CONNECT);
        d.cancel();
    });
    user.answerDialog(TAMBOLINK_DIALOG, [&](kwbtest::Dialog& f) {
        fromDialog = f.items(TAMBOLINK_IDC_COMPOSITION);
        f.cancel();
    });
    user.answerDialog(SELMULT_DIALOG, [&](kwbtest::Dialog& m) {
        heading = m.text(SELMULT_IDC_SOURCE_HEADING);
        picture("SELECT_MULTIPLE");
        m.cancel();
    });
    const int32_t linked = 0x00;
    portCommand(linked, IDM_POPUP_DIRPORT_TAMBOLINK);
    user.answerDialog(TAMBOLINK_DIALOG, [&](kwbtest::Dialog& f) {
        fromPopup = f.items(TAMBOLINK_IDC_COMPOSITION);
        f.cancel();
    });
    // Nothing to open: a dialog would be one the script does not answer.
    portCommand(direct, IDM_POPUP_DIRPORT_TAMBOLINK);
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    EXPECT_FALSE(linkWithout) << "no fibre link, no button";
    ASSERT_FALSE(fromDialog.empty());
    EXPECT_EQ(fromPopup, fromDialog) << "the same link both ways";
    EXPECT_NE(std::find_if(fromDialog.begin(), fromDialog.end(),
                           [](const std::string& row) { return row.find("CAB01P101") != std::string::npos; }),
              fromDialog.end());
    EXPECT_EQ(heading, "Selected Ports of Switch SWCH_61 to be connected");
}

// Con&figs... of the Switch dialog: CFG1 created in the list is offered by
// the dialog's configuration combo afterwards, before SW1, which switch 61
// holds, and Cancel reads "Close"; a drop-down of the combo (standalone:
// the switch cannot be read, which is told, and SW1 is offered no more);
// choosing CFG1 shows it on the switch and commits its creation, which
// could no longer be undone without taking away what is shown.
TEST_F(SwitchDialogProgram, ConfigsRefillsTheCombosConfigurationsAndAChoiceShowsOne)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    user.whenIdle([&] {
        tagDIRSOC* port05 = socket61(0x05);
        ASSERT_NE(port05, nullptr);
        // A configuration the switch holds, as a refresh online would read.
        uow_startNull(__FILE_NAME__, __LINE__);
        tagHSWITCHCONFIG* held = HSwitchConfig_saveNew(0x61, "SW1");
        held->ulLocation = HSWITCHCONFIG_IN_SWITCH;
        EXPECT_EQ(HObjs_link(port05->lpDir->lpHSwitch, held), 0);
        uow_end("");
        runDirectorDialog(state().mainWindow, port05->lpDir, port05);
    });
    std::vector<std::string> before, after, dropped;
    std::string cancel, undoBefore, undoAfter;
    std::string shown;
    user.answerDialog(DIRDLG_DIALOG, [&](kwbtest::Dialog& d) {
        before = d.items(DIRDLG_IDC_CONFIG);
        d.click(DIRDLG_IDC_CONFIGS);
        after = d.items(DIRDLG_IDC_CONFIG);
        cancel = d.text(IDCANCEL);
        undoBefore = undoText();
        // As the user picks it: the list dropped down, then CFG1 chosen.
        d.select(DIRDLG_IDC_CONFIG, 0);
        undoAfter = undoText();
        dropped = d.items(DIRDLG_IDC_CONFIG);
        const tagHSWITCHCONFIG* config = socket61(0x05)->lpDir->lpVisConfig;
        shown = config != nullptr ? config->szId : "";
        d.cancel();
    });
    user.answerDialog(DCFG_LIST_DIALOG, [&](kwbtest::Dialog& l) {
        l.click(DCFG_IDC_CREATE);
        l.cancel();
    });
    user.answerDialog(DCFG_CREATE_I_DIALOG, [&](kwbtest::Dialog& create) {
        create.setText(DCFG_IDC_ID, "CFG1");
        create.setText(DCFG_IDC_CONFIG_DESCRIPTION, "Production");
        create.check(DCFG_IDC_GENERATE, true);
        create.ok();
    });
    // The drop-down's refresh: standalone nothing held by the switch can be
    // read, which is told.
    user.answerBox(IDOK, {"Matrices cannot be sent to or retrieved from the switch without a connection to the host.",
                          std::nullopt, std::nullopt});
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    ASSERT_EQ(before.size(), 2u) << "the switch's own configuration at the opening";
    EXPECT_NE(before[0].find("SW1"), std::string::npos);
    EXPECT_EQ(before[1], "<none>");
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NE(after[0].find("CFG1"), std::string::npos) << "the file's before the switch's";
    EXPECT_NE(after[1].find("SW1"), std::string::npos);
    ASSERT_EQ(dropped.size(), 2u) << "the switch unread: its configuration no more offered";
    EXPECT_NE(dropped[0].find("CFG1"), std::string::npos);
    EXPECT_EQ(cancel, "Close");
    EXPECT_EQ(undoBefore, "Undo Create switch configuration\tAlt+Backspace");
    EXPECT_EQ(undoAfter, "Can't Undo\tAlt+Backspace") << "the choice committed the creation";
    EXPECT_EQ(shown, "CFG1");
}

} // namespace
