// The file dialogs and file operations under test: the dispatcher's state as
// in CommandTest, the command being run set through the dispatcher,
// compression off unless set, the configuration-file record reset and its
// file closed afterwards.
#pragma once

#include <string>

#include <plat/comdlg.h>
#include <plat/controls.h>

#include "command_fixture.h"
#include "main/filedlg.h"
#include "main/logon.h"
#include "objs/calllog.h"
#include "objs/filetrack.h"
#include "objs/kwbfile.h"
#include "objs/objs.h"
#include "objs/profile.h"
#include "support/test_window.h"

namespace maintest {

// Status-line texts arrive in the call log beside the stand-ins' calls, as
// "status <text>", while this lives.
class StatusLineInCallLog {
public:
    StatusLineInCallLog() : previous_(objs_setHwndStatus(kwbtest::makeTestWindow("Status", &record))) {}
    ~StatusLineInCallLog() { objs_setHwndStatus(previous_); }
    StatusLineInCallLog(const StatusLineInCallLog&) = delete;
    StatusLineInCallLog& operator=(const StatusLineInCallLog&) = delete;

private:
    static LRESULT CALLBACK record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == SB_SETTEXT)
            calllog_record(std::string("status ") + reinterpret_cast<const char*>(lParam));
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    HWND previous_;
};

class FileTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // The logon record that holds a file waiting to be opened; the
        // cancelled logon keeps its address and changes nothing else.
        static LogonData logon;
        logon = LogonData{};
        user.answerDialog("LOGIN", [](kwbtest::Dialog& d) { d.click(IDCANCEL); });
        login(window(), &logon);
        file_forgetCompression();
        fMgmt_reset();
        calllog_clear();
    }
    void TearDown() override
    {
        setChanged(0);
        fMgmt_closeCFGFile();
        fMgmt_reset();
        main_clearConfigFileNames();
        file_forgetCompression();
        CommandTest::TearDown();
    }

    // The dispatcher records the id as the command being run.
    static void runAs(UINT id)
    {
        main_command(id);
        calllog_clear();
    }

    static std::string setting(const char* key) { return util_getPrivateProfileString(key, "(none)"); }

    // A file in the root's folder "cfg"; its host path.
    std::string cfgFile(const std::string& name, const std::string& bytes = "plan") const
    {
        const std::string path = root() + "/cfg/" + name;
        writeFile(path, bytes);
        return path;
    }
};

} // namespace maintest
