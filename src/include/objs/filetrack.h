// Files whose handles the fatal path closes: a table of 16 handles.
#pragma once

#include <plat/kernel.h>

constexpr int FILETRACK_SLOTS = 16;

// Opens through file_OpenFile; -1 on failure. The handle is recorded in the
// first free slot; with the table full it is opened but not recorded.
HFILE OpenFileWithTracking(LPCSTR name, LPOFSTRUCT info, UINT mode);
// Frees the handle's slot, closes it (unless it is -1), sets it to -1 and
// returns the address. In in-house mode a failed close is an internal
// failure, unless the process cannot continue anyway.
HFILE* CloseFileWithTracking(HFILE* file);
// Closes every recorded handle (the fatal path).
void filetrack_closeAll();
