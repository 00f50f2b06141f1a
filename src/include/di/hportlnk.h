// The host objects a host port is connected to on the host and those its
// physical connections say it should be connected to: host CHPIDs, host
// control units and the chained host port; with their display texts.
// Partial: the two collections are stand-ins that answer the lists set for
// the port (HPort_setStandInHObjs) until the host port connections derive
// them from the model.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// "CHPID P1.4A", "CU 0100" or "Port 1A.05", in a scratch string; any other
// object is an internal failure.
LPCSTR HPortLnk_getHObjText(const void* hostObject);
// The texts of the list's objects joined with ", ", cut at 1535
// characters, in a scratch string.
LPCSTR HPortLnk_getHObjSetText(OCL list);

// Fill an empty collection list; the number of objects. A list that is not
// empty is an internal failure.
int32_t HPort_getCurrentHObjs(const tagHPORT* hport, OCL* list);
int32_t HPort_getDesiredHObjs(const tagHPORT* hport, OCL* list);
// The lists the stand-in answers for the port; a port without any answers
// empty lists.
void HPort_setStandInHObjs(const tagHPORT* hport, std::vector<const void*> current, std::vector<const void*> desired);
void HPort_clearStandInHObjs();
