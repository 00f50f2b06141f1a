// The end of the session on SIGTERM.
#include "session.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

#include "wnd.h"

namespace plat {

namespace {

volatile std::sig_atomic_t requested = 0;
int wake[2] = {-1, -1};
// The watcher's own pipe: it drains what it reads, so it cannot share the
// loop's.
int watch[2] = {-1, -1};

// Only marks the request: no work in the handler.
void onTerm(int)
{
    requested = 1;
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(wake[1], &c, 1);
    n = ::write(watch[1], &c, 1);
}

} // namespace

void session_installSignal()
{
    if (wake[0] >= 0 || ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    if (::pipe2(watch, O_CLOEXEC | O_NONBLOCK) != 0)
        watch[0] = watch[1] = -1;
    struct sigaction sa {};
    sa.sa_handler = onTerm;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
}

void session_check()
{
    if (!requested)
        return;
    requested = 0;
    char buf[16];
    while (::read(wake[0], buf, sizeof buf) > 0) {
    }
    std::vector<HWND> asked;
    bool all = true;
    for (HWND t : wnd_topLevel()) {
        if (!IsWindow(t))
            continue;
        asked.push_back(t);
        if (!SendMessage(t, WM_QUERYENDSESSION, 0, 0)) {
            all = false;
            break;
        }
    }
    for (HWND t : asked)
        if (IsWindow(t))
            SendMessage(t, WM_ENDSESSION, all, 0);
    // The system ends a program once it has handled WM_ENDSESSION.
    if (all)
        std::exit(0);
}

int session_watchFd()
{
    return watch[0];
}

void session_sleep(uint64_t ms)
{
    if (wake[0] < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    pollfd p{wake[0], POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(std::min<uint64_t>(ms, 1u << 30)));
}

} // namespace plat
