// The director and unused serial-CTC device dialogs that the object lists
// open, and the processor dialog with channel subsystems and the CHPIDs
// list that the processor properties open.
// Stand-ins until those dialogs are built: each records its call in the
// call log and answers "no change" unless a test set another answer.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

struct tagHCP;

// Each: true (or 1) when something changed.
// The processor dialog of an XMP processor, on its first channel subsystem
// (or none).
bool macproc_runProcessorDialog(HWND owner, tagHCP* css, tagHPROC* proc);
// "CHPIDs" of a processor or channel subsystem.
int32_t main_runDlgChpids(HWND owner, tagHCP* hcp);
// The director dialog positioned at the socket (or none).
bool runDirectorDialog(HWND parent, tagDIR* director, tagDIRSOC* socket);
// "UNUSED_SCTC" for a serial-CTC device without control units; the dialog
// may set cancel.
bool runUnusedSctcDialog(HWND parent, void* none, tagHDEV* device, int32_t* cancel);
