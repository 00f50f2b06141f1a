// The copy wizards of processors and partitions. Stand-ins until the copy
// wizards are built: each records its call in the call log and answers
// "nothing copied" unless a test set another answer.
#pragma once

#include <plat/core.h>

struct tagHPROC;
struct tagHPART;

// True when something was copied.
bool runCopyProcessorWizard(HWND parent, tagHPROC* processor);
bool runCopyPartitionWizard(HWND parent, tagHPART* partition);
