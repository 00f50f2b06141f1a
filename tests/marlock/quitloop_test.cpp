// Quitting while logged on: the whole program against the host on loopback
// (the dispatcher and agent programs with the HOM server stand-in), its
// UPKO open with a change in it when the user closes the main window. The
// logon dialog takes no host logon yet, so the test logs on once the
// program runs, as the dialog will.
#include "loopback_program.h"

#include <algorithm>
#include <cstring>

#include <plat/clock.h>

#include "hi/hilogon.h"
#include "hi/homcall.h"
#include "hi/rhcui.h"
#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "support/assert_hook.h"

namespace {

constexpr const char* kQuitUpko = marlocktest::kLoopbackUpko;

class QuitLoggedOn : public marlocktest::LoopbackProgramTest {
protected:
    // Logged on, the UPKO open for update and a control unit added in the
    // change, nothing committed.
    void logOnWithAChangeOpen()
    {
        // The peers answer in real time: on the scripted user's virtual
        // clock a wait for them would time out at its first idle slice.
        plat_useRealClock();
        setKWBMode(KWBMODE_NORMAL);
        int32_t messages = -1;
        ASSERT_EQ(hiLogon_TCPIP("127.0.0.1", host_->port(), "ZAQ", "secret", "", &messages), 0u) << host_->log();
        HOMCall open(HRB_OPEN, HRB_UPKO, "HRB_OPEN", 0);
        rhCopyBlankPadded(reinterpret_cast<char*>(open.getHRB() + HRB_USE_UPKO), kQuitUpko, HRB_USE_UPKO_LEN);
        open.getHRB()[HRB_INITCHANGE_FLAG] = 'Y';
        ASSERT_EQ(open.issueCall(0), 0u);
        LHCUI cu{};
        cu.ulCuNumber = 0x1234;
        cu.ulNewCuNumber = 0x1234;
        std::strcpy(cu.szCuUnit, "2107");
        ASSERT_EQ(rhCUI_add(&cu), 0u);
        rhCUI_release();
    }
};

TEST_F(QuitLoggedOn, TheShutdownLogsOffAndTheHostBacksOutTheOpenChangeBeforeTheDataInterfaceGoes)
{
    const std::string before = readFile(storeFile());
    startStandalone();
    user.whenIdle([&] {
        logOnWithAChangeOpen();
        ASSERT_NE(rhSessionHandle(), nullptr);
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(state().shutDown);
    EXPECT_EQ(rhSessionHandle(), nullptr) << "logged off";
    // The control unit went to the host, then the session's end, no commit.
    const std::vector<std::string> sent = host_->homRequests();
    auto added = std::find(sent.begin(), sent.end(), "function 17 object 13");
    ASSERT_NE(added, sent.end()) << host_->homLog();
    EXPECT_NE(std::find(added, sent.end(), "function 2 object 1"), sent.end()) << host_->homLog();
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "function 14 object 2"), sent.end()) << host_->homLog();
    EXPECT_EQ(readFile(storeFile()), before) << "the change backed out";
}

} // namespace
