// The logon dialog's start, Standalone, Cancel and Help, and the accessors
// of the pending configuration file.
#include "main_fixture.h"

#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/ini.h>

#include "di/distart.h"
#include "hi/rhcalls.h"
#include "main/cmdids.h"
#include "objs/fmgmt.h"
#include "objs/objs.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/status.h"
#include "support/fake_host.h"

namespace {

class Login : public maintest::MainLibTest {
protected:
    void SetUp() override
    {
        MainLibTest::SetUp();
        g_command = 0;
        SetWindowLongPtr(window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recordCommands));
        previous_ = rh_installHostCalls(&host);
        objs_setHwndStatus(CreateStatusWindow(WS_CHILD | WS_VISIBLE, "", window(), 33));
        status_resize();
        std::memset(&logon, 0, sizeof logon);
        setKWBMode(0);
    }
    void TearDown() override
    {
        rh_installHostCalls(previous_);
        objs_setHwndStatus(nullptr);
        MainLibTest::TearDown();
    }
    void setSetting(const char* key, const char* value)
    {
        WritePrivateProfileString(getINISectionName(), key, value, getProfileName());
    }
    std::string setting(const char* key)
    {
        char text[256];
        GetPrivateProfileString(getINISectionName(), key, "<none>", text, sizeof text, getProfileName());
        return text;
    }
    // The command posted to the main window, 0 for none.
    UINT postedCommand()
    {
        plat_userPump();
        MSG msg;
        while (PeekMessage(&msg, window(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            DispatchMessage(&msg);
        return g_command;
    }
    static LRESULT CALLBACK recordCommands(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COMMAND)
            g_command = LOWORD(wParam);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    static inline UINT g_command = 0;

    LogonData logon;
    kwbtest::FakeHost host;

private:
    RHHostCalls* previous_ = nullptr;
};

TEST_F(Login, TheDialogStartsFromTheSettingsAndTheRecordAndStandaloneEndsIt)
{
    setSetting("USERNAME", "INIUSER");
    setSetting("TCPIPHOST", "H0");
    setSetting("TCPIPHOST0", "H1");
    setSetting("TCPIPHOST2", "H3");
    host.rhSetNLTTrace(1);
    std::strcpy(logon.password, "SECRET");
    user.answerDialog("LOGIN", [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(IsWindowVisible(d.hwnd()));
        EXPECT_EQ(d.caption(), "Login");
        EXPECT_EQ(d.text(IDC_LOGIN_USER), "INIUSER");
        EXPECT_EQ(d.text(IDC_LOGIN_PASSWORD), "SECRET");
        EXPECT_EQ(std::string(logon.password, sizeof logon.password), std::string(sizeof logon.password, '\0'))
            << "taken from the record";
        EXPECT_EQ(d.text(IDC_LOGIN_HOST), "H0");
        EXPECT_EQ(d.items(IDC_LOGIN_HOST), (std::vector<std::string>{"H0", "H1", "H3"}));
        EXPECT_EQ(d.text(IDC_LOGIN_PORT), "51107");
        EXPECT_TRUE(d.checked(IDC_LOGIN_TRACE)) << "mirrors the host trace switch";
        EXPECT_EQ(GetFocus(), d.item(IDC_LOGIN_PASSWORD)) << "a user name is known";
        d.click(IDC_LOGIN_STANDALONE);
    });
    EXPECT_EQ(login(window(), &logon), 1);
    EXPECT_EQ(getKWBMode(), KWBMODE_STANDALONE);
    EXPECT_STREQ(status_getFieldText(1), "Standalone");
    EXPECT_EQ(postedCommand(), 0u) << "no file pending";
    EXPECT_STREQ(login_getUserName(), "INIUSER");
    EXPECT_EQ(setting("USERNAME"), "INIUSER") << "nothing written";
    EXPECT_EQ(setting("TCPIPFLAG"), "<none>");
}

TEST_F(Login, TheRecordsUserIdAndTraceValueWinAndAnEmptyUserNameTakesTheFocus)
{
    setSetting("USERNAME", "INIUSER");
    host.rhSetNLTTrace(1);
    std::strcpy(logon.userId, "CMDUSER");
    logon.traceGiven = 1;
    logon.traceOn = 0;
    user.answerDialog("LOGIN", [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(IDC_LOGIN_USER), "CMDUSER");
        EXPECT_FALSE(d.checked(IDC_LOGIN_TRACE)) << "TRACE=OFF holds against the host switch";
        d.click(IDCANCEL);
    });
    EXPECT_EQ(login(window(), &logon), 0);
    setSetting("USERNAME", nullptr);
    user.answerDialog("LOGIN", [&](kwbtest::Dialog& d) {
        EXPECT_EQ(GetFocus(), d.item(IDC_LOGIN_USER));
        d.click(IDCANCEL);
    });
    std::memset(&logon, 0, sizeof logon);
    EXPECT_EQ(login(window(), &logon), 0);
    EXPECT_EQ(getKWBMode(), 0) << "Cancel changes nothing";
}

TEST_F(Login, APendingFileIsRegisteredAtTheStartAndOpenedThroughCommand1101)
{
    std::strcpy(logon.configFileName, "plan.kwb");
    user.answerDialog("LOGIN", [&](kwbtest::Dialog& d) {
        EXPECT_STREQ(fMgmt_getCFGShownName(), "plan.kwb");
        EXPECT_EQ(fMgmt_getCFGFileHandle(), HFILE_ERROR);
        EXPECT_FALSE(fMgmt_getCreatedCFGFile());
        d.click(IDC_LOGIN_STANDALONE);
    });
    EXPECT_EQ(login(window(), &logon), 1);
    EXPECT_EQ(postedCommand(), IDM_FILE_OPEN);
}

TEST_F(Login, HelpOpensItsTopicAndMarksHelpAsCalled)
{
    setGbHelpCalled(0);
    user.answerDialog("LOGIN", [&](kwbtest::Dialog& d) {
        d.click(IDC_LOGIN_HELP);
        EXPECT_TRUE(IsWindow(d.hwnd())) << "the dialog stays";
        d.click(IDCANCEL);
    });
    EXPECT_EQ(login(window(), &logon), 0);
    auto help = user.log(PlatLogKind::Help);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0], "help \"" + std::string(getGszHelpFileName()) + "\" command 15 data 5003");
    EXPECT_EQ(getGbHelpCalled(), 1);
    setGbHelpCalled(0);
}

