// Keyboard and mouse state as the scripted user leaves it.
#pragma once

#include "plat/wm.h"

namespace plat {

// Modifier keys held down: FSHIFT, FCONTROL, FALT.
UINT input_modifiers();
void input_setModifiers(UINT modifiers);
POINT input_cursorPos();
void input_setCursorPos(POINT screenPoint);
// The character a key gives with the current modifiers, or -1.
int input_charForKey(UINT vk);

} // namespace plat
