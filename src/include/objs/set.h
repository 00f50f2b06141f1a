// Sets: object collection lists used as unordered collections of distinct
// values (record pointers), with union, intersection, difference and
// comparison. Working memory only; freed with ocl_del. Operations that may
// move a set return its handle or store it through its address.
#pragma once

#include <cstdint>

#include "objs/addresstable.h"
#include "objs/ocl.h"

struct tagVLA;

// Bits of set_compare and set_compareToVla.
constexpr uint16_t SET_SHARED = 1;      // at least one common member
constexpr uint16_t SET_FIRST_ONLY = 2;  // the first has members the second lacks
constexpr uint16_t SET_SECOND_ONLY = 4; // the second has members the first lacks
constexpr uint16_t SET_EQUAL = 8;       // neither 2 nor 4 (also both empty); sets only

// The first room of a set's membership index: most sets are small.
constexpr size_t SET_FIRST_SLOTS = 64;

OCL set_new(int32_t capacity);
int32_t set_in(OCL set, intptr_t value);
OCL set_add(OCL set, intptr_t value);
// A new set of every member but value; the old set is freed.
OCL set_remove(OCL set, intptr_t value);
int32_t set_union(OCL* a, OCL b);
// Adds to *c every non-zero member of a that is in b; returns c's size.
int32_t set_intersection(OCL a, OCL b, OCL* c);
// Removes every member of b from *a (rebuilding it); returns its size.
int32_t set_difference(OCL* a, OCL b);
int32_t set_equiv(OCL a, OCL b);
uint16_t set_compare(OCL a, OCL b);
uint16_t set_compareToVla(OCL set, const tagVLA* array);
// Adds every element of the array; returns the number of elements visited.
int32_t set_addVla(OCL* set, const tagVLA* array);

// Adds distinct values to a set in constant time each, where set_add
// searches the set: the values it holds and those added are remembered in a
// hash. The set keeps the order of first addition. The set must not be
// changed by other calls while the collector adds to it.
class SetCollector {
public:
    explicit SetCollector(OCL* set);
    SetCollector(const SetCollector&) = delete;
    SetCollector& operator=(const SetCollector&) = delete;
    // False when the value was already in the set.
    bool add(intptr_t value);
    bool add(const void* record) { return add(reinterpret_cast<intptr_t>(record)); }
    bool contains(intptr_t value) const { return seen_.find(reinterpret_cast<const void*>(value)) != nullptr; }
    int32_t size() const { return ocl_size(*set_); }

private:
    OCL* set_;
    AddressTable<bool, SET_FIRST_SLOTS> seen_;
};
