// The appliers of the processor, partition, CHPID, switch, port and
// crossbar tables. The host objects are never made by an import: a record
// naming one the UPKO lacks is refused. What is applied is the
// workstation's side of them: the machine a new processor is placed on,
// its style and view, short names, user fields, the channel paths' types
// and physical numbers, the labels of a switch's internal controller and
// string, the kind of a port; crossbars with their configurations are
// made and filled.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "di/tmgr.h"
#include "objs/records.h"

// The descriptor routines of the generic apply loop (di/import.h).
void* import_createProc(const ieTableRecord* record);
void import_updateProc(void* object, const ieTableRecord* record);
void* import_createPart(const ieTableRecord* record);
void import_updatePart(void* object, const ieTableRecord* record);
void* import_createChpid(const ieTableRecord* record);
void import_updateChpid(void* object, const ieTableRecord* record);
void* import_createDir(const ieTableRecord* record);
void import_updateDir(void* object, const ieTableRecord* record);
void* import_createPort(const ieTableRecord* record);
void import_updatePort(void* object, const ieTableRecord* record);
void* import_createXbar(const ieTableRecord* record);
void import_updateXbar(void* object, const ieTableRecord* record);

// The PROC step: the generic pass, then Style and Status of the new
// processors not grouped, then Grouped with, Style and Status of the new
// ones that are, then every processor's short name and user fields. Each
// new processor grouped with another takes one off *unplaced.
void import_applyProcTable(int32_t* unplaced);
// The CHPID step: the physical channel pass, then the generic pass.
void import_applyChpidTable();
// On machines of one processor per partition, every CHPID given another
// physical channel than its view maps it to gets it when no other CHPID of
// its processor asks for it first; the others keep theirs when free, else
// take the lowest free one, with a warning. The changed views' CHPIDs are
// bound again to their paths.
void import_remapPhysicalChannels();
// The object this very record updated in the last generic pass (found by
// its key alone, registered from its file and line); else null.
void* import_recordUpdatedObject(int32_t tableId, const ieTableRecord* record);

// The XBARCFG step: every record's configuration made or refilled, then
// the default configurations of the XBAR records.
void import_applyXbarcfgTable();
// Makes the named configuration (at most 15 per crossbar) or refills it:
// every control-unit interface of the crossbar switched, in it, to the
// channel interface its row names, or to none.
void import_applyXbarConfiguration(const ieTableRecord* record, LPCSTR name, tagSWITCH* crossbar);
