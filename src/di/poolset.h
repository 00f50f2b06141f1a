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

// The first record of the pool, in pool order, that the test accepts; null
// when none does.
template <class T, class Test> T* poolset_findFirst(OBJTYPEID type, Test test)
{
    struct Search {
        Test* test;
        T* found;
    } search{&test, nullptr};
    op_forAllObjects(
        type,
        [](tagHEADER* record, void* data) -> int32_t {
            auto* s = static_cast<Search*>(data);
            if (!(*s->test)(reinterpret_cast<T*>(record)))
                return 1;
            s->found = reinterpret_cast<T*>(record);
            return 0;
        },
        &search);
    return search.found;
}
