/*
 * Supplies the platform's millisecond time, either real time counted from the clock's first use or
 * a virtual time that moves only when advanced. The tick functions all read plat_clockNow, so
 * switching the clock switches them together.
 */
#include "plat/clock.h"

#include <chrono>

namespace {

struct ClockState {
    bool isVirtual = false;
    uint64_t virtualNow = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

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
    // The cast keeps the low 32 bits, so the count wraps to 0 after about 49.7 days.
    return static_cast<DWORD>(plat_clockNow());
}

DWORD timeGetTime()
{
    return static_cast<DWORD>(plat_clockNow());
}

void plat_useVirtualClock(uint64_t startMs)
{
    clockState().isVirtual = true;
    clockState().virtualNow = startMs;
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
