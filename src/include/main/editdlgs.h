// The director and unused serial-CTC device dialogs that the object lists
// open.
// Stand-ins until those dialogs are built: each records its call in the
// call log and answers "no change" unless a test set another answer.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// Each: true when something changed.
// The director dialog positioned at the socket (or none).
bool runDirectorDialog(HWND parent, tagDIR* director, tagDIRSOC* socket);
// "UNUSED_SCTC" for a serial-CTC device without control units; the dialog
// may set cancel.
bool runUnusedSctcDialog(HWND parent, void* none, tagHDEV* device, int32_t* cancel);
