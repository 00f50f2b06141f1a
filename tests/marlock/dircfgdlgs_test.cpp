// The port matrix editor's port and save-as dialogs in the program on a copy
// of the bundled sample, which has no switch configuration: the test adds
// CFG1 of switch 61 in the UPKO as a refresh brings it (standalone, the
// program makes none through the host) and opens it for editing; Edit Switch
// Port 05 lists the 39 other installed ports of the switch with what they
// connect to, and Save As lists the sample's two switches.
#include "program_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <plat/screen.h>

#include "di/dircfg.h"
#include "hi/hifind.h"
#include "hi/portconfig.h"
#include "hi/rhkey.h"
#include "main/dir/dcfgdlgs.h"
#include "main/uow.h"
#include "support/host_model.h"

namespace {

using marlocktest::ProgramTest;

class SwitchConfigDialogsProgram : public ProgramTest {
protected:
    kwbtest::HostModel model;
};

TEST_F(SwitchConfigDialogsProgram, OnSwitch61sNewConfigurationPort05ListsTheOtherPortsAndSaveAsBothSwitches)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    tagHSWITCH* sw61 = nullptr;
    user.whenIdle([&] {
        RHKey key;
        RHKey_switch(key, 0x61);
        sw61 = reinterpret_cast<tagHSWITCH*>(HFind(key));
        ASSERT_NE(sw61, nullptr);
        uow_startNull(__FILE_NAME__, __LINE__);
        tagHSWITCHCONFIG* cfg1 = model.switchConfig(sw61, "CFG1", 'I');
        std::fill(std::begin(cfg1->portConfigSet.alPartners), std::end(cfg1->portConfigSet.alPartners), -1);
        portConfigSet_setDefConnectionState(&cfg1->portConfigSet, 'A');
        uow_end("");
        ASSERT_EQ(dircfg_startEdit(cfg1, state().mainWindow), 1);
        EXPECT_FALSE(EditPortConfigDialog().run(state().mainWindow, 0x05, false));
        EXPECT_FALSE(SaveDircfgAsDialog().run(state().mainWindow, sw61, 'I'));
        dircfg_cancelEdit();
    });
    user.answerDialog(DCFG_EDIT_PORT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Switch Port 05");
        const std::vector<std::string> items = d.items(DCFG_IDC_DEDICATED_TO);
        ASSERT_EQ(items.size(), 40u) << "the empty entry and the other 39 of ports 00-27";
        EXPECT_EQ(items[0], "");
        EXPECT_EQ(items[1].substr(0, 5), "00 - ");
        EXPECT_EQ(items.back().substr(0, 5), "27 - ");
        for (size_t i = 1; i < items.size(); ++i)
            EXPECT_GT(items[i].size(), 5u) << items[i];
        picture("EDIT_PORT_CONFIG");
        d.cancel();
    });
    user.answerDialog(DCFG_SAVE_AS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Save This Switch Configuration As");
        EXPECT_EQ(d.items(DCFG_IDC_SWITCH), (std::vector<std::string>{"61", "62"}));
        EXPECT_EQ(d.text(DCFG_IDC_SWITCH), "61");
        picture("SAVE_DIRECTOR_CONFIG_AS");
        d.cancel();
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace
