// The port matrix editor's dialogs on the small connection model, not
// standalone, with the fake host at the call seam making what it is asked
// in the model: director 1A (ports 04-3F installed, and its CUP port FE,
// whose device 0E00 processor P1 of the primary image sees) and 2B, the
// UPKO configuration CFG1 of switch 1A open for editing.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "di/dircfg.h"
#include "di/dirsoc.h"
#include "di/osystem.h"
#include "di/subsystp.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/hswitch.h"
#include "hi/portconfig.h"
#include "hostdlg_fixture.h"
#include "main/dir/dcfgdlgs.h"
#include "objs/records_dir.h"
#include "support/connection_fixture.h"
#include "support/fake_host.h"
#include "support/host_effects.h"
#include "support/system_images.h"

namespace maintest {

class SwitchConfigDialogTest : public HostDialogTest {
protected:
    static constexpr int32_t kCupPort = 0xFE;
    static constexpr uint32_t kCupDevice = 0x0E000000;
    static constexpr int32_t kHostSaysNo = static_cast<int32_t>(0x80001234u);

    SwitchConfigDialogTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // A switch is read through its CUP only when online.
        setKWBMode(KWBMODE_NORMAL);
        scope_ = std::make_unique<kwbtest::FakeHostScope>(fake);
        kwbtest::applyUpdatesInModel(fake);
        uow_startNull(__FILE_NAME__, __LINE__);
        subsystp_createDefault();
        model.build();
        hswitch = model.dir1A->lpHSwitch;
        for (int32_t p = 0x04; p <= 0x3F; ++p)
            model.hostPort(model.dir1A, p)->eInstalled = 'Y';
        tagDIRSOC* cup = HPort_bindToDir(model.host.port(hswitch, kCupPort), model.dir1A);
        cup->wFlags |= DIRSOC_CUP;
        cup->lpHPort->eInstalled = 'Y';
        tagHCU* cupCu = model.host.cu(0xF00, "9032");
        tagHDEV* cupDevice = model.host.dev(kCupDevice, "9032");
        EXPECT_EQ(HObjs_link(cup->lpHPort, cupCu), 0);
        EXPECT_EQ(HObjs_link(cupCu, cupDevice), 0);
        model.host.devProc(cupDevice, model.p1, 0);
        cfg1 = model.host.switchConfig(hswitch, "CFG1", 'I');
        std::fill(std::begin(cfg1->portConfigSet.alPartners), std::end(cfg1->portConfigSet.alPartners), -1);
        portConfigSet_setDefConnectionState(&cfg1->portConfigSet, 'A');
        std::strcpy(cfg1->szDescription, "First");
        model.host.fillHost(fake);
        uow_end("");
        dropUnits();
        images_ = std::make_unique<kwbtest::SystemImages>(
            std::vector<kwbtest::ImageFacts>{{.system = "SYS1", .processor = "P1", .appl = "APPL1"}}, "SYS1");
        OSystem::setStatusFlags(false, true, true);
        ASSERT_EQ(dircfg_startEdit(cfg1, window()), 1);
        fake.clearLog();
        calllog_clear();
    }
    void TearDown() override
    {
        dircfg_cancelEdit();
        images_.reset();
        dropUnits();
        scope_.reset();
        HostDialogTest::TearDown();
    }

    // The switch's configuration of the ID and location, or null.
    tagHSWITCHCONFIG* configOf(tagHSWITCH* s, const char* id, uint32_t location) const
    {
        return HSwitchConfig_find(s, id, static_cast<E_MAT_LOCATION>(location));
    }
    // Model changes a test makes after the set-up, in a null unit.
    void changeModel(const std::function<void()>& change)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        change();
        uow_end("");
        dropUnits();
    }
    void expectWarning(const std::string& text)
    {
        user.answerBox(IDOK, {text, std::string(oglobals_getAppName()), MB_OK | MB_ICONWARNING});
    }

    kwbtest::FakeHost fake;
    kwbtest::ConnectionFixture model;
    tagHSWITCH* hswitch = nullptr;
    tagHSWITCHCONFIG* cfg1 = nullptr;

private:
    std::unique_ptr<kwbtest::FakeHostScope> scope_;
    std::unique_ptr<kwbtest::SystemImages> images_;
};

} // namespace maintest
