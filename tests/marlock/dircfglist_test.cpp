// Switch 61's configurations in the program on a copy of the bundled
// sample, which has none: its pop-up's Configs opens the empty list in the
// UPKO, Create makes CFG1 with a generated matrix, the port matrix editor
// opened from the list allows the pair 05-18 and stores it, the switch's
// Port Matrix opens the editor on the configuration it shows, and Undo
// takes the edit back.
#include "program_fixture.h"

#include <cstdlib>
#include <string>

#include <plat/menu.h>
#include <plat/screen.h>

#include "di/dircfg.h"
#include "graf/select.h"
#include "hi/hifind.h"
#include "hi/hswitch.h"
#include "hi/portconfig.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/connect/portcells.h"
#include "main/dir/dcfglist.h"
#include "main/dir/portmatrixdlg.h"
#include "main/listview.h"
#include "main/uow.h"
#include "objs/records_dir.h"
#include "objs/vla.h"

namespace {

using marlocktest::ProgramTest;

class SwitchConfigListProgram : public ProgramTest {
protected:
    static tagHSWITCH* switch61() { return hiHSwitch_find(0x61); }
    // The switch's pop-up command, as its context menu sends it.
    static void popup(UINT command)
    {
        sel_clearSelections();
        sel_selectObj(&switch61()->lpDir->hdr);
        main_command(command);
    }
    static int rowCount(kwbtest::Dialog& d)
    {
        auto* view = dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(DCFG_IDC_LIST)));
        return view != nullptr ? view->getItemCount() : -1;
    }
};

TEST_F(SwitchConfigListProgram, Switch61sConfigsCreateCfg1AndTheEditorStoresAnAllowedPair)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    user.whenIdle([&] {
        ASSERT_NE(switch61(), nullptr);
        popup(IDM_POPUP_DIR_CONFIGS);
    });
    // The list's dialogs come in this order while it is open.
    user.answerDialog(DCFG_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Configurations for Switch 61");
        EXPECT_TRUE(d.checked(DCFG_IDC_LIST_UPKO));
        EXPECT_EQ(rowCount(d), 0);
        EXPECT_FALSE(d.enabled(DCFG_IDC_PORT_MATRIX));
        d.click(DCFG_IDC_CREATE);
        EXPECT_EQ(undoText(), "Undo Create switch configuration\tAlt+Backspace");
        EXPECT_EQ(rowCount(d), 1);
        d.select(DCFG_IDC_LIST, 0);
        picture("LIST_DIRECTOR_CONFIGS");
        d.click(DCFG_IDC_PORT_MATRIX);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    user.answerDialog(DCFG_CREATE_I_DIALOG, [&](kwbtest::Dialog& create) {
        create.setText(DCFG_IDC_ID, "CFG1");
        create.setText(DCFG_IDC_CONFIG_DESCRIPTION, "Production");
        create.check(DCFG_IDC_GENERATE, true);
        picture("CREATE_DIRECTOR_CONFIG_I");
        create.ok();
    });
    user.answerDialog(PMX_DIALOG, [&](kwbtest::Dialog& editor) {
        EXPECT_EQ(editor.caption(), "Edit Port Matrix (I) CFG1 for Switch 61");
        auto* matrix = dynamic_cast<PortMatrix*>(WinControl::fromHwnd(editor.item(PMX_IDC_MATRIX)));
        ASSERT_NE(matrix, nullptr);
        // Ports 00-27 in port order: the pair 05-18 is row 5, column 0x18.
        matrix->setCell(0x05, 0x18, true);
        SendMessage(editor.hwnd(), WM_COMMAND, PMX_IDC_ALLOW, 0);
        EXPECT_EQ(dircfg_getPortConnectionState(0x05, 0x18), static_cast<uint32_t>('A'));
        editor.ok();
    });
    tagHSWITCHCONFIG* cfg1 = nullptr;
    user.whenIdle([&] {
        EXPECT_EQ(undoText(), "Undo edit switch configuration\tAlt+Backspace");
        cfg1 = HSwitchConfig_find(switch61(), "CFG1", static_cast<E_MAT_LOCATION>('I'));
        ASSERT_NE(cfg1, nullptr);
        EXPECT_EQ(portConfigSet_getPortConnectionState(&cfg1->portConfigSet, 0x05, 0x18), static_cast<uint32_t>('A'));
        // The switch shows CFG1, as a choice of its shown configuration would
        // leave it; set outside any unit, so that the Undo of the edit stays
        // offered.
        tagDIR* dir = switch61()->lpDir;
        dir->lpVisConfig = cfg1;
        dir->lpVisPortConfigSet = &cfg1->portConfigSet;
        popup(IDM_POPUP_DIR_MATRIX);
    });
    user.answerDialog(PMX_DIALOG, [&](kwbtest::Dialog& editor) {
        EXPECT_EQ(editor.caption(), "Edit Port Matrix (I) CFG1 for Switch 61");
        editor.cancel();
    });
    user.whenIdle([&] {
        switch61()->lpDir->lpVisConfig = nullptr;
        switch61()->lpDir->lpVisPortConfigSet = nullptr;
        sel_clearSelections();
        plat_userMenuCommand(state().mainWindow, IDM_EDIT_UNDO);
    });
    user.whenIdle([&] {
        // One unit is kept for Undo: the creation was committed when the
        // edit ended.
        EXPECT_EQ(portConfigSet_getPortConnectionState(&cfg1->portConfigSet, 0x05, 0x18), static_cast<uint32_t>('D'));
        EXPECT_EQ(undoText(), "Can't Undo\tAlt+Backspace");
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace
