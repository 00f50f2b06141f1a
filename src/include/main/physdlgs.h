// The interface order dialog of a channel path that the CHPID dialog opens.
// A stand-in until that dialog is built: it records its call in the call
// log and answers "not committed" unless a test set another answer.
#pragma once

#include <plat/core.h>

#include "objs/objhdr.h"

// The dialog procedure of "REORDER" ("Build New Interface Order") for the
// channel path of the lParam: non-zero when the new order of its interfaces
// was committed. The template is the main resources' one.
constexpr char PHYSDLGS_REORDER_DIALOG[] = "REORDER";
INT_PTR reorderInterfacesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
