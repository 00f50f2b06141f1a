// The caret: the one blinking bar of the text field that has the focus,
// drawn by the screen over that window's pixels, inverted.
#pragma once

#include <cstdint>

#include "plat/wm.h"

namespace plat {

// On for this long, then off for as long, by the clock.
constexpr uint64_t kCaretBlinkMs = 530;

// Shows the caret of `owner` at `r` of its client area, or moves it there;
// it starts its blink on.
void caret_show(HWND owner, const RECT& r);
// Hides the caret, when `owner` shows it.
void caret_hide(HWND owner);
// Where the caret stands on the screen (clipped to its window's client
// area) while it blinks on; false while it is off or none is shown.
bool caret_onScreen(RECT& screen);
// Milliseconds until the shown caret turns on or off next; UINT64_MAX when
// none is shown.
uint64_t caret_nextFlip();

} // namespace plat
