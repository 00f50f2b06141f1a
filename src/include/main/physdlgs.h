// The physical connection, cabling, patch-panel and cabinet dialogs that
// the object lists open. Stand-ins until those dialogs are built: each
// records its call in the call log and answers "no change" unless a test
// set another answer.
#pragma once

#include <plat/core.h>

#include "objs/objhdr.h"

// The edit dialog of the object's kind; true when something changed.
bool editObject(tagHEADER* object, HWND parent);

// The dialog procedure of "REORDER" ("Build New Interface Order") for the
// channel path of the lParam: non-zero when the new order of its interfaces
// was committed. The template is the main resources' one.
constexpr char PHYSDLGS_REORDER_DIALOG[] = "REORDER";
INT_PTR reorderInterfacesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
