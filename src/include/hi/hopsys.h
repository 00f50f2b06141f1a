// Host OS configurations and the device-OS links (a device defined to an
// OS configuration, its attributes held in a shared template): the
// records, their loading from LH records and the collections over them.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/ocl.h"
#include "objs/records.h"

struct HHObj;

// An update handle with a zeroed LHOSI holding the id; nothing is created.
// Returns 0.
int32_t HOpsys_accessAsNew(const char* id, HHObj** out);
// Its EDT array and both device-OS arrays made, the id set (cut to 8).
tagHOPSYS* HOpsys_saveNew(const char* id);
// Loads *opsys, or the configuration of the record's id (made when new):
// the description and the type. The object found must carry the record's
// id. Returns 0.
int32_t HOpsys_updateFromLHOSI(tagHOPSYS** opsys, const LHOSI* record);
// Null gives 0; its three arrays must be empty.
int32_t HOpsys_destroy(tagHOPSYS* opsys);

// An update handle with a zeroed LHODI holding the device's id and the
// configuration's id; nothing is created. Returns 0.
int32_t HDevOS_accessAsNew(const tagHDEV* device, const tagHOPSYS* opsys, HHObj** out);
// A new link, flags HOBJS_INIT, no partners.
tagHDEVOS* HDevOS_create();
// Loads *link, or the link of the record's device and configuration (made
// when new); with withConsole the console indicator is copied. A record of
// more than 128 entries (or a negative count) is refused: nothing loaded,
// HI_RC_UNEXPECTED_OUTPUT. Otherwise 0.
int32_t HDevOS_updateFromLHODI(tagHDEVOS** link, const LHODI* record, bool withConsole);
// Loads the record as above and links a new link to its device, its
// configuration and the template of its attributes (found, or made when
// none has them), into *link when given. RH_RC_BAD_HOST_DATA when the model
// lacks the device or the configuration, and then nothing is made.
int32_t HDevOS_loadAndLink(const LHODI* record, tagHDEVOS** link = nullptr);
// Null gives 0; device, configuration and template must be unset.
int32_t HDevOS_destroy(tagHDEVOS* link);

// The collections append to the caller's list, which must exist, and
// return its size. Every configuration in pool order; every device-OS
// link, the pool's blocks walked directly; every template.
int32_t HOpsys_allSet(OCL* set);
int32_t HDevOS_allSet(OCL* set);
int32_t HDevOSTemp_allSet(OCL* set);
// The configuration's EDTs; its device-OS links, the first array first.
int32_t hiHOpsys_HEDTSet(const tagHOPSYS* opsys, OCL* list);
int32_t hiHOpsys_HDevOSSet(const tagHOPSYS* opsys, OCL* list);
