// Named views of the user-interface library: the dialogs that save, restore
// and delete them, and the steps that move the current display into a view
// and back.
#pragma once

#include <plat/core.h>

struct tagNAMEDVIEW;

constexpr char NMV_RESTORE_DIALOG[] = "RESTORE_NAMED_VIEW";
constexpr char NMV_SAVE_DIALOG[] = "SAVE_NAMED_VIEW";
constexpr char NMV_DELETE_DIALOG[] = "DELETE_NAMED_VIEW";
constexpr int NMV_IDC_LIST = 622;  // the views (several chosen in the delete dialog)
constexpr int NMV_IDC_NAME = 3000; // the name (a combo box of the views in the save dialog)
constexpr int NMV_NAME_LENGTH = 32;

// The dialogs, owned by owner; each answers true when it changed anything.
bool nmv_restoreNamedView(HWND owner);
// createdView receives the view when a new one was made, else null.
bool nmv_saveNamedView(HWND owner, tagNAMEDVIEW** createdView);
bool nmv_deleteNamedViews(HWND owner);
// Fills the dialog's list 622 with the user's views (the views as item data).
void nmv_fillViewList(HWND dialog);

// Saves the current view under the special name in a unit that is not
// undoable, then ends window's dialog (nothing for the main window). An
// empty name is refused with a message and edit 3000 of window selected.
void nmv_saveSpecialView(HWND window, LPCSTR name);
// Keeps the diagram's zoom and centre for the view about to be saved.
void nmv_keepCurrentZoom();
// Zooms the diagram to the kept zoom around the kept centre.
void nmv_applySavedZoom();
// Fills view from the previous view and the present crop.
void nmv_saveCroppedView(tagNAMEDVIEW* view);
// Makes the view's saved objects the selection and paints its cables as the
// view was saved.
void nmv_restoreViewSelection(tagNAMEDVIEW* view);
// Brings the saved previous view up to date with the current view before a
// command that leaves it; nothing when there is no previous view.
void nmv_updatePreviousView();
