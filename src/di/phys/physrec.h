// The shapes every creator, destroyer and join of the physical model shares:
// the type check of a record argument (RECORD_CHECK, objs/recordcheck.h),
// typed creation and logging, the parent-child join and unjoin, and the
// emptying of a parent's array.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include <plat/text.h>

#include "objs/fatal.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"
#include "objs/vla.h"

#include "di/gen.h"

template <class T> tagHEADER* physrec_hdr(T* record)
{
    return reinterpret_cast<tagHEADER*>(record);
}

template <class T> T* physrec_new(OBJTYPEID type)
{
    return reinterpret_cast<T*>(undo_saveNew(type));
}

template <class T> void physrec_save(T* record)
{
    undo_save(physrec_hdr(record));
}

// Logs the record and returns it to its pool.
template <class T> void physrec_free(T* record)
{
    gen_deleteObject(physrec_hdr(record));
}

// The number of elements of an array that is created on first use.
inline int32_t physrec_count(const tagVLA* array)
{
    return array != nullptr ? vla_size(array) : 0;
}

// Frees the array of a record being destroyed and clears the field.
inline void physrec_freeArray(tagVLA*& array)
{
    if (array != nullptr)
        vla_destroy(array);
    array = nullptr;
}

// Join: the child (logged) points to the parent and ends the parent's array.
template <class C, class P> void physrec_join(C* child, P* C::*link, P* parent, tagVLA* P::*list)
{
    physrec_save(child);
    child->*link = parent;
    vla_append(parent->*list, reinterpret_cast<intptr_t>(child));
}

// Unjoin: nothing without a parent; else the parent's type is checked, the
// child (logged) loses its link and leaves the parent's array.
template <class C, class P> void physrec_unjoin(C* child, P* C::*link, tagVLA* P::*list, OBJTYPEID parentType)
{
    P* parent = child->*link;
    if (parent == nullptr)
        return;
    RECORD_CHECK(parent, parentType);
    physrec_save(child);
    child->*link = nullptr;
    vla_removeObj(parent->*list, reinterpret_cast<intptr_t>(child));
}

// Destroys the first element until the array is empty; each destroyer takes
// its record out of the array.
template <class C> void physrec_destroyAll(tagVLA* list, void (*destroy)(C*))
{
    while (list != nullptr && vla_size(list) > 0)
        destroy(reinterpret_cast<C*>(vla_get(list, 0)));
}

// The same where the loop unjoins the child before destroying it.
template <class C> void physrec_unjoinAndDestroyAll(tagVLA* list, void (*unjoin)(C*), void (*destroy)(C*))
{
    while (list != nullptr && vla_size(list) > 0) {
        C* child = reinterpret_cast<C*>(vla_get(list, 0));
        unjoin(child);
        destroy(child);
    }
}

// Bind: both records logged, each pointing to the other.
template <class A, class B> void physrec_bind(A* a, B* A::*toB, B* b, A* B::*toA)
{
    physrec_save(a);
    physrec_save(b);
    a->*toB = b;
    b->*toA = a;
}

// Unbind: nothing when unbound; else the other side is checked, both are
// logged and both links cleared.
template <class A, class B> void physrec_unbind(A* a, B* A::*toB, A* B::*toA, OBJTYPEID otherType)
{
    B* b = a->*toB;
    if (b == nullptr)
        return;
    RECORD_CHECK(b, otherType);
    physrec_save(a);
    physrec_save(b);
    a->*toB = nullptr;
    b->*toA = nullptr;
}

// Reorders the array by a stable sort, writing only changed positions.
template <class T, class Less> void physrec_stableSortVla(tagVLA* array, Less less)
{
    std::vector<T*> items;
    for (int32_t i = 0; i < vla_size(array); ++i)
        items.push_back(reinterpret_cast<T*>(vla_get(array, i)));
    std::stable_sort(items.begin(), items.end(), less);
    for (int32_t i = 0; i < vla_size(array); ++i)
        if (vla_get(array, i) != reinterpret_cast<intptr_t>(items[static_cast<size_t>(i)]))
            vla_put(array, i, reinterpret_cast<intptr_t>(items[static_cast<size_t>(i)]));
}

// The 20 user-field strings of a record being destroyed (the record logged).
void physrec_freeUserFields(tagHEADER* (&fields)[20]);

// A name or label cut to the field (16 characters for the 17-byte fields);
// null copies as the empty text.
template <size_t N> void physrec_copyName(char (&to)[N], const char* from)
{
    lstrcpyn(to, from != nullptr ? from : "", static_cast<int>(N));
}
