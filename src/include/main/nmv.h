// Named views of the user-interface library. Stand-ins until named views
// are built: each records its call in the call log.
#pragma once

#include <plat/core.h>

// The name the view before a view-moving command is saved under.
LPCSTR getPreviousViewName();
// Saves the current view under the name; a null unit of work, whose end
// commits the Undo menu's unit.
void nmv_saveSpecialView(HWND window, LPCSTR name);
