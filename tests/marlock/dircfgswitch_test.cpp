// The configurations held in switch 61's own memory, in the program on a copy
// of the bundled sample: the sample's switches have no CUP device, so the
// test gives switch 61 one on its port FE, seen by PROCA, whose partition
// PRODA the primary system image SYSA runs in, as a refresh brings them,
// and works with the host at the seam. The list turned to "Switch" reads
// the switch's configuration REM1; Create... asks a new one's ID and
// default, and Edit... of REM1 its description, which alone is written.
#include "program_fixture.h"

#include <algorithm>
#include <memory>
#include <string>

#include "di/dirsoc.h"
#include "di/osystem.h"
#include "graf/select.h"
#include "hi/hifind.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/dir/dcfglist.h"
#include "main/listview.h"
#include "main/uow.h"
#include "objs/oglobals.h"
#include "objs/records_dir.h"
#include "support/cup_switch.h"
#include "support/host_model.h"
#include "support/system_images.h"

namespace {

using marlocktest::ProgramTest;

constexpr uint32_t CUP_DEVICE = 0x0E610000;

class SwitchHeldConfigsProgram : public ProgramTest {
protected:
    void TearDown() override
    {
        standaloneAgain();
        ProgramTest::TearDown();
    }
    // The program runs standalone again, as it was started, without images.
    void standaloneAgain()
    {
        images_.reset();
        setKWBMode(KWBMODE_STANDALONE);
    }

    static tagHSWITCH* switch61() { return hiHSwitch_find(0x61); }

    // Switch 61's CUP: port FE with its control unit and device, the device
    // seen by PROCA; the images of the road's Skelda hosts, SYSA answering;
    // the switch holding REM1. The host calls that read the switch need a
    // session: the mode is online from here on.
    void giveSwitch61ItsCup()
    {
        setKWBMode(KWBMODE_NORMAL);
        tagHSWITCH* sw = switch61();
        ASSERT_NE(sw, nullptr);
        uow_startNull(__FILE_NAME__, __LINE__);
        // The flag alone marks the CUP: without the switch type's table
        // the director builds no internal objects for it.
        tagHPORT* cup = kwbtest::addCupUnit(model_, sw, 0x0E61, {{CUP_DEVICE, hiHProc_find("PROCA")}});
        HPort_bindToDir(cup, sw->lpDir)->wFlags |= DIRSOC_CUP;
        uow_end("");
        images_ = std::make_unique<kwbtest::SystemImages>(
            std::vector<kwbtest::ImageFacts>{
                {.system = "SYSA", .processor = "PROCA", .partition = "PRODA", .appl = "SKLDAPRD"}},
            "SYSA");
        // The images are known already: the list asks no refresh of them.
        OSystem::setStatusFlags(false, true, true);
        host.remoteConfigs.push_back({0x61, "REM1", "Held", {}, 0});
    }

    static int rowCount(kwbtest::Dialog& d)
    {
        auto* view = dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(DCFG_IDC_LIST)));
        return view != nullptr ? view->getItemCount() : -1;
    }

    kwbtest::HostModel model_;
    std::unique_ptr<kwbtest::SystemImages> images_;
};

TEST_F(SwitchHeldConfigsProgram, Switch61sListReadsTheSwitchAndItsCreateAndEditAskForTheSwitch)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    user.whenIdle([&] {
        giveSwitch61ItsCup();
        sel_clearSelections();
        sel_selectObj(&switch61()->lpDir->hdr);
        main_command(IDM_POPUP_DIR_CONFIGS);
    });
    int upkoRows = -1;
    int switchRows = -1;
    user.answerDialog(DCFG_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        upkoRows = rowCount(d);
        host.clearLog();
        d.click(DCFG_IDC_LIST_SWITCH);
        switchRows = rowCount(d);
        d.click(DCFG_IDC_CREATE);
        d.select(DCFG_IDC_LIST, 1);
        d.click(DCFG_IDC_EDIT);
        d.cancel();
    });
    std::string createCaption;
    user.answerDialog(DCFG_CREATE_S_DIALOG, [&](kwbtest::Dialog& create) {
        createCaption = create.caption();
        create.setText(DCFG_IDC_ID, "NEW1");
        picture("CREATE_DIRECTOR_CONFIG_S");
        create.cancel();
    });
    std::string editedId;
    user.answerDialog(DCFG_EDIT_S_DIALOG, [&](kwbtest::Dialog& edit) {
        editedId = edit.text(DCFG_IDC_ID);
        picture("EDIT_DIRECTOR_CONFIG_S");
        edit.cancel();
    });
    user.whenIdle([&] { standaloneAgain(); });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    EXPECT_EQ(upkoRows, 0) << "the sample's UPKO holds no configuration of switch 61";
    EXPECT_EQ(switchRows, 2) << "the active matrix and REM1, read from the switch";
    const std::vector<std::string> calls = host.log();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "HSwitch_refreshSwitchConfigsRemote(0x61,0xE610000)"), calls.end())
        << "read through the CUP device";
    EXPECT_EQ(createCaption, "Create Configuration for Switch 61");
    EXPECT_EQ(editedId, "REM1");
    EXPECT_EQ(host.remoteConfig(0x61, "NEW1"), nullptr) << "Cancel sends nothing";
}

} // namespace
