/*
 * Looks up director records by passing callbacks to op_forAllObjects, with the result storage
 * handed through the void pointer.
 */
#include "di/dirpool.h"

#include "objs/op.h"
#include "objs/set.h"

namespace {

struct Search {
    uint32_t number;
    tagDIR* found;
};

int32_t addToSet(tagHEADER* record, void* data)
{
    auto* set = static_cast<OCL*>(data);
    *set = set_add(*set, reinterpret_cast<intptr_t>(record));
    return 1;
}

int32_t matchNumber(tagHEADER* record, void* data)
{
    auto* search = static_cast<Search*>(data);
    auto* dir = reinterpret_cast<tagDIR*>(record);
    // A director without lpHSwitch has no number to compare and cannot match.
    if (dir->lpHSwitch == nullptr || dir->lpHSwitch->ulSwitchNum != search->number)
        return 1;
    search->found = dir;
    return 0;
}

} // namespace

int32_t dir_allSet(OCL* set)
{
    op_forAllObjects(TYPE_DIR, addToSet, set);
    return ocl_size(*set);
}

tagDIR* dirPool_findDir(uint32_t switchNumber)
{
    Search search{switchNumber, nullptr};
    op_forAllObjects(TYPE_DIR, matchNumber, &search);
    return search.found;
}

// Counts up from 1 with a separate search for each number: if 1, 2 and 4 are taken, the result is
// 3.
uint32_t dir_findFirstFreeSwitchNum()
{
    uint32_t number = 1;
    while (dirPool_findDir(number) != nullptr)
        ++number;
    return number;
}
