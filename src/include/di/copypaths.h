// The physical side of copied channel paths: when a processor, partition or
// channel subsystem is copied, the host side pairs each old CHPID with its
// new number in a CHPID map table, and the new channel paths get the
// connections of the old ones.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "di/copymap.h"
#include "objs/records.h"

// The host CHPID entry index maps to in the target (a partition, a channel
// subsystem or a processor), as the first instance of its span; null when
// there is none.
tagHCHPID* diGetHChpidFromCHPIDMapTable(void* target, const ChpidMapEntry* table, int32_t index);
// Records, before the copy runs, the cables of the coupling links whose two
// ends are both copied.
void diCollectInternalLinkageInfoForCF(int32_t count, ChpidMapEntry* table);
// Gives the new channel paths of the copy (target a processor, partition
// or channel subsystem) the physical connections of the old ones. With
// copyPhysical the old paths' cables, patchport chains, channel-to-channel
// and coupling links follow the copies, a CTC source cut completely as
// cutSourceFC (CHPID type 14) or cutSourceOther (the others) ask, the old
// CHPID keeping its
// switch port when keepPortLink; without it the copies are connected to
// what the table names. A CU interface that cannot be created is warned
// about and left out. Inside the caller's unit of work; returns 1.
int32_t diReconnectForRepeatOrUpgrade(void* target, int32_t count, ChpidMapEntry* table, bool copyPhysical,
                                      bool cutSourceFC, bool cutSourceOther, bool keepPortLink, HWND hwnd);
