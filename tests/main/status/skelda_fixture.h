// The HOM server stand-in online with a status table of three Skelda
// images on the sample's PROCA (SYS1 on PRODA, SYS2 on TESTA, SYS3 on DEVA,
// all of the clowder PLEX1), the sample open and bound to the session's
// UPKO, the status bar's five fields, and the command window's history, the
// registry and the automatic refresh forgotten before and after.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/ini.h>
#include <plat/menu.h>

#include "di/diagstat.h"
#include "di/distart.h"
#include "di/osystem.h"
#include "hostdlg_fixture.h"
#include "main/status/skelda.h"
#include "main/status/skeldalog.h"
#include "main/status/statusres.h"
#include "objs/objs.h"
#include "objs/profile.h"
#include "objs/status.h"

namespace maintest {

constexpr char kImages[] = "image SYS1 PLEX1 APPL1 PROCA PRODA 2 Y R3 0x20\n"
                           "image SYS2 PLEX1 APPL2 PROCA TESTA 2 Y R3 0x40\n"
                           "image SYS3 PLEX1 APPL3 PROCA DEVA 2 Y R3 0x40\n"
                           "primary SYS1\n";

class SkeldaHostTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // The host's errors are shown over the main window.
        di_Init(plat_moduleHandle(nullptr), window());
        // The bar's five fields, as the program's frame makes them.
        objs_setHwndStatus(CreateStatusWindow(WS_CHILD | WS_VISIBLE, "", window(), 33));
        status_resize();
        ASSERT_TRUE(openSample());
        skeldaLog_reset();
        diagramStatus_forgetAutoRefresh();
        serve(kImages);
    }
    void TearDown() override
    {
        OSystem::setFocusHost(nullptr);
        OSystem::registerImages({});
        OSystem::setStatusFlags(false, false, false);
        skeldaLog_reset();
        diagramStatus_forgetAutoRefresh();
        objs_setHwndStatus(nullptr);
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    // The stand-in reads a table again only under a new name.
    void serve(const std::string& lines)
    {
        const std::string file = root() + "/status" + std::to_string(++tables_) + ".txt";
        std::ofstream(file) << lines;
        host().server().settings().statusFile = file;
    }
    void refreshRegistry()
    {
        skelda_refreshSystemImages(window(), true, true);
        ASSERT_EQ(OSystem::getSkeldaSystems().size(), 3u);
        host().server().clearLog();
    }
    static std::string field(int32_t n) { return status_getFieldText(n); }
    static void setAutoRefresh(bool on)
    {
        WritePrivateProfileString(getINISectionName(), "AUTOOPSREFRESH", on ? "Y" : "N", getProfileName());
        diagramStatus_forgetAutoRefresh();
    }
    std::string focusName() const
    {
        const OSystem* f = OSystem::getFocusHost();
        return f ? f->systemName : "none";
    }
    std::string undoText()
    {
        char text[128] = "";
        GetMenuString(GetMenu(window()), IDM_EDIT_UNDO, text, sizeof text, MF_BYCOMMAND);
        return text;
    }
    // The three systems by display name in the focus dialog, the one at
    // `pick` chosen with OK (or by a double click).
    void chooseInDialog(int pick, bool doubleClick = false, std::vector<std::string>* rows = nullptr)
    {
        user.answerDialog(FOCUSHOST_DIALOG, [=](kwbtest::Dialog& d) {
            if (rows)
                *rows = kwbtest::ScriptedUser::items(d.item(FOCUSHOST_IDC_LIST));
            if (doubleClick) {
                d.doubleClick(FOCUSHOST_IDC_LIST, pick);
                return;
            }
            d.select(FOCUSHOST_IDC_LIST, pick);
            d.ok();
        });
    }

private:
    int tables_ = 0;
};

} // namespace maintest
