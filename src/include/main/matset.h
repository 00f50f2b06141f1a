// Matrix sets of the user-interface library: the dialogs that save, restore
// and delete them. Stand-in until they are built: it records its call in the
// call log.
#pragma once

#include <plat/core.h>

struct tagMATRIXSET;

// Restores the set; when that changed what the diagram shows, rebuilds and
// fits the diagram.
void matset_restoreMatrixSet(HWND owner, tagMATRIXSET* set);
