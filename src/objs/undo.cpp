/*
 * Makes new records from their type's pool, with the type set and all bytes after the header
 * zeroed; the two save calls do nothing.
 */
#include "objs/undo.h"

#include <cstring>

#include "objs/fatal.h"
#include "objs/op.h"

tagHEADER* undo_saveNew(OBJTYPEID type)
{
    LOCALASSERT(type != TYPE_DIRASSOC);
    PoolHdr* pool = op_getPoolHdr(type);
    tagHEADER* record = op_allocObject(pool);
    std::memset(record + 1, 0, pool->recordSize - sizeof(tagHEADER));
    record->type = type;
    return record;
}

void undo_save(tagHEADER*)
{
}

void undo_saveData(void*, uint32_t)
{
}
