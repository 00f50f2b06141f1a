/*
 * Checks that timers fire in due order on a virtual clock that the test itself advances. Window
 * timers arrive in timerProc as WM_TIMER and the windowless one in its callback; both add their
 * name and the tick count to one shared list, so comparing it checks order and time together.
 */
#include "plat/windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

std::vector<std::string> fired;

void note(const std::string& what)
{
    fired.push_back(what + "@" + std::to_string(GetTickCount()));
}

LRESULT CALLBACK timerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_TIMER)
        return DefWindowProc(hwnd, message, wParam, lParam);
    note("window " + std::to_string(wParam));
    // Timer 2 stops timer 4 the first time it fires, before 4 is due.
    if (wParam == 2)
        KillTimer(hwnd, 4);
    return 0;
}

void CALLBACK callbackTimer(HWND, UINT, UINT_PTR, DWORD)
{
    note("callback");
}

class Timers : public kwbtest::PlatformRootTest {
protected:
    kwbtest::ScriptedUser user;
    HWND window = kwbtest::makeTestWindow("Timers", timerProc);

    void SetUp() override { fired.clear(); }
};

TEST_F(Timers, FireInOrderOnTheVirtualClockAndKilledOnesNever)
{
    SetTimer(window, 1, 100, nullptr);
    SetTimer(window, 2, 30, nullptr);
    // Without a window the id passed in is not used; the returned one is needed to kill the timer.
    UINT_PTR callbackId = SetTimer(nullptr, 0, 50, callbackTimer);
    ASSERT_NE(callbackId, 0u);
    SetTimer(window, 3, 40, nullptr);
    SetTimer(window, 4, 40, nullptr);
    KillTimer(window, 3);

    user.advanceClock(100);
    // Due at the same time (100): the timer set first fires first.
    EXPECT_EQ(fired, (std::vector<std::string>{"window 2@30", "callback@50", "window 2@60", "window 2@90",
                                               "window 1@100", "callback@100"}));
    EXPECT_EQ(GetTickCount(), 100u);

    fired.clear();
    KillTimer(window, 2);
    KillTimer(nullptr, callbackId);
    // Timer 1 last fired at 100 and is next due at 200, so 99 milliseconds stop just short of it.
    user.advanceClock(99);
    EXPECT_TRUE(fired.empty());
    // Through the message loop: a due timer is delivered as WM_TIMER.
    plat_advanceClock(1);
    user.pump();
    EXPECT_EQ(fired, (std::vector<std::string>{"window 1@200"}));
}

} // namespace
