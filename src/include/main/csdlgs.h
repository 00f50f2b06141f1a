// The channel-subsystem create and edit dialogs. Stand-ins until those
// dialogs are built: each records its call in the call log and answers
// "no change" unless a test set another answer.
#pragma once

#include <plat/core.h>

struct tagHCP;
struct tagHPROC;

// True when a channel subsystem was created for the processor.
bool runCreateCSDialog(HWND window, tagHPROC* proc);
// True when the channel subsystem was changed.
bool cs_runEditCSDialog(HWND window, tagHCP* css);
