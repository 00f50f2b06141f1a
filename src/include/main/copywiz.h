// The copy wizards of processors, partitions and channel subsystems. Stand-ins until the copy
// wizards are built: each records its call in the call log and answers
// "nothing copied" unless a test set another answer.
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagHCP;
struct tagHPROC;
struct tagHPART;

// True when something was copied.
bool runCopyProcessorWizard(HWND parent, tagHPROC* processor);
bool runCopyPartitionWizard(HWND parent, tagHPART* partition);
// Non-zero when something was copied.
int32_t runCopyChannelSubsystemWizard(HWND parent, tagHCP* css);
