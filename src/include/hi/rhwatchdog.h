// The watchdog around one exchange with the host: window-less timers of at
// most 32 seconds until the INI key "TIMEOUTSECS" (default 180 seconds) has
// run out, then the modeless dialog "WAIT_OR_SHUTDOWN" that offers to end
// the program. The host's late answer closes it with a note, as does an
// exchange that ended without one: that note says the request timed out.
#pragma once

#include <cstdint>

constexpr uint32_t RH_WATCHDOG_STEP_MS = 32000;
constexpr int RH_WATCHDOG_SHUTDOWN = 5;

// Registers the dialog's template with the library's resources: at the
// library's start, so that it stands among them before it first opens.
void rhWatchdogRegisterTemplate();
void rhWatchdogStart();
void rhWatchdogStop(bool answered);
// The dialog while it is shown, else null.
void* rhWatchdogDialog();
