// Sent and posted messages, the queue and the message loop's waiting.
#include <cstdio>
#include <deque>

#include "display_backend.h"
#include "input.h"
#include "msgq.h"
#include "plat/clock.h"
#include "plat/display.h"
#include "plat/dlg.h"
#include "session.h"
#include "user.h"
#include "wnd.h"

namespace plat {

namespace {

// A posted message with the modifier state it was posted under.
struct Posted {
    MSG msg;
    // Fixed at posting and handed to input_tookMessage when the message is removed, so later key
    // changes do not alter it.
    UINT keys;
};

// Quit is a flag beside the posted messages, not one of them, which lets peek deliver it after
// those that match.
struct Queue {
    std::deque<Posted> posted;
    bool quit = false;
    int quitCode = 0;
    DWORD lastTime = 0;
};

Queue& queue()
{
    static Queue q;
    return q;
}

bool inRange(UINT message, UINT low, UINT high)
{
    // 0 and 0 mean no filter; otherwise both ends are included.
    return (low == 0 && high == 0) || (message >= low && message <= high);
}

MSG make(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Time and cursor are those of this moment: for a posted message, when it was posted and not
    // when it is read.
    return MSG{hwnd, message, wParam, lParam, GetTickCount(), input_cursorPos()};
}

// Looks in a fixed order: posted messages, quit, timers, then painting. A later source is reached
// only when the earlier ones have nothing that passes the filters.
bool peek(MSG* out, HWND filter, UINT low, UINT high, bool remove)
{
    session_check();
    Queue& q = queue();
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (queue_passes(it->msg.hwnd, filter) && inRange(it->msg.message, low, high)) {
            *out = it->msg;
            if (remove) {
                // Must come before the erase, which ends `it`. A look without removal leaves the
                // key state alone.
                input_tookMessage(it->msg.message, it->keys);
                q.posted.erase(it);
            }
            return true;
        }
    }
    // No posted message matched, so handling of the last one is over. WM_NULL is not input, and
    // key reads go back to what the user holds.
    if (remove)
        input_tookMessage(WM_NULL, 0);
    if (q.quit && inRange(WM_QUIT, low, high)) {
        *out = make(nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
        // Quit is delivered once; a look without removal keeps it pending.
        if (remove)
            q.quit = false;
        return true;
    }
    if (inRange(WM_TIMER, low, high) && timer_take(out, filter, remove))
        return true;
    if (inRange(WM_PAINT, low, high)) {
        // Nothing is taken off here even with `remove`: the window is found again until it is
        // validated, which DispatchMessage does after WM_PAINT.
        if (HWND h = paint_find(filter)) {
            *out = make(h, WM_PAINT, 0, 0);
            return true;
        }
    }
    return false;
}

// The loop has nothing to deliver. Returns false when nothing can happen
// any more.
bool idle()
{
    uint64_t due = 0;
    bool timers = timer_nextDue(due);
    if (!plat_hasUser() && !plat_hasDisplay()) {
        // With nobody to give input, only a timer on a real clock can still bring something. It
        // sleeps until the timer is due and lets the caller look again.
        if (timers && !plat_clockIsVirtual()) {
            uint64_t now = plat_clockNow();
            if (due > now)
                session_sleep(due - now);
            return true;
        }
        std::fprintf(stderr, "kwbplat: the message loop waits for input and there is no user; it ends\n");
        return false;
    }
    PlatWait wait{PlatWaitKind::MessageLoop, GetActiveWindow(), "", "", 0, "", 0, nullptr};
    INT_PTR answer = 0;
    return user_wait(wait, answer);
}

} // namespace

bool queue_passes(HWND msgWindow, HWND filter)
{
    if (!filter)
        return true;
    // The filter -1 takes only messages posted to no window.
    if (filter == reinterpret_cast<HWND>(-1))
        return msgWindow == nullptr;
    return msgWindow && wnd_isSelfOrDescendant(filter, msgWindow);
}

void queue_forgetWindow(HWND hwnd)
{
    std::deque<Posted>& p = queue().posted;
    for (auto it = p.begin(); it != p.end();)
        it = it->msg.hwnd == hwnd ? p.erase(it) : it + 1;
}

BOOL queue_post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT keys)
{
    // A null window is allowed and makes a message for the loop itself; any other must exist.
    if (hwnd && !wnd_require(hwnd))
        return FALSE;
    queue().posted.push_back(Posted{make(hwnd, message, wParam, lParam), keys});
    return TRUE;
}

