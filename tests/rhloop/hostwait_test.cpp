// The host that does not answer in time, over loopback in real time: the
// watchdog's dialog during the wait, the note on the late answer and the
// Shutdown; and the host's replies after which the program ends.
#include <functional>
#include <vector>

#include <plat/ini.h>
#include <plat/wm.h>

#include "hi/rhcallpath.h"
#include "hi/rhdiag.h"
#include "hi/rhwatchdog.h"
#include "loopback_fixture.h"
#include "objs/msgcat.h"
#include "objs/objsres.h"
#include "objs/profile.h"
#include "plat/clock.h"
#include "support/scripted_user.h"

namespace kwbtest {
namespace {

// What the test's own timer runs while the exchange waits.
std::function<void()> g_whileWaiting;

void CALLBACK whileWaiting(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    if (g_whileWaiting)
        g_whileWaiting();
}

class HostWait : public LoopbackSession {
protected:
    void SetUp() override
    {
        LoopbackSession::SetUp();
        // The stand-in answers a second after the watchdog gave up; the
        // transport waits longer than both.
        util_setPrivateProfileInt("TIMEOUTSECS", 2);
        WritePrivateProfileString("TXWQTDIS", "rtimeout", "20", getProfileName());
        WritePrivateProfileString("TXWQAGNT", "RTIMEOUT", "20", getProfileName());
        config("delay=3000\nfaultFrom=2\nfaultCount=1\n");
    }
    void TearDown() override
    {
        g_whileWaiting = nullptr;
        LoopbackSession::TearDown();
    }

    // Runs `act` half a second after the watchdog's time-out, while the
    // request waits for the answer.
    static void atHalfPastTimeout(std::function<void()> act)
    {
        g_whileWaiting = std::move(act);
        SetTimer(nullptr, 0, 2500, whileWaiting);
    }
};

TEST_F(HostWait, TheDialogOpensDuringTheWaitAndTheLateAnswerShowsTheNote)
{
    ScriptedUser user;
    // The transport's waits count on the real clock here.
    plat_useRealClock();
    ASSERT_EQ(start(), 0u) << host_->log();
    bool openWhileWaiting = false;
    atHalfPastTimeout([&] { openWhileWaiting = rhWatchdogDialog() != nullptr; });
    user.answerDialog("BLURB", [](Dialog& note) {
        EXPECT_EQ(note.text(OBJSRES_TEXT), RingString(5149));
        note.ok();
    });
    const DWORD before = GetTickCount();
    EXPECT_EQ(getProcessors(), 0xA0000008u);
    EXPECT_GE(GetTickCount() - before, 3000u);
    EXPECT_TRUE(openWhileWaiting);
    EXPECT_EQ(rhWatchdogDialog(), nullptr);
    EXPECT_EQ(user.pending(), 0u);
}

// The agent's receive time-out ends the request before the stand-in
// answers: the note says so, not that the host answered.
TEST_F(HostWait, ARequestThatTimesOutAfterTheDialogSaysSoInTheNote)
{
    WritePrivateProfileString("TXWQAGNT", "RTIMEOUT", "4", getProfileName());
    config("delay=30000\nfaultFrom=2\nfaultCount=1\n");
    ScriptedUser user;
    plat_useRealClock();
    ASSERT_EQ(start(), 0u) << host_->log();
    bool openWhileWaiting = false;
    atHalfPastTimeout([&] { openWhileWaiting = rhWatchdogDialog() != nullptr; });
    std::string note;
    user.answerDialog("BLURB", [&](Dialog& blurb) {
        note = blurb.text(OBJSRES_TEXT);
        blurb.ok();
    });
    // Messages of the lost session are the call path's to show.
    user.answerBox(IDOK);
    EXPECT_NE(getProcessors(), 0u);
    EXPECT_TRUE(openWhileWaiting);
    EXPECT_EQ(note, RingString(5129));
    EXPECT_EQ(rhWatchdogDialog(), nullptr);
    host_->killAgent();
}

TEST_F(HostWait, ShutdownInTheDialogEndsTheProgramWhileTheHostIsSilent)
{
    ASSERT_EQ(start(), 0u) << host_->log();
    EXPECT_EXIT(
        {
            ScriptedUser user;
            plat_useRealClock();
            atHalfPastTimeout([] {
                Dialog dialog(static_cast<HWND>(rhWatchdogDialog()));
                dialog.click(RH_WATCHDOG_SHUTDOWN);
            });
            getProcessors();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
    dropSession();
}

using HostEnds = LoopbackSession;

TEST_F(HostEnds, RepliesAfterWhichTheHostStateIsUnknownEndTheProgram)
{
    struct Case {
        const char* what;
        const char* settings;
        std::function<void()> run;
        const char* shown;
    } cases[] = {
        {"return code 16", "canFunction=16\ncanReturnCode=16\nfaultFrom=2\n", [] { getProcessors(); }, "message #3344"},
        {"the host component ended abnormally", "", [] { rh_forceNLTAbend(); }, "message #3086(.|\n)*message #3087"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        config(c.settings);
        ASSERT_EQ(start(), 0u) << host_->log();
        EXPECT_EXIT(
            {
                c.run();
                std::exit(3);
            },
            ::testing::ExitedWithCode(0), c.shown);
        dropSession();
    }
}

// A failed get leaves its message; the message get counts three records
// and brings none: the host's bad data, and the session serves on.
TEST_F(HostEnds, AMessageGetShortOfItsCountIsTheHostsBadData)
{
    config("canFunction=12\ncanDataNr=3\nfaultFrom=3\nfaultCount=1\n");
    ASSERT_EQ(start(), 0u) << host_->log();
    ASSERT_EQ(getProcessors(), 0xA0000008u);
    ASSERT_EQ(rhLastMessageCount(), 1u);
    char text[RH_MESSAGE_TEXT_SIZE];
    char severity = 0;
    char field1[RH_MESSAGE_FIELD_SIZE];
    char field2[RH_MESSAGE_FIELD_SIZE];
    EXPECT_EQ(rhNextErrMsg(text, &severity, field1, field2), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
    EXPECT_EQ(rhValidHOMSession(), 1);
    EXPECT_EQ(getProcessors(), 0xA0000008u);
}

} // namespace
} // namespace kwbtest
