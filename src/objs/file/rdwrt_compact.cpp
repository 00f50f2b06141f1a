// Closing the holes that a read left: with the records in use of the pools
// that have holes numbered in order, each reference to one of them is
// pointed at the slot its record moves to, and the records move there. The
// read's resolve has checked every reference, so the store need not go
// through its relative form again. Pools without holes (after a read of a
// large installation all but one or two) keep their records and numbers.
#include "objs/rdwrt.h"

#include "objs/op.h"
#include "objs/relabs.h"
#include "opcompact.h"

void rdwrt_compactPools(const RelabsElementsSeen* seen)
{
    RelabsPoolSet moving{};
    bool any = false;
    for (uint32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
        moving[p] = op_needsCompacting(op_getPoolHdr(op_typeOfPoolIndex(static_cast<int32_t>(p))));
        if (moving[p])
            relabs_numberInUse(p);
        any = any || moving[p];
    }
    if (!any)
        return;
    relabs_pointAtCompactSlots(moving, seen != nullptr ? *seen : RelabsElementsSeen{});
    for (uint32_t p = 0; p < OBJ_POOL_COUNT; ++p)
        if (moving[p])
            op_compactPool(op_getPoolHdr(op_typeOfPoolIndex(static_cast<int32_t>(p))));
}
