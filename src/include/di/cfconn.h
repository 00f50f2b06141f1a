// Coupling-facility connections: the CHPIDs and paths that take part in
// them, the attributes of a connection, and the physical places of the
// host control units and devices a connection brought.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// The trace id of the coupling connection code.
constexpr int32_t CF_TRACE_ID = 20000;
// CU number of a side without a control unit.
constexpr uint32_t CF_NO_CU = 0xFFFF;

// Appends every CF sender CHPID of the processors in the current view that
// has a partner and a CU-CHPID link; the collection's size.
int32_t CF_connectionHChpidSet(OCL* collection);
// Appends the CF sender and the CF receiver CHPIDs of the processors in the
// current view, a spanned one once, from its lowest channel subsystem.
void CF_eligibleChpidSets(OCL* senders, OCL* receivers);
// Appends, once per pair, a path joined physically to a CF partner path
// that has no logical connection to it; the collection's size.
int32_t CF_physOnlyPathSet(OCL* collection);
// The attributes of an established connection of the CF sender CHPID; the
// ZTK flag may be null.
void CF_getConnectionAttrs(tagHCHPID* chpid, tagHCHPID** partner, uint32_t* cuNumber, uint32_t* deviceKey,
                           int32_t* deviceCount, int32_t* ztk);
// The CHPID's first CU-CHPID link leads to a timing-only (ZTK) control
// unit.
bool CF_isTimingOnlyEnd(const tagHCHPID* chpid);
// The attributes to make a broken-off connection again: CU number
// CF_NO_CU and device key 0 where the CHPID has none.
void CF_getReConnectionAttrs(tagHCHPID* chpid, tagHCHPID** partner, uint32_t* cuNumber, uint32_t* deviceKey,
                             int32_t* deviceCount);

// Breaks the logical connection of the CF CHPID and its partner on the
// host and removes the physical counterparts of the host objects that went
// with it. A host error, or a result that claims success without implied
// deletions or with added host objects, is shown and gives false.
bool CF_makeDisconnection(tagHCHPID* chpid, HWND window);

// Assigns the host control units and devices of a coupling CHPID after it
// was connected: each control unit without a physical one placed in a
// controller, its devices outside strings put into one string.
void assignHCusAndHDevs(tagHCHPID* chpid);