void queue_clear()
{
    // Also drops a pending quit and the last message time.
    queue() = Queue{};
}

void msg_route(MSG& msg)
{
    HWND top = wnd_root(msg.hwnd);
    Window* tw = wnd_get(top);
    // A dialog gets the first look, so its keyboard handling works. What it has handled must not
    // be dispatched a second time.
    if (tw && tw->cls == cls_find("#32770") && IsDialogMessage(top, &msg))
        return;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
}

} // namespace plat

using namespace plat;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = wnd_require(hwnd);
    if (!w || !w->proc)
        return 0;
    // Calls the procedure directly, past the queue, so the key state the program reads does not
    // change.
    return w->proc(hwnd, message, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return queue_post(hwnd, message, wParam, lParam, input_keysOf(message, wParam));
}

void PostQuitMessage(int exitCode)
{
    // Posted messages that pass the filter still come first. A second call before delivery
    // replaces the exit code.
    queue().quit = true;
    queue().quitCode = exitCode;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg)
        return FALSE;
    bool remove = (removeFlags & PM_REMOVE) != 0;
    display_alive();
    // The display is pumped only when nothing is waiting; the second look catches what that
    // brought in.
    if (!peek(msg, hwnd, filterMin, filterMax, remove)) {
        // The screen stays live while the program works.
        display_pump();
        if (!peek(msg, hwnd, filterMin, filterMax, remove))
            return FALSE;
    }
    queue().lastTime = msg->time;
    return TRUE;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    for (;;) {
        // Checked on every turn, because the window may be destroyed while the loop idles.
        if (!msg || (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !wnd_require(hwnd)))
            return -1;
        display_alive();
        if (peek(msg, hwnd, filterMin, filterMax, true)) {
            queue().lastTime = msg->time;
            return msg->message != WM_QUIT;
        }
        // Nothing more can happen, so the loop is ended with a quit message of exit code 0.
        if (!idle()) {
            *msg = make(nullptr, WM_QUIT, 0, 0);
            return FALSE;
        }
    }
}

BOOL WaitMessage()
{
    MSG m;
    return peek(&m, nullptr, 0, 0, false) || idle();
}

DWORD GetMessageTime()
{
    return queue().lastTime;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    int ch = input_charForKey(static_cast<UINT>(msg->wParam));
    // Printable characters of display keys arrive separately and would come twice. Enter (13) lies
    // below ' ' and is still translated, as is any WM_SYSKEYDOWN.
    if (ch < 0 || (msg->message == WM_KEYDOWN && (msg->lParam & kDisplayKey) && ch >= ' '))
        return FALSE;
    // The character goes to the back of the queue, behind messages already posted, with the key
    // state read now.
    PostMessage(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, static_cast<WPARAM>(ch), msg->lParam);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    // lParam is called as a function only if timer_isProc knows it. The window procedure then does
    // not see this message.
    if (msg->message == WM_TIMER && msg->lParam && timer_isProc(msg->lParam)) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    // The window may have been destroyed since the message was taken; the message is then dropped.
    Window* w = wnd_get(msg->hwnd);
    if (!w)
        return 0;
    LRESULT r = CallWindowProc(w->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
    // A procedure that leaves its window invalid is not asked to paint it again.
    if (msg->message == WM_PAINT)
        paint_validate(msg->hwnd);
    return r;
}
