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

// The appliers of the controller, CCI, CDI and CU tables. A controller
// record makes a subsystem of the description it names (the default one
// when it names none that exists) and may group the new controller into
// another's subsystem; interface records make the interface at the
// position their name denotes; a CU record places its host control unit
// into the segment its container names and sets its SSID.
void* import_createController(const ieTableRecord* record);
void import_updateController(void* object, const ieTableRecord* record);
void* import_createCci(const ieTableRecord* record);
void import_updateCci(void* object, const ieTableRecord* record);
void* import_createCdi(const ieTableRecord* record);
void import_updateCdi(void* object, const ieTableRecord* record);
void* import_createCu(const ieTableRecord* record);
void import_updateCu(void* object, const ieTableRecord* record);
// Moves the new controller into the subsystem of the one named in "Grouped
// with", unless that one is not first in its subsystem, is of another
// description or its subsystem is full (each a warning on the field).
void import_groupController(tagCONTROLLER* controller, tagCONTROLLER* groupedWith, const ieTableRecord* record);
// Binds the host control unit to a new control unit in the segment its
// "Container" names; a controller or segment that does not exist is a
// warning on the field.
void import_cuPlace(tagHCU* hcu, const ieTableRecord* record);

// The appliers of the string, SI, UNIT and DEVICE tables. A string record
// makes a string of the description it names; SI and UNIT records make the
// string interface or the units up to the position their key names; a
// DEVICE record binds its host device to a new device in the unit its
// container names, or has it assigned to the string it names.
void* import_createString(const ieTableRecord* record);
void import_updateString(void* object, const ieTableRecord* record);
void* import_createSi(const ieTableRecord* record);
void import_updateSi(void* object, const ieTableRecord* record);
void* import_createUnit(const ieTableRecord* record);
void import_updateUnit(void* object, const ieTableRecord* record);
void* import_createDevice(const ieTableRecord* record);
void import_updateDevice(void* object, const ieTableRecord* record);
// The appliers of the cabinet, panel, patchport, converter and cable
// tables. A cabinet record may lay out its panels by the old layout
// fields, and from then on the import ignores PANEL records; a patchport
// record only labels its patchport or (un)installs its panel column; a new
// kind of a connected converter, or a connected cable's change between
// serial and parallel, takes it out of its connection.
void* import_createCabinet(const ieTableRecord* record);
void import_updateCabinet(void* object, const ieTableRecord* record);
void* import_createPanel(const ieTableRecord* record);
void import_updatePanel(void* object, const ieTableRecord* record);
void* import_createPatchport(const ieTableRecord* record);
void import_updatePatchport(void* object, const ieTableRecord* record);
void* import_createConverter(const ieTableRecord* record);
void import_updateConverter(void* object, const ieTableRecord* record);
void* import_createCable(const ieTableRecord* record);
void import_updateCable(void* object, const ieTableRecord* record);
// The decimal number at the start of a key part (up to its first
// concatenator, blanks around it and leading zeros dropped) and the text
// after that concatenator (empty when there is none); null, number
// untouched, when the part is no number. A number too large for 32 bits
// comes out as the largest one.
LPCSTR import_parseDecimalKeyPart(LPCSTR text, int32_t* number);
