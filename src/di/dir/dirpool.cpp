/*
 * Searches the pool of director records, by walking it for a switch number or by collecting all of
 * them into a set.
 */
#include "di/dirpool.h"

#include "poolset.h"

int32_t dir_allSet(OCL* set)
{
    return poolset_addAll(TYPE_DIR, set);
}

tagDIR* dirPool_findDir(uint32_t switchNumber)
{
    struct Search {
        uint32_t number;
        tagDIR* found;
    } search{switchNumber, nullptr};
    // The walk stops at the first match.
    op_forAllObjects(
        TYPE_DIR,
        [](tagHEADER* record, void* data) -> int32_t {
            auto* s = static_cast<Search*>(data);
            auto* dir = reinterpret_cast<tagDIR*>(record);
            // Returning 1 continues the walk and 0 ends it. Directors without a switch never
            // match.
            if (dir->lpHSwitch == nullptr || dir->lpHSwitch->ulSwitchNum != s->number)
                return 1;
            s->found = dir;
            return 0;
        },
        &search);
    return search.found;
}

// Gives the lowest unused number, or -1 when all are taken: with 1, 2 and 4 in use the result is
// 3. Each candidate costs a walk of the pool.
int32_t dir_findFirstFreeSwitchNum()
{
    for (uint32_t number = 1; number <= DIR_MAX_SWITCH_NUM; ++number) {
        if (dirPool_findDir(number) == nullptr)
            return static_cast<int32_t>(number);
    }
    return -1;
}
