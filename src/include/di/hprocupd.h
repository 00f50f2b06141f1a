// Host processors, channel subsystems and partitions made and changed for
// the dialogs, with the physical side they need: a machine for a new
// processor, channel-subsystem and partition records, the paths of
// renumbered CHPIDs and the processor's I/O clusters. Each shows a host
// failure over the owner window and answers only success (or the new
// object, null on a failure); the caller's unit of work backs out.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/records.h"

// The new processor, on the machine given (created with no channel
// subsystems, which then come one by one from the machine's first
// processor; numberOfCSs must equal that processor's count) or on a new
// machine of the name. Null after a failure shown, or at once when no
// machine could be made (which told the user itself).
tagHPROC* HProc_addToMachine(tagMACHINE* machine, const char* procId, const char* machineName, const char* description,
                             const char* serial, const char* type, const char* model, const char* supportLevel,
                             uint32_t configMode, uint32_t numberOfCSs, const char* networkName, const char* cpcName,
                             const char* localSystemName, HWND owner);
// Sends the processor's new values (procId may rename it). With reload the
// channel subsystems and partitions are read again from the host and new
// ones get their records. renumberings holds the HChpidRenumberEntry
// blocks (hi/hproc.h) of the CHPIDs the host renumbered, which already
// carry their new numbers: each whose number changed takes its path along
// to the channel its view maps the new number to, and the path's other
// CHPIDs move to unnumbered paths. Null: none.
bool HProc_update(tagHPROC* proc, const char* procId, const char* description, const char* serial, const char* type,
                  const char* model, const char* supportLevel, uint32_t configMode, const char* networkName,
                  const char* cpcName, const char* localSystemName, OCL renumberings, bool reload, HWND owner);
// True when any of the values differs from the processor's, as the update
// would write them; *typeChanged 1 when the type, model or support level
// does, else 0.
bool HProc_hasChanged(const tagHPROC* proc, const char* procId, const char* description, const char* serial,
                      const char* type, const char* model, const char* supportLevel, uint32_t configMode,
                      const char* networkName, const char* cpcName, const char* localSystemName, int32_t* typeChanged);
// Every processor whose multiple-image support is not known yet: known and
// set when one of its CHPIDs is shared or spanned, else asked of the host
// unless the program runs standalone.
void HProc_updateAllOXIMFlags();

// Channel subsystems; the maximum device counts of subchannel sets 0 to 3.
tagHCS* HCS_addToHProc(tagHPROC* proc, uint32_t cssId, const char* description, int32_t maxDevs0, int32_t maxDevs1,
                       int32_t maxDevs2, int32_t maxDevs3, HWND owner);
bool HCS_update(tagHCS* css, const char* description, int32_t maxDevs0, int32_t maxDevs1, int32_t maxDevs2,
                int32_t maxDevs3, HWND owner);

// Partitions; imageNumPresent is 'Y' or 'N'.
tagHPART* HPart_addToHCP(tagHCP* hcp, const char* partName, const char* description, uint32_t imageNumPresent,
                         uint32_t imageNum, const char* usage, HWND owner);
bool HPart_update(tagHPART* part, const char* partName, const char* description, uint32_t imageNumPresent,
                  uint32_t imageNum, const char* usage, HWND owner);
// True when the name, description, usage or presence of an image number
// differs, or both have one and the numbers differ.
bool HPart_hasChanged(const tagHPART* part, const char* partName, const char* description, uint32_t imageNumPresent,
                      uint32_t imageNum, const char* usage);

// Every CHPID of every processor of a machine of one processor per
// partition is unbound from its path (an unnumbered path left empty goes)
// and bound to the path its view now maps it to; the channel-to-channel
// data is then marked changed, for a machine of another style too.
void machine_rebindAllHChpids(tagMACHINE* machine);
