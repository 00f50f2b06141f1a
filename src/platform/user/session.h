// The end of the session on SIGTERM: the signal handler only marks it (and
// wakes a waiting message loop through a pipe); the next turn of a message
// loop asks every top-level window with WM_QUERYENDSESSION.
#pragma once

#include <cstdint>

namespace plat {

void session_installSignal();
// When a SIGTERM came: one WM_QUERYENDSESSION to each top-level window; when
// all agree, WM_ENDSESSION(TRUE) and the process ends with exit code 0, else
// WM_ENDSESSION(FALSE) to those asked, and the program goes on.
void session_check();
// A descriptor that turns readable when SIGTERM comes, for a wait that
// cannot watch the loop's own (the desktop's event wait); its one reader
// drains it. -1 before session_installSignal.
int session_watchFd();
// Sleeps up to `ms`, waking early when SIGTERM comes.
void session_sleep(uint64_t ms);

} // namespace plat
