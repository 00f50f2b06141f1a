// The host objects a host port is connected to on the host and those its
// physical connections say it should be connected to: host CHPIDs, host
// control units and the chained host port; with their display texts. Both
// lists come sorted by display text.
#pragma once

#include <cstdint>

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
// empty is an internal failure. Current: the port's CHPIDs in the current
// view, its chained partner and its control units. Desired: what the
// socket's physical connections reach (a free port: its CTC control units;
// a path: those and the path's CHPIDs; a chained port: the partner's host
// port; a link: the control units below it that are managed, addressed
// through this port or defined through the interface, all of them at the
// CUP).
int32_t HPort_getCurrentHObjs(const tagHPORT* hport, OCL* list);
int32_t HPort_getDesiredHObjs(const tagHPORT* hport, OCL* list);
