#include "di/switch.h"

#include "objs/op.h"
#include "objs/set.h"

int32_t switch_allSet(OCL* set)
{
    for (tagHEADER* record : op_recordsOf(TYPE_SWITCH))
        *set = set_add(*set, reinterpret_cast<intptr_t>(record));
    return ocl_size(*set);
}
