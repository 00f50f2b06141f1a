// The UPKO details dialog: a UPKO's host information, with its description
// open to change. Stand-in until the host dialogs are built: records its
// call in the call log and answers as cancelled.
#pragma once

#include <plat/core.h>

// True when the dialog ended with OK.
BOOL runUPKODetailsDialog(HWND parent, LPCSTR upkoName);
