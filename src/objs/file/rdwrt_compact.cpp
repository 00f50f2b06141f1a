// Closing the holes that a read left: each record moves to the slot its
// number names, and every pointer to it was bound to that slot before.
#include "objs/rdwrt.h"

#include "objs/op.h"
#include "objs/relabs.h"

void rdwrt_compactPools(const RelabsList* lists, uint32_t listCount)
{
    relabs_setCompacting(true);
    relabs_assignRecNumbers(false);
    relabs_rebindToNumbers(lists, listCount);
    for (int32_t p = 0; p < OBJ_POOL_COUNT; ++p)
        op_compactPool(op_getPoolHdr(op_typeOfPoolIndex(p)));
    relabs_setCompacting(false);
}
