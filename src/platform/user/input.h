// Keyboard and mouse state as the scripted user leaves it.
#pragma once

#include "plat/wm.h"

namespace plat {

// Modifier keys the scripted user holds down: FSHIFT, FCONTROL, FALT.
UINT input_modifiers();
void input_setModifiers(UINT modifiers);
// The modifier state the program reads (GetKeyState): that of the input
// message it last took from the queue while it handles it, else what the
// user holds. GetKeyState also reads the mouse buttons a message carried.
UINT input_keys();
// The modifier state a posted message carries: a mouse message's from its
// key flags, every other input message the state read now.
UINT input_keysOf(UINT message, WPARAM wParam);
bool input_isInputMessage(UINT message);
// The queue handed out a message: an input message's state becomes the one
// the program reads; any other message ends it.
void input_tookMessage(UINT message, UINT keys);
POINT input_cursorPos();
void input_setCursorPos(POINT screenPoint);
// Posts a mouse message made at client point `client` of `hwnd`: to the
// window that has the capture, else to the one under the point (a non-client
// message off the client area), after the mouse hooks, as a double click
// where that applies. Key flags `keys` are MK_*.
void mouse_post(HWND hwnd, UINT message, POINT client, UINT keys);
// The same for a person's input at a screen point (the display): to the
// window with the capture, else to the one under the point.
void mouse_postAt(UINT message, POINT screen, UINT keys);
// The window a mouse message at the point would go to, or null.
HWND mouse_windowAt(POINT screen);
// The window whose cursor shows at the point, with the point's hit-test
// code; null while the mouse is captured, whose owner keeps the cursor it
// set (a sizing drag its arrows).
HWND mouse_cursorWindowAt(POINT screen, UINT& hit);
// Forgets the last button press (a clean desk).
void mouse_reset();
// Marks the key messages of the display (lParam): their printable
// characters come as text of their own, so TranslateMessage gives only the
// others (a bit that key messages leave unused).
constexpr LPARAM kDisplayKey = LPARAM{1} << 25;
// The character a key gives with the current modifiers, or -1.
int input_charForKey(UINT vk);

} // namespace plat
