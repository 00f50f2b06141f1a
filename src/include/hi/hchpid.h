// Host CHPIDs: the relations that the host-object core reads and the
// instances of a spanned CHPID.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "hi/lhrec.h"
#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/records.h"

int32_t HChpid_allSet(OCL* set);
// Only the CHPIDs of the type (0: every CHPID), in pool order; the list's
// size.
int32_t hiHChpid_allSetByType(OCL* set, uint32_t typeCode);
// The CHPIDs of the container's processor that carry the container's CSS
// id (0 for a processor), in list order; the list's size.
int32_t HCP_HChpidSet(tagHCP* container, OCL* set);
tagHCP* HChpid_getHCP(tagHCHPID* chpid);

// A CHPID that is not spanned, or whose own CSS is asked for, is its own
// instance; one not spanned into the CSS has none (null); otherwise the
// instance found by key, which may be null.
tagHCHPID* HChpid_instanceInCSS(tagHCHPID* chpid, uint32_t cssId);
// The first instance in a CSS of the mask, CSS 0 first; the CHPID itself
// when it is not spanned or no instance is found.
tagHCHPID* HChpid_firstSpannedInstance(tagHCHPID* chpid);
// The CHPID number as two hexadecimal digits, in a scratch string.
LPCSTR HChpid_szChpid(tagHCHPID* chpid);

// A CHPID with its key fields set; the processor is set by linking.
tagHCHPID* HChpid_saveNew(const char* processorId, uint32_t cssId, uint32_t chpidId);
// Loads the CHPID from its LH record: *chpid, or when null the CHPID of the
// record's key, created when the model has none. 0.
int32_t HChpid_updateFromLHCPI(tagHCHPID** chpid, const LHCPI* record);
