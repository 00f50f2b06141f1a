// The partition commands of the context menus: a partition's Edit... (607)
// and Partitions... of a processor (601), of its channel subsystems
// (770 to 773) and of a channel subsystem box (761); and CHPIDs... of the
// same three (602, 774 to 777, 762).
#pragma once

#include <cstdint>

#include <plat/core.h>

// 607: "EDITPART" for the selected partition on a machine of the maker's
// partitioning style, else the processor's edit; owned by the display
// window.
int32_t partcmd_editPartition(UINT id, int32_t* validate, int32_t* mayValidate);
// 601, 761, 770 to 773: the Partitions dialog of the selected processor's
// first or numbered channel subsystem, or of the selected channel
// subsystem box.
int32_t partcmd_editPartitions(UINT id, int32_t* validate, int32_t* mayValidate);
// 602, 762, 774 to 777: the CHPIDs dialog of the selected processor's
// first or numbered channel subsystem, or of the selected channel
// subsystem box.
int32_t partcmd_editChpids(UINT id, int32_t* validate, int32_t* mayValidate);