// OK checks its fields in order and refuses the first that fails, before
// anything reaches the host: the dialog stays open with that field focused,
// and nothing is written.
struct RefusedLogon {
    const char* what;
    const char* user;
    const char* password;
    // A host longer than the field takes comes only from the settings.
    std::string host;
    const char* port;
    const char* message;
    int focus;
};

TEST_F(Login, OkRefusesTheFirstFieldThatFailsAndSendsNothing)
{
    const std::string longHost(64, 'h');
    const RefusedLogon cases[] = {
        {"no user", "  ", "pw", "h", "51107", "Enter user name", IDC_LOGIN_USER},
        {"no password", "U", "   ", "h", "51107", "Enter password", IDC_LOGIN_PASSWORD},
        {"no host", "U", "pw", " ", "51107", "Enter host name", IDC_LOGIN_HOST},
        {"a host longer than 63", "U", "pw", longHost, "51107", "Invalid value. Reenter.", IDC_LOGIN_HOST},
        {"no port", "U", "pw", "h", " ", "Invalid value. Reenter.", IDC_LOGIN_PORT},
        {"a letter in the port", "U", "pw", "h", "511O7", "Invalid value. Reenter.", IDC_LOGIN_PORT},
        {"port 0", "U", "pw", "h", "0", "Port number must be between 1 and 65535", IDC_LOGIN_PORT},
        {"port 65536", "U", "pw", "h", "65536", "Port number must be between 1 and 65535", IDC_LOGIN_PORT},
        {"port 70000", "U", "pw", "h", " 70000 ", "Port number must be between 1 and 65535", IDC_LOGIN_PORT},
    };
    for (const RefusedLogon& c : cases) {
        SCOPED_TRACE(c.what);
        host.clearLog();
        const bool typed = c.host.size() <= 63;
        setSetting("TCPIPHOST", typed ? nullptr : c.host.c_str());
        user.answerDialog("LOGIN", [&](kwbtest::Dialog& d) {
            d.setText(IDC_LOGIN_USER, c.user);
            d.setText(IDC_LOGIN_PASSWORD, c.password);
            if (typed)
                d.setText(IDC_LOGIN_HOST, c.host);
            d.setText(IDC_LOGIN_PORT, c.port);
            user.answerBox(IDOK, {c.message, std::nullopt, std::nullopt});
            d.ok();
            EXPECT_TRUE(IsWindow(d.hwnd())) << "the dialog stays";
            EXPECT_EQ(GetFocus(), d.item(c.focus));
            d.cancel();
        });
        EXPECT_EQ(login(window(), &logon), 0);
        EXPECT_EQ(host.calls("rhSetNLTTrace"), 0) << "nothing reached the host interface";
        EXPECT_EQ(setting("USERNAME"), "<none>");
        EXPECT_EQ(setting("TCPIPFLAG"), "<none>");
    }
}

TEST_F(Login, ThePendingFieldsAreSetReadAndClearedWithinTheirLimits)
{
    user.answerDialog("LOGIN", [](kwbtest::Dialog& d) { d.click(IDCANCEL); });
    login(window(), &logon);
    EXPECT_FALSE(main_hasConfigFileName());
    main_setConfigFileName(std::string(300, 'f').c_str());
    main_setOpenUpkoName(std::string(100, 'u').c_str());
    EXPECT_TRUE(main_hasConfigFileName());
    EXPECT_EQ(std::string(main_getConfigFileName()), std::string(259, 'f'));
    EXPECT_EQ(std::string(main_getOpenUpkoName()), std::string(63, 'u'));
    EXPECT_EQ(main_getConfigFileName(), logon.configFileName) << "the record itself";
    main_clearConfigFileNames();
    EXPECT_FALSE(main_hasConfigFileName());
    EXPECT_STREQ(main_getOpenUpkoName(), "");
}

} // namespace
