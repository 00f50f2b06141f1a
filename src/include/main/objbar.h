// The object bar. Stand-in until the object bar is built: records its call
// in the call log.
#pragma once

#include <plat/core.h>

// Paints the object bar (validates it).
void objbar_WM_PAINT(HWND objectBar);
