// The performance commands: Utilities > Browse Performance Data... (7301,
// the data server's root page) and the performance items of the context
// menus of a processor (705), a partition (706) and a channel path (707,
// 708-711 per channel subsystem), each for an object of the active clowder
// (or any with TPX_ALL_IS_ACTIVE_CLOWDER), else warning 7810.
#pragma once

#include <cstdint>

#include <plat/core.h>

int32_t perfcmd_showPerformance(UINT id, int32_t* validate, int32_t* mayValidate);
