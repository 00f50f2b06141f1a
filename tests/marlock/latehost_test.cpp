// A host that answers late, in the whole program against the host on
// loopback: the sample resynchronised with the UPKO open while the
// stand-in answers the first request on processors four seconds late. The
// watchdog, given two seconds, shows its dialog during the wait; the late
// answer closes it and shows the note that the host responded, and the
// resynchronisation goes on to its end.
#include "resync_program.h"

#include <functional>
#include <string>
#include <vector>

#include <plat/clock.h>
#include <plat/wm.h>

#include "hi/rhhrb.h"
#include "hi/rhwatchdog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/objsres.h"
#include "objs/profile.h"

namespace {

// What the test's timer runs while the request waits.
std::function<void()> g_whileWaiting;

void CALLBACK whileWaiting(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    if (g_whileWaiting)
        g_whileWaiting();
}

class LateHostProgram : public marlocktest::ResyncProgramTest {
protected:
    void TearDown() override
    {
        g_whileWaiting = nullptr;
        ResyncProgramTest::TearDown();
    }
};

TEST_F(LateHostProgram, TheWaitShowsItsDialogAndTheLateAnswerTheNote)
{
    host_->config("store=" + storeFile() + "\ndelay=4000\nfaultObject=" + std::to_string(HRB_PROC) +
                  "\nfaultCount=1\n");
    bool waitShown = false;
    std::string note;
    Hooks hooks;
    hooks.before = [&] {
        util_setPrivateProfileInt("TIMEOUTSECS", 2);
        // The timer counts on the clock the host's waits count on.
        plat_useRealClock();
        // A second after the watchdog's time, the request still waiting.
        g_whileWaiting = [&] {
            waitShown = rhWatchdogDialog() != nullptr;
            if (waitShown)
                picture("WAIT_OR_SHUTDOWN");
        };
        SetTimer(nullptr, 0, 3000, whileWaiting);
    };
    hooks.answers = [&] {
        user.answerDialog("BLURB", [&](kwbtest::Dialog& d) {
            note = d.text(OBJSRES_TEXT);
            picture("BLURB");
            d.ok();
        });
    };
    std::vector<std::string> during;
    EXPECT_TRUE(resyncTheSample(0, &during, nullptr, hooks)) << host_->homLog();
    EXPECT_TRUE(waitShown) << "the watchdog's dialog stood while the host was silent";
    EXPECT_EQ(note, RingString(MSGID_HOST_HAS_RESPONDED));
    EXPECT_EQ(rhWatchdogDialog(), nullptr);
}

} // namespace
