// After a resynchronisation: links the channel paths of unswitched,
// uncabled CHPID pairs whose CTC control units carry one CU serial, so that
// the host's point-to-point CTC connections show in the physical model.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// Links each matching pair's paths as a CTC pair, every CHPID with at most
// one partner per run; 0 (callers ignore it).
int32_t diCTCsync_connectPointToPoint();

// The CUADDs of u (on h) and v (on d) name partitions the partner CHPID
// has (255 towards a CHPID that is neither shared nor spanned).
bool CTCsync_cuAddrsMatch(const tagHCHPID* h, const tagHCU* u, const tagHCHPID* d, const tagHCU* v);
