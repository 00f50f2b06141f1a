// The controller collector of the controller reports, printed and
// structured: the reportable controllers of a scope, in label order.
#pragma once

#include <cstdint>

#include "objs/ocl.h"

// Adds the controllers of the scope (REPORT_SCOPE_*) to the caller's list,
// sorted by label; linkage controllers, serial-CTC and coupling-facility
// containers and control units inside a director are never reported. The
// list's size.
int32_t rpt_pcu_collectControllers(int32_t scope, OCL* list);
// Adds every reportable controller of the pool, or only the visible ones.
void rpt_pcu_addAllControllers(OCL* list, bool visibleOnly);
