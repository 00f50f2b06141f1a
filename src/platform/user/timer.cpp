// Timers on the process clock.
#include <algorithm>
#include <vector>

#include "msgq.h"
#include "plat/clock.h"
#include "plat/driver.h"
#include "wnd.h"

namespace plat {

namespace {

// Holds the process's timers in one unsorted list and turns those that fall due into WM_TIMER
// messages. SetTimer adds or replaces an entry; timer_take then yields the earliest one already
// due, while timer_fireUntil advances the clock itself and dispatches every timer met on the way.
// Both pick through earliest, so due time and then setting order decide.
struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT interval;
    uint64_t due;
    TIMERPROC proc;
    uint64_t order; // ties between timers due at once go to the one set first
};

// Both counters only grow, even across timer_clear, so a later timer gets a higher order.
struct Timers {
    std::vector<Timer> list;
    uint64_t order = 0;
    UINT_PTR nextId = 0;
};

Timers& timers()
{
    static Timers t;
    return t;
}

// The timer that falls due first (by due time, then by order), among those
// that pass `filter` and are due by `limit`.
Timer* earliest(HWND filter, uint64_t limit)
{
    Timer* best = nullptr;
    for (Timer& t : timers().list) {
        if (t.due > limit || !queue_passes(t.hwnd, filter))
            continue;
        if (!best || t.due < best->due || (t.due == best->due && t.order < best->order))
            best = &t;
    }
    return best;
}

// The message carries the due time, not the current time, and the timer's procedure in lParam.
MSG timerMessage(const Timer& t)
{
    POINT p{};
    GetCursorPos(&p);
    return MSG{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), static_cast<DWORD>(t.due), p};
}

} // namespace

bool timer_take(MSG* out, HWND filter, bool remove)
{
    uint64_t now = plat_clockNow();
    Timer* t = earliest(filter, now);
    if (!t)
        return false;
    *out = timerMessage(*t);
    // Counting from now drops missed ticks: a 100 ms timer due at 1000 and taken at 1350 is next
    // due at 1450.
    if (remove)
        t->due = now + t->interval;
    return true;
}

bool timer_isProc(LPARAM proc)
{
    for (const Timer& t : timers().list)
        if (reinterpret_cast<LPARAM>(t.proc) == proc)
            return true;
    return false;
}

// Leaves `due` untouched when no timer is set; the time given may already have passed.
bool timer_nextDue(uint64_t& due)
{
    Timer* t = earliest(nullptr, UINT64_MAX);
    if (t)
        due = t->due;
    return t != nullptr;
}

void timer_fireUntil(uint64_t target)
{
    for (;;) {
        Timer* t = earliest(nullptr, target);
        if (!t)
            break;
        uint64_t now = plat_clockNow();
        if (t->due > now)
            plat_advanceClock(t->due - now);
        MSG msg = timerMessage(*t);
        // Stepping from the due time keeps every tick: from 1000 to a target of 1350, a 100 ms
        // timer fires at 1100, 1200 and 1300. This must precede the dispatch, whose handler may
        // change the list and leave `t` dangling.
        t->due += t->interval;
        DispatchMessage(&msg);
    }
    uint64_t now = plat_clockNow();
    if (target > now)
        plat_advanceClock(target - now);
}

void timer_forgetWindow(HWND hwnd)
{
    std::vector<Timer>& l = timers().list;
    l.erase(std::remove_if(l.begin(), l.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }), l.end());
}

void timer_clear()
{
    timers().list.clear();
}

} // namespace plat

using namespace plat;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    if (hwnd && !wnd_require(hwnd))
        return 0;
    Timers& ts = timers();
    UINT interval = std::max<UINT>(elapseMs, USER_TIMER_MINIMUM);
    uint64_t due = plat_clockNow() + interval;
    auto same = [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; };
    auto it = std::find_if(ts.list.begin(), ts.list.end(), same);
    // A timer without a window gets a fresh id unless the given one names such a timer already.
    if (!hwnd && it == ts.list.end())
        id = ++ts.nextId;
    if (it != ts.list.end())
        *it = Timer{hwnd, id, interval, due, proc, ++ts.order};
    else
        ts.list.push_back(Timer{hwnd, id, interval, due, proc, ++ts.order});
    return id ? id : 1;
}

std::vector<PlatTimerInfo> plat_userTimers()
{
    // Sorts a copy; a timer set again moves to the end, as it took a new order.
    std::vector<Timer> set = timers().list;
    std::sort(set.begin(), set.end(), [](const Timer& a, const Timer& b) { return a.order < b.order; });
    std::vector<PlatTimerInfo> out;
    for (const Timer& t : set)
        out.push_back(PlatTimerInfo{t.hwnd, t.id, t.interval});
    return out;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    std::vector<Timer>& l = timers().list;
    auto it = std::find_if(l.begin(), l.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == l.end())
        return FALSE;
    l.erase(it);
    return TRUE;
}
