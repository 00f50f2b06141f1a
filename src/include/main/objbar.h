// The object bar: the thin bar above the diagram that shows the text of the
// diagram object under the mouse.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// The bar's text buffer: longer texts are cut to one less.
inline constexpr size_t OBJBAR_TEXT_SIZE = 1536;
// The point that clears the bar.
inline constexpr LPARAM OBJBAR_CLEAR = -1;

// Paints the object bar; while the diagram is printed it only validates it.
void objbar_WM_PAINT(HWND objectBar);
// Shows the object at the display window's client point (a mouse message's
// lParam), or clears the bar for OBJBAR_CLEAR; the bar is painted at once
// when the object differs from the one shown. Nothing while a unit of work
// has logged changes or painting is not allowed. 1 when it painted.
int32_t objbar_showHoveredObject(LPARAM point);
// Empties the bar, as when the configuration whose objects it named goes.
void objbar_clear();
// The text the bar shows.
LPCSTR objbar_text();
// Empties the buffer (OBJBAR_TEXT_SIZE bytes) and writes the text of the
// object at the client point into it: a channel path's spanning-connection
// text, the full text of anything else. The device context maps the point
// (null: one of the display window prepared for the diagram). The object or
// null.
tagHEADER* objbar_identifyAt(LPSTR buffer, LPARAM point, HDC dc);
