// What "Machines" and "Processors" share while one of them is open: which
// of the two it is and the processor selected last.
#pragma once

#include <string>

#include <plat/core.h>

#include "objs/records_host.h"

struct ProcMachState {
    // "Processors": each change a unit of work of its own.
    bool menu = false;
    tagHPROC* remembered = nullptr;
};

ProcMachState& procmach_state();
// The selected row's processor; null without a selection.
tagHPROC* procmach_selected(HWND dialog);
void procmach_updateButtons(HWND dialog);
void procmach_setTabStops(HWND list, int count);
bool procmach_hasPartitions(tagHPROC* proc);
// The processor id of the machine's first current processor.
std::string procmach_machineName(const tagMACHINE* machine);
