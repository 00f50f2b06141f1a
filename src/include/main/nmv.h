// Named views of the user-interface library: moving the current display into
// a view and back. Stand-ins until named views are built: each records its
// call in the call log.
#pragma once

#include <plat/core.h>

struct tagNAMEDVIEW;

// Saves the current view under the special name; a null unit of work, whose
// end commits the Undo menu's unit.
void nmv_saveSpecialView(HWND window, LPCSTR name);
// Keeps the diagram's zoom and centre for the view about to be saved.
void nmv_keepCurrentZoom();
// Zooms the diagram to the kept zoom around the kept centre.
void nmv_applySavedZoom();
// Makes the view's saved objects the selection and paints its cables as the
// view was saved.
void nmv_restoreViewSelection(tagNAMEDVIEW* view);
// Brings the saved previous view up to date with the current view before a
// command that leaves it.
void nmv_updatePreviousView();
