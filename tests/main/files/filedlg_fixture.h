// The file dialogs and file operations under test: the dispatcher's state as
// in CommandTest, the command being run set through the dispatcher,
// compression off unless set, the configuration-file record reset and its
// file closed afterwards.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include <plat/comdlg.h>
#include <plat/controls.h>
#include <plat/kernel.h>

#include "command_fixture.h"
#include "main/filedlg.h"
#include "main/logon.h"
#include "objs/calllog.h"
#include "objs/filetrack.h"
#include "objs/kwbfile.h"
#include "objs/objs.h"
#include "objs/profile.h"
#include "support/status_line.h"
#include "support/test_window.h"

namespace maintest {

using kwbtest::StatusLineInCallLog;

class FileTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        cancelledLogon();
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

    // The logon record that holds a file waiting to be opened; the
    // cancelled logon keeps its address and changes nothing else. With a
    // user name it is the one of the settings that the logon keeps.
    void cancelledLogon(const char* userName = nullptr)
    {
        if (userName != nullptr)
            util_setPrivateProfileString("USERNAME", userName);
        static LogonData logon;
        logon = LogonData{};
        user.answerDialog("LOGIN", [](kwbtest::Dialog& d) { d.click(IDCANCEL); });
        login(window(), &logon);
    }

    // The dispatcher records the id as the command being run; the
    // command's own handler does not run.
    static void runAs(UINT id)
    {
        command_setTestHandler(id, [](UINT, int32_t*, int32_t*) -> int32_t { return 1; });
        main_command(id);
        command_setTestHandler(0, nullptr);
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

// Another process holding the file open in the given mode until destroyed.
class OtherProcess {
public:
    OtherProcess(const std::string& path, UINT style)
    {
        int ready[2];
        int done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0)
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            OFSTRUCT info;
            const char held = OpenFile(path.c_str(), &info, style) != HFILE_ERROR ? 'y' : 'n';
            (void)!::write(ready[1], &held, 1);
            char c;
            (void)!::read(done[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(done[0]);
        done_ = done[1];
        char held = 0;
        held_ = ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
    }
    ~OtherProcess()
    {
        ::close(done_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    bool held() const { return held_; }

private:
    pid_t pid_ = -1;
    int done_ = -1;
    bool held_ = false;
};

} // namespace maintest
