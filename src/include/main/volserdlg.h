// The VOLSER reconciliation dialog of an open. Stand-in until the dialog
// is built: records "reconcileVOLSERs" in the call log and goes on.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Nonzero to go on with the open; *closeAfter set when the file is to be
// closed after a refusal.
int32_t reconcileVOLSERs(HWND owner, int32_t* closeAfter);
