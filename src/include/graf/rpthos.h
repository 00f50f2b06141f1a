// The string collector of the string reports, printed and structured: the
// reportable strings of a scope, by their first device number.
#pragma once

#include <cstdint>

#include "objs/ocl.h"

// Adds the strings of the scope (REPORT_SCOPE_*) to the caller's list in
// the order of their first device number, strings without devices last.
// Devices inside a director and coupling-facility and serial-CTC containers
// are never reported; integrated strings only when selected. The list's
// size.
int32_t rpt_hos_collectStrings(int32_t scope, OCL* list);
// Adds every reportable string of the pool, or only the visible ones.
void rpt_hos_addAllStrings(OCL* list, bool visibleOnly);
