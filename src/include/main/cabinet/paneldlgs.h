// The panel dialogs of the cabinet view: new panels for a cabinet or
// general box, and the attributes of one panel; each centred on the screen
// point it is given.
#pragma once

#include <plat/windows.h>

#include "objs/records.h"

// True when panels were added.
bool main_addPanels(HWND parent, tagCABINET* cabinet, int x, int y);
// True when the panel was changed.
bool main_editPanelAttributes(HWND parent, tagPANEL* panel, int x, int y);
