// The copy wizards of processors, partitions and channel subsystems: each
// runs the copy wizard of its source (main/copywiz/copyprocwiz.h).
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagHCP;
struct tagHPROC;
struct tagHPART;

// True when the user ended the wizard with Finish.
bool runCopyProcessorWizard(HWND parent, tagHPROC* processor);
bool runCopyPartitionWizard(HWND parent, tagHPART* partition);
// Non-zero when the user ended the wizard with Finish.
int32_t runCopyChannelSubsystemWizard(HWND parent, tagHCP* css);
