// Host processors, channel subsystems and the channel-path container: the
// relations that the host-object core reads.
#pragma once

#include <cstdint>

#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/records.h"

// The multi-channel-subsystem indicator is 'Y'.
bool HProc_isXMP(const tagHPROC* proc);
// The processor itself when it has no channel-subsystem list entries, else
// its channel subsystem of that id (none is an internal failure).
tagHCP* HProc_getHCP(tagHPROC* proc, uint32_t cssId);
int32_t HProc_allSet(OCL* set);
// The processor's channel subsystems in list order; the list's size.
int32_t HProc_HCSSet(tagHPROC* proc, OCL* set);
int32_t HCS_allSet(OCL* set);
// For every processor in pool order: its channel subsystems when it is an
// XMP processor, else the processor itself. The list's size.
int32_t HCP_allSet(OCL* set);
// Sorts a list of channel subsystems by CSS id, rising.
void HProc_sortHCSs(OCL list);
// The processor supports OSD priority queuing. Stand-in until the
// processor support data are built: answers as set (false at start).
bool HProc_supportsOSDPRIO(const tagHPROC* proc);
bool HProc_setSupportsOSDPRIOStandIn(bool supports);
// The processor supports cascaded switches. Until the host's support-level
// query is built this is its fallback answer: the types 6427, 6429 and 6436
// and every multi-CSS processor.
bool HProc_supportsCascading(const tagHPROC* proc);
