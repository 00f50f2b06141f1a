// The data interface started as the program starts it: the base library
// with a main window and the application's name, empty pools, a fake host
// at the call seam, then di_Init.
#pragma once

#include <cstdint>

#include "di/dierror.h"
#include "di/distart.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "plat/res.h"
#include "plat/text.h"
#include "support/fake_host.h"
#include "support/host_effects.h"
#include "support/objs_start.h"
#include "support/pools_fixture.h"
#include "support/test_window.h"

namespace kwbtest {

// The fake host's port connections take effect through the link engine.
inline void linkPortsInModel(FakeHost& fake)
{
    fake.linkInModel = [](void* a, void* b, bool connect) { return connect ? HObjs_link(a, b) : HObjs_unlink(a, b); };
}

class DiTest : public PoolsTest {
protected:
    static constexpr const char* kAppName = "Kestrel Workbench";

    void SetUp() override
    {
        mainWindow_ = makeTestWindow("Main");
        startObjs(mainWindow_);
        lstrcpy(oglobals_getAppName(), kAppName);
        PoolsTest::SetUp();
        linkPortsInModel(host);
        applyUpdatesInModel(host);
        previous_ = rh_installHostCalls(&host);
        di_Init(plat_moduleHandle(nullptr), mainWindow_);
        diClearHIErrorLog();
    }

    void TearDown() override
    {
        di_Term();
        rh_installHostCalls(previous_);
        setCurSelection(nullptr);
        setGotoObject(nullptr);
        if (OCL selected = getOCLSelected())
            ocl_delWithNoLogging(selected);
        setOCLSelected(nullptr);
        di_setHwndStatus(nullptr);
        getGszSelectionText()[0] = '\0';
        // The host device index is built on a first find, over devices that
        // go with the pools.
        hifind_resetLookupTables();
        PoolsTest::TearDown();
        DestroyWindow(mainWindow_);
    }

    HWND mainWindow() const { return mainWindow_; }

    FakeHost host;

private:
    HWND mainWindow_ = nullptr;
    RHHostCalls* previous_ = nullptr;
};

} // namespace kwbtest
