// The dialog access hooks that every dialog asks when it opens and closes,
// the access mode of the open configuration, and the cached answer whether
// its UPKO is open for multi-user access.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Access modes and the cached answer.
constexpr int32_t DLG_ACCESS_MCF = 256;
constexpr int32_t DLG_ACCESS_MULTI_USER = 512;
constexpr int32_t DLG_ACCESS_SINGLE_USER = 1024;
constexpr int32_t DLG_ACCESS_STANDALONE = 2048;

// Asked when a dialog opens: 1 allows (they always do, unless a test set
// dlg_setRefuseOpen).
int32_t dlg_mayOpen(HWND dialog);
// For tests: dlg_mayOpen refuses while set.
void dlg_setRefuseOpen(bool refuse);
int32_t dlg_mayOpenForUpdate(HWND dialog);
// A dialog window was destroyed. Under multi-user access a window that is
// not the current dialog changes nothing and gives false; otherwise the mark
// is cleared and true comes back.
bool dlg_closed(HWND dialog);
void dlg_end(HWND dialog, INT_PTR result);
// The UPKO of the open configuration is open for multi-user access: asked of
// the host once an answer can be had, and kept until dlg_resetAccessState.
bool dlg_isMultiUserAccess();
// Standalone, no file open (0), master configuration file, else single-user.
int32_t dlg_getAccessMode();
// Forgets the cached answer and clears the mark; the configuration was closed.
void dlg_resetAccessState();
HWND dlg_getCurrentDialog();
void dlg_setCurrentDialog(HWND dialog);
void dlg_clearCurrentDialog();
