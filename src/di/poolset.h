// Every record of a pool, in pool order, added to a set.
#pragma once

#include "objs/op.h"
#include "objs/set.h"

// Adding may move the set: its handle comes back in *set. The set's size.
inline int32_t poolset_addAll(OBJTYPEID type, OCL* set)
{
    for (tagHEADER* record : op_recordsOf(type))
        *set = set_add(*set, reinterpret_cast<intptr_t>(record));
    return ocl_size(*set);
}
