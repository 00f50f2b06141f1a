// Variable-length arrays: the pooled record (type code 71) through which a
// model record keeps its relations in order. Saved with the configuration;
// every change is logged for undo before it is made. The elements live in a
// size-class block that the array owns and may replace whenever the count
// changes; the array does not own the records its elements point to.
//
// Elements are pointer-sized here: record pointers, or 32-bit values (an
// array made by vla_saveNewLONG) widened on reading.
#pragma once

#include <cstdint>
#include <span>

#include "objs/ocl.h"
#include "objs/records_store.h"

// A new empty array of record pointers / of 32-bit values with room for
// capacity elements, created through the undo log.
tagVLA* vla_saveNew(int32_t capacity);
tagVLA* vla_saveNewLONG(int32_t capacity);

int32_t vla_size(const tagVLA* array);
// True for an array of 32-bit values (made by vla_saveNewLONG).
bool vla_holdsLongs(const tagVLA* array);
intptr_t vla_get(const tagVLA* array, int32_t index);
intptr_t vla_getLast(const tagVLA* array); // 0 when empty
int32_t vla_objIsLast(const tagVLA* array, intptr_t value);
int32_t vla_findObjIndex(const tagVLA* array, intptr_t value); // -1 when absent
// Same count and every element of a occurs in b.
int32_t vla_isEquivalentTo(const tagVLA* a, const tagVLA* b);
// Element 0 in the block; valid until the next change of the count.
void* vla_addrOfArray(tagVLA* array);
// The record pointers of an array (not one of 32-bit values), checked once
// for a walk; valid until the next change of the count. Empty for null.
std::span<const intptr_t> vla_records(const tagVLA* array);

// Changes; each logs the array and its block first and returns the count.
int32_t vla_put(tagVLA* array, int32_t index, intptr_t value);
int32_t vla_append(tagVLA* array, intptr_t value);
// Appends only a value not yet in the array (logging nothing otherwise).
int32_t vla_appendUnique(tagVLA* array, intptr_t value);
int32_t vla_insert(tagVLA* array, int32_t index, intptr_t value); // index 0 to count
int32_t vla_remove(tagVLA* array, int32_t index);
// Removes the first element equal to value; logs even when it is absent.
int32_t vla_removeObj(tagVLA* array, intptr_t value);
// Removes every element, as removing element 0 until none is left does.
int32_t vla_removeAll(tagVLA* array);
// Deletes the element block and gives the array's record back.
void vla_destroy(tagVLA* array);

// Appends every element in order to the list; returns the list's size.
int32_t vla_copyToOcl(const tagVLA* array, OCL* list);
