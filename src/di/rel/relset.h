// The one mechanism of the relationship iterators: the caller's list, added
// to with set semantics or, where an iterator appends, unconditionally; and
// the walk over a record array.
#pragma once

#include <cstdint>

#include "objs/addresstable.h"
#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/set.h"
#include "objs/vla.h"

// The members of a list that a set builder adds to, so that an addition is
// one look-up rather than a search of the list. It takes in whatever others
// appended since it last looked; a list that shrank is taken in anew. While
// it stands the list is only added to, as every builder does.
class RelIndex {
public:
    bool contains(OCL list, intptr_t value);
    // The value was appended to the list just looked at.
    void added(intptr_t value)
    {
        members_.insert(reinterpret_cast<const void*>(value));
        ++known_;
    }

private:
    AddressTable<bool, SET_FIRST_SLOTS> members_;
    int32_t known_ = 0;
};

// Set semantics over a list: the builders nested in one call share the
// index of the outermost over the same list, so that a whole answer costs
// one look-up per addition. A short list is searched as it is.
class RelList {
public:
    enum Mode { SET, APPEND };
    explicit RelList(OCL* list, Mode mode = SET);
    ~RelList();
    RelList(const RelList&) = delete;
    RelList& operator=(const RelList&) = delete;
    void add(const void* record);
    int32_t size() const { return ocl_size(*list_); }
    OCL* handle() const { return list_; }

private:
    OCL* list_;
    Mode mode_;
    RelIndex own_;
    RelIndex* index_ = nullptr;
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
