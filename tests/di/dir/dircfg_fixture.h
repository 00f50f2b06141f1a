// A switch 1A with a director of ports 05, 06, 07 and the CUP port FE,
// whose CUP device 0E00 the primary host image's processor sees, a fake
// host at the seam, the data interface started for its dialogs and a
// scripted user.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "di/dierror.h"
#include "di/dircfg.h"
#include "di/distart.h"
#include "di/osystem.h"
#include "hi/hilink.h"
#include "hi/lhcache.h"
#include "hi/portconfig.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "phys_model.h"
#include "support/fake_host.h"
#include "support/host_effects.h"
#include "support/objs_start.h"
#include "support/scripted_user.h"
#include "support/system_images.h"
#include "support/test_window.h"

namespace kwbtest {

class DirCfgModel : public PhysModelTest {
protected:
    static constexpr uint32_t kSwitch = 0x1A;
    static constexpr uint32_t kCupDevice = 0x0E000000;
    static constexpr const char* kAppName = "Kestrel Workbench";
    static constexpr int32_t kRefused = static_cast<int32_t>(0x80000042u);

    void SetUp() override
    {
        window_ = makeTestWindow("Owner");
        startObjs(window_);
        lstrcpy(oglobals_getAppName(), kAppName);
        PhysModelTest::SetUp();
        mode_ = getKWBMode();
        setKWBMode(KWBMODE_NORMAL);
        scope_ = std::make_unique<FakeHostScope>(fake);
        applyUpdatesInModel(fake);
        di_Init(plat_moduleHandle(nullptr), window_);
        lh_initCaches();
        diClearHIErrorLog();
        proc = host.proc("P1");
        dir = director(kSwitch, {0x05, 0x06, 0x07, 0xFE}, "9032", 0xFE);
        hswitch = dir->lpHSwitch;
        for (int32_t p : {0x05, 0x06, 0x07, 0xFE})
            hport(p)->eInstalled = 'Y';
        tagHCU* cup = host.cu(0xF00, "9032");
        tagHDEV* device = host.dev(kCupDevice, "9032");
        EXPECT_EQ(HObjs_link(hport(0xFE), cup), 0);
        EXPECT_EQ(HObjs_link(cup, device), 0);
        host.devProc(device, proc, 0);
        images_ = std::make_unique<kwbtest::SystemImages>(
            std::vector<kwbtest::ImageFacts>{{.system = "SYS1", .processor = "P1", .appl = "APPL1"}}, "SYS1");
        OSystem::setStatusFlags(false, true, true);
        fake.clearLog();
    }
    void TearDown() override
    {
        dircfg_cancelEdit();
        lh_termCaches();
        images_.reset();
        di_Term();
        scope_.reset();
        setKWBMode(mode_);
        PhysModelTest::TearDown();
        DestroyWindow(window_);
    }

    HWND window() const { return window_; }
    tagHPORT* hport(int32_t port) const { return socketOf(dir, port)->lpHPort; }
    // A configuration of the switch: every port without a partner, default
    // state as given, and the host's record of it.
    tagHSWITCHCONFIG* config(const char* id, uint32_t location = 'I', uint32_t defaultState = 'A')
    {
        tagHSWITCHCONFIG* c = host.switchConfig(hswitch, id, location);
        std::fill(std::begin(c->portConfigSet.alPartners), std::end(c->portConfigSet.alPartners), -1);
        portConfigSet_setDefConnectionState(&c->portConfigSet, defaultState);
        return c;
    }
    static void visualiseConfig(tagDIR* d, tagHSWITCHCONFIG* c)
    {
        d->lpVisConfig = c;
        d->lpVisPortConfigSet = &c->portConfigSet;
    }
    static tagHSWITCHCONFIG* findConfig(const tagHSWITCH* s, const char* id, uint32_t location)
    {
        for (int32_t i = 0; s->vlaHSwitchConfigs != nullptr && i < vla_size(s->vlaHSwitchConfigs); ++i) {
            auto* c = reinterpret_cast<tagHSWITCHCONFIG*>(vla_get(s->vlaHSwitchConfigs, i));
            if (c->ulLocation == location && std::strcmp(c->szId, id) == 0)
                return c;
        }
        return nullptr;
    }
    // The model's records on the host, as after a load.
    void publish() { host.fillHost(fake); }
    // What the switch holds of a configuration: its set and description.
    void holdOnSwitch(const char* name, const tagPORTCONFIGSET& set, const char* description = "")
    {
        FakeHost::RemoteConfig remote{kSwitch, name, description, {}};
        remote.set.resize(sizeof set);
        std::memcpy(remote.set.data(), &set, sizeof set);
        fake.remoteConfigs.push_back(remote);
    }
    // The host error display's box of a failure without host messages.
    void expectHostError() { user.answerBox(IDOK, {std::nullopt, std::nullopt, std::nullopt}); }
    std::string warning(int32_t id) const { return RingString(id); }
    void expectWarning(const std::string& text) { user.answerBox(IDOK, {text, kAppName, MB_OK | MB_ICONWARNING}); }

    FakeHost fake;
    ScriptedUser user;
    tagHPROC* proc = nullptr;
    tagDIR* dir = nullptr;
    tagHSWITCH* hswitch = nullptr;

private:
    HWND window_ = nullptr;
    int32_t mode_ = 0;
    std::unique_ptr<FakeHostScope> scope_;
    std::unique_ptr<kwbtest::SystemImages> images_;
};

} // namespace kwbtest
