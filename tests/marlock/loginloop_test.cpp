// The logon dialog's OK against the host on loopback: a logon that
// succeeds keeps the user, host history and port in the settings and
// nothing of the password anywhere, the host trace on or not, nor in the
// in-memory trace; an automatic logon the host refuses
// shows the refusal once and leaves the dialog open, visible, with an empty
// password field, for a logon that goes through.
#include "loopback_program.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <plat/clock.h>
#include <plat/ini.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "hi/rhsession.h"
#include "main/logon.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/status.h"
#include "support/imt_text.h"

namespace {

class LoginOverLoopback : public marlocktest::LoopbackProgramTest {
protected:
    std::string setting(const char* key)
    {
        char text[256];
        GetPrivateProfileString(getINISectionName(), key, "<none>", text, sizeof text, getProfileName());
        return text;
    }
    // The files under the platform root that hold the text.
    std::vector<std::string> filesHolding(const std::string& text) const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root())) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (bytes.find(text) != std::string::npos)
                found.push_back(entry.path().string());
        }
        return found;
    }
    void closeSplash()
    {
        user.answerDialog("ABOUT", [](kwbtest::Dialog&) { plat_userAdvanceClock(15000); });
    }
    // A password no other file of the run would hold by chance.
    static constexpr char kPassword[] = "secret";
};

TEST_F(LoginOverLoopback, ALogonKeepsUserHostHistoryAndPortAndNothingOfThePassword)
{
    setSetting("TCPIPHOST", "H0");
    for (int i = 0; i < 9; ++i)
        setSetting(("TCPIPHOST" + std::to_string(i)).c_str(), ("H" + std::to_string(i + 1)).c_str());
    closeSplash();
    std::string statusAtLogon;
    user.answerDialog("LOGIN", [&](kwbtest::Dialog& d) {
        // The peers answer in real time.
        plat_useRealClock();
        d.setText(IDC_LOGIN_USER, "zaq");
        d.setText(IDC_LOGIN_PASSWORD, std::string("  ") + kPassword + " ");
        d.setText(IDC_LOGIN_HOST, " 127.0.0.1 ");
        d.setText(IDC_LOGIN_PORT, " " + std::to_string(host_->port()) + " ");
        d.check(IDC_LOGIN_TRACE);
        d.ok();
    });
    user.whenIdle([&] {
        EXPECT_EQ(kwbtest::imtText().find(kPassword), std::string::npos) << "the in-memory trace";
        statusAtLogon = status_getFieldText(1);
        EXPECT_EQ(getKWBMode(), KWBMODE_NORMAL);
        EXPECT_STREQ(login_getUserName(), "ZAQ");
    });
    closeAndConfirm();
    EXPECT_EQ(run(), 0) << host_->log();
    EXPECT_EQ(statusAtLogon, "127.0.0.1");
    EXPECT_EQ(setting("USERNAME"), "ZAQ");
    EXPECT_EQ(setting("TCPIPFLAG"), "Y");
    EXPECT_EQ(setting("TCPIPHOST"), "127.0.0.1");
    EXPECT_EQ(setting("TCPIPPORT"), std::to_string(host_->port()));
    // The new host first; the old current host and its history after it,
    // the last of the history falling off.
    const char* history[] = {"H0", "H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(setting(("TCPIPHOST" + std::to_string(i)).c_str()), history[i]) << i;
    EXPECT_EQ(filesHolding(kPassword), std::vector<std::string>{});
}

TEST_F(LoginOverLoopback, AnAutomaticLogonTheHostRefusesShowsItOnceAndOpensTheDialogForAnotherTry)
{
    setSetting("TCPIPHOST", "127.0.0.1");
    setSetting("TCPIPPORT", std::to_string(host_->port()).c_str());
    // The peers answer in real time.
    plat_useRealClock();
    diClearHIErrorLog();
    // The logon runs as the dialog starts, before the splash waits for its
    // timer; the host layers show the refusal themselves, once.
    user.answerBox(IDOK, {std::nullopt, std::string("Lattimer"), std::nullopt});
    user.answerDialog("LOGIN", [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(IsWindowVisible(d.hwnd())) << "shown after the failure";
        EXPECT_EQ(d.text(IDC_LOGIN_PASSWORD), "") << "the refused password is gone";
        EXPECT_EQ(GetFocus(), d.item(IDC_LOGIN_PASSWORD));
        EXPECT_EQ(d.text(IDC_LOGIN_USER), "ZAQ");
        EXPECT_TRUE(diDisplayHIErrorLog().empty()) << "already shown by the host layers";
        EXPECT_EQ(rhSessionHandle(), nullptr) << "the half-opened session is cleaned up";
        // Corrected, the logon goes through.
        d.setText(IDC_LOGIN_PASSWORD, kPassword);
        d.ok();
    });
    // On the real clock the splash stays up the whole short run.
    closeAndConfirm();
    EXPECT_EQ(run("DEST=HOST ID=ZAQ PASSWORD=WRONG"), 0) << host_->log();
    EXPECT_EQ(setting("USERNAME"), "ZAQ") << "written after the second OK";
    EXPECT_EQ(filesHolding("WRONG"), std::vector<std::string>{});
    EXPECT_EQ(filesHolding(kPassword), std::vector<std::string>{});
}

} // namespace
