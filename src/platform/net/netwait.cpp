// The blocking hook. Windows Sockets 1.1 ran the thread's due timers while a
// blocking call waited, and the host watchdog relies on it: a call that
// would block waits here in poll slices that end at the next due timer, and
// the timers run between the slices.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <unistd.h>
#include <vector>

#include "msgq.h"
#include "net_internal.h"
#include "plat/clock.h"

namespace plat::net {

namespace {

// Under the virtual clock a slice waits at most this long in real time;
// then the clock moves to the end of the slice.
constexpr int virtualSliceMs = 50;

struct Wait {
    const pollfd* fds;
    nfds_t count;
    bool closed;
};

// The waits of this thread, innermost last (a timer may wait in turn).
thread_local std::vector<Wait*> waits;

class Registered {
public:
    explicit Registered(Wait& wait) : wait_(wait) { waits.push_back(&wait_); }
    ~Registered() { waits.erase(std::find(waits.begin(), waits.end(), &wait_)); }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

private:
    Wait& wait_;
};

// The timers and the clock belong to the user-interface thread, the
// process's first; a wait on any other thread (a helper, a test's peer)
// waits in real time and runs no timer.
bool ownsTimers()
{
    return ::gettid() == ::getpid();
}

int plainWait(pollfd* fds, nfds_t count, int timeoutMs)
{
    for (;;) {
        const int r = ::poll(fds, count, timeoutMs < 0 ? -1 : timeoutMs);
        if (r >= 0)
            return r;
        if (errno != EINTR)
            return failErrno(errno);
    }
}

} // namespace

int waitReady(pollfd* fds, nfds_t count, int timeoutMs)
{
    // A poll that does not wait is no blocking call.
    if (timeoutMs == 0 || !ownsTimers())
        return plainWait(fds, count, timeoutMs);
    Wait wait{fds, count, false};
    const Registered registered(wait);
    const bool limited = timeoutMs >= 0;
    const uint64_t deadline = plat_clockNow() + (limited ? static_cast<uint64_t>(timeoutMs) : 0);
    for (;;) {
        const uint64_t now = plat_clockNow();
        uint64_t end = limited ? std::max(deadline, now) : UINT64_MAX;
        uint64_t due = 0;
        if (timer_nextDue(due))
            end = std::min(end, std::max(due, now));
        int slice = end == UINT64_MAX ? -1 : static_cast<int>(std::min<uint64_t>(end - now, INT_MAX));
        if (plat_clockIsVirtual() && slice > virtualSliceMs)
            slice = virtualSliceMs;
        const int r = ::poll(fds, count, slice);
        if (r > 0)
            return r;
        if (r < 0) {
            if (errno != EINTR)
                return failErrno(errno);
            continue;
        }
        timer_fireUntil(plat_clockIsVirtual() ? end : plat_clockNow());
        if (wait.closed) {
            errno = EINTR;
            return failCode(WSAEINTR);
        }
        if (limited && plat_clockNow() >= deadline)
            return 0;
    }
}

bool waitFor(int fd, short events)
{
    pollfd p{fd, events, 0};
    return waitReady(&p, 1, -1) > 0;
}

void noteClosing(int fd)
{
    for (Wait* w : waits)
        for (nfds_t i = 0; i < w->count; ++i)
            if (w->fds[i].fd == fd)
                w->closed = true;
}

} // namespace plat::net
