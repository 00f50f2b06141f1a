// Host switch ports: the records, their loading from LH records, the
// collections over them and what the host-object core does with them in the
// model.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/ocl.h"
#include "objs/records.h"

struct HHObj;

// An update handle with a zeroed LHPOI holding both numbers; nothing is
// created. Returns 0.
int32_t HPort_accessAsNew(uint32_t portNum, uint32_t switchNum, HHObj** out);
// Empty CHPID and control-unit arrays, the port number; the switch number
// is the link's to give.
tagHPORT* HPort_saveNew(uint32_t switchNum, uint32_t portNum);
// Loads *port, or the port of the record's key (made when new): number,
// installed flag, name and occupied flag; the record's other three
// indicators are not kept, and no relation is set. Returns 0.
int32_t HPort_updateFromLHPOI(tagHPORT** port, const LHPOI* record);
// Null gives 0; switch and partner must be unset and both arrays empty.
int32_t HPort_destroy(tagHPORT* port);
// Every port in pool order, appended to the caller's list, which must
// exist; its size.
int32_t HPort_allSet(OCL* set);
// Adds the port's control units to the set (each once); its size.
int32_t hiHPort_HCuSet(const tagHPORT* port, OCL* set);

// Unlinks the port and the CHPID in the model only: no host request.
int32_t HPort_unlinkHChpid(tagHPORT* port, tagHCHPID* chpid);
