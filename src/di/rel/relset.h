// The one mechanism of the relationship iterators: the caller's list, added
// to with set semantics (a search of the list per addition) or, where an
// iterator appends, unconditionally; and the walk over a record array.
#pragma once

#include <cstdint>

#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/set.h"
#include "objs/vla.h"

class RelList {
public:
    enum Mode { SET, APPEND };
    explicit RelList(OCL* list, Mode mode = SET) : list_(list), mode_(mode)
    {
        LOCALASSERT(list != nullptr && *list != nullptr);
    }
    void add(const void* record)
    {
        const auto value = reinterpret_cast<intptr_t>(record);
        *list_ = mode_ == APPEND ? ocl_add(*list_, value) : set_add(*list_, value);
    }
    int32_t size() const { return ocl_size(*list_); }
    OCL* handle() const { return list_; }

private:
    OCL* list_;
    Mode mode_;
};

// Calls visit for every element of the array (none for a missing one) as a
// record of type T.
template <class T, class Visit> void rel_forEach(const tagVLA* array, Visit visit)
{
    for (int32_t i = 0; array != nullptr && i < vla_size(array); ++i)
        visit(reinterpret_cast<T*>(vla_get(array, i)));
}

// Calls visit for every element of the list as a record of type T.
template <class T, class Visit> void rel_forEachIn(OCL list, Visit visit)
{
    for (int32_t i = 0; i < ocl_size(list); ++i)
        visit(reinterpret_cast<T*>(ocl_at(list, i)));
}

// A temporary list of a small initial capacity, freed when it goes.
class RelTemp {
public:
    RelTemp() : list_(ocl_new(8)) {}
    ~RelTemp() { ocl_del(list_); }
    RelTemp(const RelTemp&) = delete;
    RelTemp& operator=(const RelTemp&) = delete;
    OCL* handle() { return &list_; }
    OCL get() const { return list_; }

private:
    OCL list_;
};
