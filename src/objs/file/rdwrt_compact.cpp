// Closing the holes that a read left: with the records in use numbered in
// order, each reference names the slot its record moves to.
#include "objs/rdwrt.h"

#include "objs/op.h"
#include "objs/relabs.h"

void rdwrt_compactPools()
{
    relabs_setCompacting(true);
    relabs_assignRecNumbers(false);
    relabs_makeRelative();
    for (int32_t p = 0; p < OBJ_POOL_COUNT; ++p)
        op_compactPool(op_getPoolHdr(op_typeOfPoolIndex(p)));
    relabs_makeAbsolute();
    relabs_setCompacting(false);
}
