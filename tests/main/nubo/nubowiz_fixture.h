// The discovery wizard on the bundled sample, online against the HOM server
// stand-in or standalone, as a configuration file is open: a run whose
// sheet the scripted user acts on from its welcome page and then cancels,
// the developer switches of section "qavtrace", and the settings of the
// program's section.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <plat/controls.h>
#include <plat/prsht.h>

#include "di/distart.h"
#include "hi/rhcalls.h"
#include "hostdlg_fixture.h"
#include "main/nubo/nubowizard.h"
#include "main/nubo/nubowizardpageoption.h"
#include "objs/fmgmt.h"
#include "objs/profile.h"

namespace maintest {

class NuboWizardFixture : public HostDialogTest {
protected:
    explicit NuboWizardFixture(DialogConfig config = DialogConfig::online) : HostDialogTest(config) {}

    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
        ASSERT_TRUE(openSample());
        fMgmt_setCFGFileData("plan.kwb", HFILE_ERROR, FALSE);
    }
    void TearDown() override
    {
        wizard_.reset();
        rhSetNLTTrace(0);
        setInAutoconfig(0);
        for (const char* name : {"EnableNubo", "NuboShowTraceButton", "NuboshowResyncOnExitButton"})
            setSwitch(name, false);
        fMgmt_reset();
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }

    static void setSwitch(const char* name, bool on)
    {
        WritePrivateProfileString(PROFILE_TRACE_SECTION, name, on ? "1" : nullptr, getProfileName());
    }
    static void setSetting(const char* key, const char* value)
    {
        WritePrivateProfileString(getINISectionName(), key, value, getProfileName());
    }
    static std::string setting(const char* key) { return util_getPrivateProfileString(key, "(none)"); }

    // A run acted on from its welcome page and cancelled.
    void run(const std::function<void(kwbtest::Dialog&)>& act)
    {
        wizard_ = std::make_unique<NuboWizard>();
        user.answerDialog(NUBOWIZ_WELCOME_PAGE, [&](kwbtest::Dialog& sheet) {
            user.pump();
            act(sheet);
            sheet.cancel();
        });
        wizard_->run(window());
    }
    // From the welcome page to the options page.
    void toOptions(kwbtest::Dialog& sheet)
    {
        sheet.click(ID_WIZNEXT);
        user.pump();
    }
    // The wizard's end as the command's: the sheet gone, the run over.
    void endRun() { wizard_.reset(); }

    // A discovered controller of the run in the state given.
    s_NuboController* addController(const char* serial, const char* state)
    {
        auto* controller = new s_NuboController;
        std::snprintf(controller->serial, sizeof controller->serial, "%s", serial);
        std::snprintf(controller->state, sizeof controller->state, "%s", state);
        wizard_->controllers().push_back(controller);
        return controller;
    }

    std::unique_ptr<NuboWizard> wizard_;
};

} // namespace maintest
