// The data interface over loopback: the host objects' loopback fixture with
// a main window, the data interface started as the program starts it, and
// the built-in controller and string types.
#pragma once

#include <plat/windows.h>

#include "di/dierror.h"
#include "di/distart.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/hifind.h"
#include "hiloop_fixture.h"
#include "objs/oglobals.h"
#include "plat/res.h"
#include "plat/text.h"
#include "support/test_window.h"

namespace kwbtest {

class DiLoopback : public HiLoopback {
protected:
    void SetUp() override
    {
        HiLoopback::SetUp();
        // The peers answer in real time: on the scripted user's virtual
        // clock a wait for them would time out at its first idle slice.
        plat_useRealClock();
        window = makeTestWindow("Main");
        lstrcpy(oglobals_getAppName(), "Kestrel Workbench");
        di_Init(plat_moduleHandle(nullptr), window);
        diClearHIErrorLog();
        subsystp_createDefault();
        stringtp_createDefault();
    }
    void TearDown() override
    {
        // The lookups name this test's objects, which the next test's pools
        // no longer hold.
        hifind_resetLookupTables();
        // Not di_Term: it hands the session library a null error display,
        // which a live session refuses; the logon's own display stays.
        HiLoopback::TearDown();
        DestroyWindow(window);
    }

    HWND window = nullptr;
};

} // namespace kwbtest
