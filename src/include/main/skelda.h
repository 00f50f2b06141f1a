// The I/O-operations host dialogs' state that a new configuration resets
// and a loaded one refreshes. Stand-ins until the host dialogs are built:
// each records its call in the call log.
#pragma once

#include <plat/core.h>

void skelda_clearFocusHost();
// Empties status-bar fields 2 and 4 and the colour mark of field 3.
void skelda_clearStatusFields();
void skelda_retrieveSensedData(HWND owner, BOOL sense, BOOL quiet);
