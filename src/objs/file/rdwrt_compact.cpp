// Closing the holes that a read left: with the records in use numbered in
// order, each reference is pointed at the slot its record moves to, and the
// records move there. The read's resolve has checked every reference, so
// the store need not go through its relative form again.
#include "objs/rdwrt.h"

#include "objs/op.h"
#include "objs/relabs.h"

void rdwrt_compactPools()
{
    relabs_assignRecNumbers(false);
    relabs_pointAtCompactSlots();
    for (int32_t p = 0; p < OBJ_POOL_COUNT; ++p)
        op_compactPool(op_getPoolHdr(op_typeOfPoolIndex(p)));
}
