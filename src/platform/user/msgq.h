// The message queue, timers and paint requests behind GetMessage.
#pragma once

#include <cstdint>

#include "plat/wm.h"

namespace plat {

// Whether a message for `hwnd` passes a GetMessage filter (a window takes its
// own and its children's messages; (HWND)-1 takes only thread messages).
bool queue_passes(HWND msgWindow, HWND filter);
void queue_forgetWindow(HWND hwnd);
// Posts a message that carries the modifier state `keys` (input_keys reads
// it while the message is handled).
BOOL queue_post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT keys);
void queue_clear();

// The earliest due timer that passes the filter, as a WM_TIMER message;
// taking it schedules the timer's next turn.
bool timer_take(MSG* out, HWND filter, bool remove);
bool timer_isProc(LPARAM proc);
// When the next timer falls due; false when there is none.
bool timer_nextDue(uint64_t& due);
// Fires the timers that fall due up to `target` on the virtual clock, in order.
void timer_fireUntil(uint64_t target);
void timer_forgetWindow(HWND hwnd);
void timer_clear();

// The first visible window (parents first) that needs painting.
HWND paint_find(HWND filter);
void paint_validate(HWND hwnd);
// Marks a window and everything below it for painting.
void paint_invalidateTree(HWND hwnd, bool erase);

// One message handled as the system's message loops do: keys of a dialog
// through IsDialogMessage, everything else translated and dispatched.
void msg_route(MSG& msg);

} // namespace plat
