#include "plat/clock.h"

#include <atomic>
#include <chrono>

namespace {

// Atomic, as helper threads (a test's peer, a socket's exception) read the
// clock while the user-interface thread moves it.
struct ClockState {
    std::atomic<bool> isVirtual = false;
    std::atomic<uint64_t> virtualNow = 0;
    // Virtual wall-clock time when the virtual clock stood at wallBaseTick.
    std::atomic<int64_t> wallBase = 0;
    std::atomic<uint64_t> wallBaseTick = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

int64_t realWallClock()
{
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

ClockState& clockState()
{
    static ClockState s;
    return s;
}

} // namespace

uint64_t plat_clockNow()
{
    ClockState& c = clockState();
    if (c.isVirtual)
        return c.virtualNow;
    auto elapsed = std::chrono::steady_clock::now() - c.start;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

DWORD GetTickCount()
{
    return static_cast<DWORD>(plat_clockNow());
}

DWORD timeGetTime()
{
    return static_cast<DWORD>(plat_clockNow());
}

int64_t plat_wallClockNow()
{
    ClockState& c = clockState();
    if (!c.isVirtual)
        return realWallClock();
    return c.wallBase + static_cast<int64_t>(c.virtualNow - c.wallBaseTick);
}

void plat_setVirtualWallClock(int64_t unixMs)
{
    ClockState& c = clockState();
    if (!c.isVirtual)
        return;
    c.wallBase = unixMs;
    c.wallBaseTick = c.virtualNow.load();
}

void plat_useVirtualClock(uint64_t startMs)
{
    ClockState& c = clockState();
    c.virtualNow = startMs;
    c.wallBase = realWallClock();
    c.wallBaseTick = startMs;
    // Last, so that a reader that sees the switch sees where the clock stands.
    c.isVirtual = true;
}

void plat_useRealClock()
{
    clockState().isVirtual = false;
}

bool plat_clockIsVirtual()
{
    return clockState().isVirtual;
}

void plat_advanceClock(uint64_t ms)
{
    if (clockState().isVirtual)
        clockState().virtualNow += ms;
}
