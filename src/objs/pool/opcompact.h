// Within this library, beside op_compactPool (objs/op.h): whether compacting
// a pool has anything to do, so that closing a read's holes walks only the
// pools that have them.
#pragma once

#include "objs/op.h"

// Whether op_compactPool would move a record or give back a block: a free
// slot lies before a record in use, or the last block holds none. The
// blocks' free counts lead the search, so that full blocks are not read.
bool op_needsCompacting(PoolHdr* pool);
