// The status items of the diagram's context menus: the system status of a
// processor (606) or partition (609), the status sheets of a channel path's
// CHPID (614, 792-795 per channel subsystem), a switch (623), a switch
// port or link (629), and of the offending device of a controller (701), a
// unit (702) or a channel path's serial CTC (704, 800-803).
#pragma once

#include <cstdint>

#include <plat/core.h>

int32_t statuscmd_showStatus(UINT id, int32_t* validate, int32_t* mayValidate);
