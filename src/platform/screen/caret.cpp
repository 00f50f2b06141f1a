// The caret's place and blink.
#include "caret.h"

#include "plat/clock.h"
#include "wnd.h"

namespace plat {

namespace {

// Holds the single caret and works out its blink from the time since caret_show whenever it is
// asked, without a timer. Showing it again restarts the on phase.
struct Caret {
    HWND owner = nullptr;
    RECT rect{};
    uint64_t since = 0; // when it last started on
};

Caret& caret()
{
    static Caret c;
    return c;
}

bool shown(const Caret& c)
{
    return c.owner && IsWindow(c.owner) && IsWindowVisible(c.owner);
}

} // namespace

void caret_show(HWND owner, const RECT& r)
{
    caret() = Caret{owner, r, plat_clockNow()};
}

void caret_hide(HWND owner)
{
    // A hide from a window that no longer owns the caret leaves the new owner's alone.
    if (caret().owner == owner)
        caret() = Caret{};
}

bool caret_onScreen(RECT& screen)
{
    const Caret& c = caret();
    // Even periods are on and odd ones off: an age of one and a half periods is off.
    if (!shown(c) || ((plat_clockNow() - c.since) / kCaretBlinkMs) % 2 != 0)
        return false;
    RECT client;
    GetClientRect(c.owner, &client);
    RECT inside;
    if (!IntersectRect(&inside, &c.rect, &client))
        return false;
    POINT origin{0, 0};
    ClientToScreen(c.owner, &origin);
    OffsetRect(&inside, origin.x, origin.y);
    screen = inside;
    return true;
}

uint64_t caret_nextFlip()
{
    const Caret& c = caret();
    if (!shown(c))
        return UINT64_MAX;
    uint64_t age = plat_clockNow() - c.since;
    // This is the time left in the current period, never 0.
    return kCaretBlinkMs - age % kCaretBlinkMs;
}

} // namespace plat
