// Every record of a pool, in pool order, added to a set.
#pragma once

#include <vector>

#include "objs/op.h"
#include "objs/set.h"

// Adding may move the set: its handle comes back in *set. The set's size.
// The set's members are looked up once, not searched for each record.
inline int32_t poolset_addAll(OBJTYPEID type, OCL* set)
{
    SetCollector members(set);
    for (tagHEADER* record : op_recordsOf(type))
        members.add(record);
    return ocl_size(*set);
}

// The same without a membership test: the pool's records follow whatever
// the list holds, as the iterators that append want.
inline int32_t poolset_appendAll(OBJTYPEID type, OCL* list)
{
    for (tagHEADER* record : op_recordsOf(type))
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(record));
    return ocl_size(*list);
}

// Every record of the pool, in pool order, as records of type T: a copy, so
// that the caller may delete records while it walks.
template <class T> std::vector<T*> poolset_records(OBJTYPEID type)
{
    std::vector<T*> records;
    for (tagHEADER* record : op_recordsOf(type))
        records.push_back(reinterpret_cast<T*>(record));
    return records;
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
