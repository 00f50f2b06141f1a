// The port matrix editor on the small connection model: CFG1 of director
// 1A (ports 04-3F) opened by the editor itself, the dialog object at hand
// inside the scripted answer.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dcfgdlg_fixture.h"
#include "main/connect/portcells.h"
#include "main/dir/dcfgdraw.h"
#include "main/dir/portmatrixdlg.h"
#include "objs/profile.h"

namespace maintest {

class PortMatrixDialogTest : public SwitchConfigDialogTest {
protected:
    using Body = std::function<void(PortMatrixDialog&, kwbtest::Dialog&)>;

    void SetUp() override
    {
        SwitchConfigDialogTest::SetUp();
        // The editor opens its own session.
        dircfg_cancelEdit();
        pmxdlg_registerWindowClasses();
        PortAttributes::forgetColumnWidths();
    }
    void TearDown() override
    {
        PortAttributes::forgetColumnWidths();
        SwitchConfigDialogTest::TearDown();
    }
    // Runs the editor on the configuration; the body acts in it, and the
    // editor is cancelled, its changes discarded, unless the body closed it.
    bool edit(tagHSWITCHCONFIG* config, const Body& body)
    {
        PortMatrixDialog dialog(config);
        user.answerDialog(PMX_DIALOG, [&](kwbtest::Dialog& d) {
            body(dialog, d);
            // A dialog that ended is hidden until its loop returns. Changes
            // made are discarded when Cancel asks.
            if (IsWindow(d.hwnd()) && IsWindowVisible(d.hwnd())) {
                if (dircfg_workAreaHasChanged())
                    user.answerBox(IDYES);
                d.cancel();
            }
        });
        return dialog.run(window());
    }
    bool edit(const Body& body) { return edit(cfg1, body); }
    // Uninstalls the ports from `first` on, leaving 04 .. first - 1.
    void keepPortsBelow(int32_t first)
    {
        for (int32_t p = first; p <= 0x3F; ++p)
            model.hostPort(model.dir1A, p)->eInstalled = 'N';
    }
    static std::string setting(const char* key) { return util_getPrivateProfileString(key, "<none>"); }
    static RECT rectIn(HWND dialog, HWND item)
    {
        RECT r{};
        GetWindowRect(item, &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    static RECT rectIn(HWND dialog, int id) { return rectIn(dialog, GetDlgItem(dialog, id)); }
};

} // namespace maintest
