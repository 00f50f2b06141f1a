/*
 * Appends all path records to the caller's list, which must start empty.
 */
#include "di/pathquery.h"

#include "objs/fatal.h"
#include "poolset.h"

int32_t path_allSet(OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr && ocl_size(*list) == 0);
    return poolset_appendAll(TYPE_PATH, list);
}
