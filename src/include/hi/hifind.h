// Finders of host objects: the device index (a device by its 32-bit id, or
// every device of one number, without walking the device pool), a device's
// attachments to a processor and to an OS configuration, and the finders by
// the host's identifiers (the instances of a spanned CHPID are in hchpid.h).
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// The device of the id, or null. Builds the index on first use.
tagHDEV* hiHDev_find(uint32_t devId);
// Appends every device of the number (an id whose low half must be 0): the
// first one indexed, then the others by rising low half. The list's size.
int32_t hiHDev_findByDeviceNumber(uint32_t devNumberId, OCL* set);
// The device's attachment to the processor of that id in that CSS (exact
// comparisons), or null, also when there is no such device.
tagHDEVPROC* hiHDevProc_find(const char* procId, uint32_t devId, uint32_t cssId);
// The device's attachment to the OS configuration of that id, or null.
tagHDEVOS* hiHDevOS_find(const char* opsysId, uint32_t devId);
// True when no host object model is available (the request library's
// answer).
int32_t hi_noRHOM();
// Empties the device index; it is built again on the next find.
void hifind_resetLookupTables();
// Index upkeep by the device family; nothing while the index is not built.
void HDev_indexAdd(tagHDEV* device);
void HDev_indexRemove(tagHDEV* device);

// Finders by the host's identifiers; numbers in the workstation's order.
// Each text is cut to its key slot (8 characters, an EDT id 2).
tagHPROC* hiHProc_find(const char* procId);
tagHCS* hiHCS_find(const char* procId, uint32_t cssId);
// A partition number of 0 finds the partition of that processor and name
// in any CSS while the key tables are off, in the CSS asked for while on.
tagHPART* hiHPart_find(const char* procId, uint32_t cssId, const char* partName, uint32_t partNumber);
tagHCHPID* hiHChpid_find(const char* procId, uint32_t cssId, uint32_t chpid);
tagHSWITCH* hiHSwitch_find(uint32_t switchNum);
tagHCU* hiHCu_find(uint32_t cuNumber);
tagHOPSYS* hiHOpsys_find(const char* opsysId);
tagHEDT* hiHEDT_find(const char* opsysId, const char* edtId);
