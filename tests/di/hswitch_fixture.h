// Directors on host switches with a fake host that applies working copies
// and port moves in the model, the local record caches, the program on a
// host (not standalone), the default controller and string types for the
// CUP's internal objects and an owner window for the host errors shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "di/dierror.h"
#include "di_fixture.h"
#include "hi/hhobj.h"
#include "hi/hswitch.h"
#include "hi/lhcache.h"
#include "objs/comp.h"
#include "objs/oglobals.h"
#include "route_fixture.h"
#include "support/fake_host.h"
#include "support/host_effects.h"
#include "support/host_model.h"
#include "support/objs_start.h"
#include "support/test_window.h"

namespace kwbtest {

class SwitchModel : public RouteModel {
protected:
    // The switch type whose CUP the tests follow.
    static constexpr const char* kCupType = "9032";

    void SetUp() override
    {
        startObjs();
        RouteModel::SetUp();
        mode_ = getKWBMode();
        setKWBMode(KWBMODE_NORMAL);
        lh_initCaches();
        subsystp_createDefault();
        stringtp_createDefault();
        window_ = makeTestWindow("Owner");
        linkPortsInModel(fake);
        applyUpdatesInModel(fake);
        fake.rh_setPtrToDiDisplayHIError(
            [](HWND window, int32_t code) { diDisplayHIError(window, static_cast<uint32_t>(code)); });
        scope_ = std::make_unique<FakeHostScope>(fake);
        diClearHIErrorLog();
    }
    void TearDown() override
    {
        hiAbortUpdates();
        scope_.reset();
        loadSwitchTypes({});
        lh_termCaches();
        setKWBMode(mode_);
        setOCLPCuOrphans(nullptr);
        setOCLHosOrphans(nullptr);
        setOCLSwitchOrphans(nullptr);
        DestroyWindow(window_);
        RouteModel::TearDown();
    }

    HWND window() const { return window_; }
    static std::vector<uint32_t> shownCodes()
    {
        std::vector<uint32_t> codes;
        for (const DiHIErrorCall& call : diDisplayHIErrorLog())
            codes.push_back(call.code);
        return codes;
    }
    std::vector<std::string> calls(std::initializer_list<std::string> names) const { return fake.logOf(names); }

    FakeHost fake;

private:
    int32_t mode_ = 0;
    HWND window_ = nullptr;
    std::unique_ptr<FakeHostScope> scope_;
};

} // namespace kwbtest
