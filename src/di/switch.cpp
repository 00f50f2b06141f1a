/*
 * Passes the caller's set to poolset_addAll for the TYPE_SWITCH records.
 */
#include "di/switch.h"

#include "poolset.h"

int32_t switch_allSet(OCL* set)
{
    return poolset_addAll(TYPE_SWITCH, set);
}
