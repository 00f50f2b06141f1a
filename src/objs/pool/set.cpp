/*
 * Uses ordinary collections as sets by adding a value only when it is not there yet. Single
 * lookups scan the collection, while the operations that build or filter a whole set use hash
 * tables. A collection's handle may change as it grows or is rebuilt, so the functions that change
 * one either return the new handle or store it through the OCL pointer they were given.
 */
#include "objs/set.h"

#include <unordered_set>

#include "objs/fatal.h"
#include "objs/vla.h"

namespace {

std::unordered_set<intptr_t> valuesOf(OCL set)
{
    const int32_t n = ocl_size(set);
    std::unordered_set<intptr_t> values(static_cast<size_t>(n) * 2);
    for (int32_t i = 0; i < n; ++i)
        values.insert(ocl_at(set, i));
    return values;
}

// Whether pred holds for any of the n values at(0) ... at(n - 1).
template <typename At, typename Pred> bool anyOf(int32_t n, At at, Pred pred)
{
    // No values at all give false, so an empty collection sets no bit of its own in compareBits.
    for (int32_t i = 0; i < n; ++i) {
        if (pred(at(i)))
            return true;
    }
    return false;
}

// The bits SET_SHARED, SET_FIRST_ONLY and SET_SECOND_ONLY of two collections.
template <typename AtA, typename InA, typename AtB, typename InB>
uint16_t compareBits(int32_t na, AtA atA, InA inA, int32_t nb, AtB atB, InB inB)
{
    uint16_t bits = 0;
    // For {1, 2} and {2, 3}, the 2 sets SET_SHARED, the 1 SET_FIRST_ONLY and the 3
    // SET_SECOND_ONLY. One walk over the second collection is enough for the shared bit, as
    // sharing is mutual.
    if (anyOf(nb, atB, inA))
        bits |= SET_SHARED;
    if (anyOf(na, atA, [&](intptr_t v) { return !inB(v); }))
        bits |= SET_FIRST_ONLY;
    if (anyOf(nb, atB, [&](intptr_t v) { return !inA(v); }))
        bits |= SET_SECOND_ONLY;
    return bits;
}

} // namespace

OCL set_new(int32_t capacity)
{
    return ocl_new(capacity);
}

int32_t set_in(OCL set, intptr_t value)
{
    for (int32_t i = ocl_size(set) - 1; i >= 0; --i) {
        if (ocl_at(set, i) == value)
            return 1;
    }
    return 0;
}

OCL set_add(OCL set, intptr_t value)
{
    return set_in(set, value) ? set : ocl_add(set, value);
}

OCL set_remove(OCL set, intptr_t value)
{
    // The predicate tells which values stay, so every occurrence of the value goes, and an absent
    // value leaves the contents alone.
    ocl_rebuild(
        &set, ocl_size(set),
        [](intptr_t v, int32_t, const void* gone) { return v != *static_cast<const intptr_t*>(gone); }, &value);
    return set;
}

// Starts from the values already present. The collector keeps the address of the caller's
// variable, which must outlive it and not be changed elsewhere meanwhile, or seen_ would no longer
// match the collection.
SetCollector::SetCollector(OCL* set) : set_(set)
{
    LOCALASSERT(set != nullptr);
    const int32_t n = ocl_size(*set);
    for (int32_t i = 0; i < n; ++i)
        seen_.insert(reinterpret_cast<const void*>(ocl_at(*set, i)));
}

bool SetCollector::add(intptr_t value)
{
    if (!seen_.insert(reinterpret_cast<const void*>(value)))
        return false;
    *set_ = ocl_add(*set_, value);
    return true;
}

int32_t set_union(OCL* a, OCL b)
{
    SetCollector collector(a);
    const int32_t n = ocl_size(b);
    for (int32_t i = 0; i < n; ++i)
        collector.add(ocl_at(b, i));
    return ocl_size(*a);
}

// The result is added to what *c already holds, and zero values are left out. With a = {0, 3, 5},
// b = {0, 5, 7} and *c = {9}, *c becomes {9, 5} and the result is 2.
int32_t set_intersection(OCL a, OCL b, OCL* c)
{
    SetCollector collector(c);
    const std::unordered_set<intptr_t> inB = valuesOf(b);
    const int32_t n = ocl_size(a);
    for (int32_t i = 0; i < n; ++i) {
        const intptr_t v = ocl_at(a, i);
        if (v != 0 && inB.count(v))
            collector.add(v);
    }
    return ocl_size(*c);
}

int32_t set_difference(OCL* a, OCL b)
{
    LOCALASSERT(a != nullptr);
    const std::unordered_set<intptr_t> inB = valuesOf(b);
    // The predicate captures nothing, so the table reaches it through the context pointer.
    return ocl_rebuild(
        a, ocl_size(*a),
        [](intptr_t v, int32_t, const void* gone) {
            return static_cast<const std::unordered_set<intptr_t>*>(gone)->count(v) == 0;
        },
        &inB);
}

// Equal sizes and one-way membership prove equality only while neither set has duplicates: {1, 1}
// would match {1, 2}.
int32_t set_equiv(OCL a, OCL b)
{
    int32_t n = ocl_size(a);
    return n == ocl_size(b) &&
           !anyOf(
               n, [&](int32_t i) { return ocl_at(a, i); }, [&](intptr_t v) { return !set_in(b, v); });
}

uint16_t set_compare(OCL a, OCL b)
{
    uint16_t bits = compareBits(
        ocl_size(a), [&](int32_t i) { return ocl_at(a, i); }, [&](intptr_t v) { return set_in(a, v) != 0; },
        ocl_size(b), [&](int32_t i) { return ocl_at(b, i); }, [&](intptr_t v) { return set_in(b, v) != 0; });
    // Two empty sets get SET_EQUAL without SET_SHARED.
    if (!(bits & (SET_FIRST_ONLY | SET_SECOND_ONLY)))
        bits |= SET_EQUAL;
    return bits;
}

uint16_t set_compareToVla(OCL set, const tagVLA* array)
{
    // SET_EQUAL is not added here; equality shows as neither of the two "only" bits being set.
    return compareBits(
        ocl_size(set), [&](int32_t i) { return ocl_at(set, i); }, [&](intptr_t v) { return set_in(set, v) != 0; },
        vla_size(array), [&](int32_t i) { return vla_get(array, i); },
        [&](intptr_t v) { return vla_findObjIndex(array, v) >= 0; });
}

int32_t set_addVla(OCL* set, const tagVLA* array)
{
    SetCollector collector(set);
    const int32_t n = vla_size(array);
    for (int32_t i = 0; i < n; ++i)
        collector.add(vla_get(array, i));
    // This is the length of the array, not the number of values that were new.
    return n;
}
