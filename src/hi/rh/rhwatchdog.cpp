/*
 * Offers the user a way out when the host takes too long to answer. rhWatchdogStart loads a time
 * budget that armNext spends in timer steps; when it is used up, tick disables the active window
 * and shows a modeless dialog whose button ends the program. rhWatchdogStop kills the timer and,
 * if the dialog came up, takes it down and tells the user how the wait ended. All of them share
 * g_dog, so one watch runs at a time, and the thread must dispatch messages for the timer to fire.
 */
#include "hi/rhwatchdog.h"

#include <algorithm>

#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/objs.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/utilwin.h"
#include "plat/dlg.h"
#include "plat/msgbox.h"
#include "plat/res.h"
#include "plat/wm.h"

namespace {

constexpr int32_t HOST_ANSWERED_SECONDS = 5;
constexpr int32_t DEFAULT_TIMEOUT_SECONDS = 180;
constexpr char DIALOG_NAME[] = "WAIT_OR_SHUTDOWN";

struct Watchdog {
    bool running = false;
    uint64_t remainingMs = 0;
    UINT_PTR timer = 0;
    HWND active = nullptr;
    HWND dialog = nullptr;
};

Watchdog g_dog;

// The static's initializer registers the dialog template on the first call; later calls only
// return the module handle.
HINSTANCE dialogModule()
{
    static HINSTANCE module = [] {
        HINSTANCE m = plat_moduleHandle("qavrh");
        constexpr DWORD style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION;
        plat_registerDialog(
            m, PlatDialog{DIALOG_NAME,
                          0,
                          "",
                          style,
                          0,
                          0,
                          240,
                          110,
                          {DlgLText("The Host is not responding.", -1, 7, 7, 226, 10),
                           DlgLText("If you wish to terminate this session now, choose Shutdown. KWB will terminate.",
                                    -1, 7, 20, 226, 20),
                           DlgLText("If you wish to continue waiting for a Host response, no action is required. When "
                                    "the Host responds, you will be informed, and KWB will continue.",
                                    -1, 7, 44, 226, 30),
                           DlgDefPushButton("Shutdown", RH_WATCHDOG_SHUTDOWN, 95, 88, 50, 14)},
                          "MS Sans Serif",
                          8});
        return m;
    }();
    return module;
}

INT_PTR CALLBACK waitOrShutdown(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowText(dialog, oglobals_getAppName());
        return TRUE;
    // Every other command, such as Escape, is swallowed here, so the dialog stays until
    // rhWatchdogStop destroys it.
    case WM_COMMAND:
        // Waiting needs no action; only Shutdown ends the wait.
        if (LOWORD(wParam) == RH_WATCHDOG_SHUTDOWN)
            cleanupAndExitImmediately();
        return TRUE;
    default:
        return FALSE;
    }
}

void armNext();

void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD)
{
    // The timer keeps firing after the budget is spent, which is why a dialog that is already up
    // ends the tick below.
    if (g_dog.remainingMs >= 1) {
        armNext();
        return;
    }
    if (g_dog.dialog != nullptr)
        return;
    MessageBeep(0);
    if (g_dog.active != nullptr)
        EnableWindow(g_dog.active, FALSE);
    // A window that still held the mouse capture would keep the clicks from reaching the dialog.
    ReleaseCapture();
    g_dog.dialog = CreateDialog(dialogModule(), DIALOG_NAME, g_dog.active, waitOrShutdown);
    if (g_dog.dialog != nullptr)
        ShowWindow(g_dog.dialog, SW_SHOW);
}

void armNext()
{
    // The step is at most what remains, so the unsigned subtraction below cannot wrap.
    const auto step = static_cast<UINT>(std::min<uint64_t>(g_dog.remainingMs, RH_WATCHDOG_STEP_MS));
    if (g_dog.timer != 0)
        KillTimer(nullptr, g_dog.timer);
    g_dog.timer = SetTimer(nullptr, 0, step, tick);
    g_dog.remainingMs -= step;
}

} // namespace

void rhWatchdogRegisterTemplate()
{
    dialogModule();
}

void rhWatchdogStart()
{
    LOCALASSERT(!g_dog.running);
    g_dog.running = true;
    g_dog.active = GetActiveWindow();
    const int32_t seconds = util_getPrivateProfileInt("TIMEOUTSECS", DEFAULT_TIMEOUT_SECONDS);
    // 180 seconds become 180000 ms. Zero or a negative setting leaves no budget, so the first tick
    // shows the dialog.
    g_dog.remainingMs = seconds > 0 ? static_cast<uint64_t>(seconds) * 1000 : 0;
    armNext();
}

void rhWatchdogStop(bool answered)
{
    // Without a timer there is nothing to stop, so a second call does nothing.
    if (g_dog.timer == 0)
        return;
    KillTimer(nullptr, g_dog.timer);
    g_dog.timer = 0;
    LOCALASSERT(g_dog.running);
    g_dog.running = false;
    if (g_dog.dialog == nullptr)
        return;
    // The window is enabled before the dialog goes; otherwise Windows would pass the activation to
    // some other window.
    if (g_dog.active != nullptr)
        EnableWindow(g_dog.active, TRUE);
    DestroyWindow(g_dog.dialog);
    g_dog.dialog = nullptr;
    MessageBeep(0);
    util_showBlurb(g_dog.active, RingString(answered ? MSGID_HOST_HAS_RESPONDED : MSGID_HOST_HAS_NOT_RESPONDED),
                   HOST_ANSWERED_SECONDS);
}

// Null until the budget has run out, and again after rhWatchdogStop.
void* rhWatchdogDialog()
{
    return g_dog.dialog;
}
