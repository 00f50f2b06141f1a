// Processor, channel-subsystem and partition copies for the copy wizards,
// and the predicates with which they offer the targets a copy may replace.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "di/copymap.h"
#include "objs/records.h"

// How many of the processor's channel subsystems (partitions) the source
// may replace.
int32_t HProc_getNumHCSsForReplacement(tagHPROC* proc, const tagHCS* source);
int32_t HProc_getNumHPartsForReplacement(tagHPROC* proc, const tagHPART* source);
// Never the source itself; else only when every partition of the channel
// subsystem is a reserved one (also when it has none).
bool HCS_isAllowedForReplacement(tagHCS* css, const tagHCS* source);
// One of its partitions is a reserved one other than the source.
bool HCS_hasHPartForReplacement(tagHCS* css, const tagHPART* source);

// The copies. `source` is a processor or a channel subsystem (of the
// processor copied) for a processor or channel-subsystem copy. The CHPID
// entries are the wizard's: the first `scan` of them are looked at, of
// which `chpidCount` have a target; the partition entries name the source
// partitions and their targets. With repeat the physical connections of the
// source are repeated for the copy. Each shows a host failure over the
// owner and gives the copy, or null.
tagHPROC* HProc_copy(const char* procId, const char* machineName, const char* description, const char* serial,
                     const char* type, const char* model, const char* supportLevel, uint32_t configMode,
                     uint32_t numberOfCSs, const char* networkName, const char* cpcName, const char* localSystemName,
                     void* source, int32_t scan, int32_t chpidCount, ChpidMapEntry* chpids, bool repeat, HWND owner);
// An existing channel subsystem of the id is replaced (its physical record
// deleted first).
tagHCS* HCS_copy(const char* procId, uint32_t cssId, const char* description, int32_t maxDevs0, int32_t maxDevs1,
                 int32_t maxDevs2, int32_t maxDevs3, void* source, int32_t scan, int32_t chpidCount,
                 ChpidMapEntry* chpids, int32_t partCount, const PartitionMapEntry* parts, bool repeat, HWND owner);
// A reserved partition of the image number in the target channel subsystem
// is replaced (its physical record deleted first).
tagHPART* HPart_copy(const char* procId, uint32_t cssId, const char* partName, const char* description,
                     uint32_t imageNumPresent, uint32_t imageNum, const char* usage, tagHPART* source, int32_t scan,
                     int32_t chpidCount, ChpidMapEntry* chpids, int32_t partCount, const PartitionMapEntry* parts,
                     bool repeat, HWND owner);
