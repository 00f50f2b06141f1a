// Object collection lists: ordered working lists of pointer-sized values
// (almost always record pointers). They live on the heap, are neither saved
// nor logged for undo, and do not own their elements.
//
// A list that runs out of room is replaced by a larger one, so every
// operation that may add an element returns the list's handle (or stores it
// through the handle's address): the old handle is dead afterwards.
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tag_OCLObj;
typedef tag_OCLObj* OCL;
struct tagVLA;

// Returns a number greater than 0 when a must follow b (sorting), or the
// order of an element against a key (searching).
typedef int32_t (*OCLCOMPARE)(intptr_t a, intptr_t b);

// The built-in comparison, used where a comparison of null is passed: the
// values as signed numbers.
int32_t ocl_compareValues(intptr_t a, intptr_t b);

// Capacity classes: up to 5, 6 to 33 and 34 to 256 elements share pages of
// their class; a bigger list has a page of its own, of exactly its capacity.
constexpr int32_t OCL_CLASS_COUNT = 3;
inline constexpr int32_t oclClassCapacity[OCL_CLASS_COUNT] = {5, 33, 256};
inline constexpr int32_t oclListsPerPage[OCL_CLASS_COUNT] = {744, 209, 31};
constexpr int32_t OCL_MAX_PAGES = 512;
constexpr int32_t OCL_MAX_BIG_LISTS = 1024;
constexpr uint16_t OCL_CHECK_WORD = 0x5555;

// A new empty list of the class for capacity; creator names the source file
// and line for the in-house log. movedFrom is the list that this one
// replaces (its log entry moves to the new list), null for a new list.
OCL ocl_new_(int32_t capacity, const char* creatorFile, int32_t creatorLine, OCL movedFrom);
#define ocl_new(capacity) ocl_new_((capacity), __FILE_NAME__, __LINE__, nullptr)

OCL ocl_add(OCL list, intptr_t value);
// Appends every element of other (which may be *list itself); returns the
// new size.
int32_t ocl_addOcl(OCL* list, OCL other);
intptr_t ocl_at(OCL list, int32_t index);
void ocl_put(OCL list, int32_t index, intptr_t value);
int32_t ocl_size(OCL list);
inline int32_t ocl_sizeLong(OCL list)
{
    return ocl_size(list);
}
intptr_t ocl_last(OCL list);        // 0 when empty
intptr_t ocl_removeFirst(OCL list); // 0 when empty
// Replaces *list by a new list of the given initial capacity holding, in
// order, the elements for which keep returns true; the old list is freed and
// its log entry moves to the new one. Returns the new size.
typedef bool (*OCLKEEP)(intptr_t value, int32_t index, const void* data);
int32_t ocl_rebuild(OCL* list, int32_t capacity, OCLKEEP keep, const void* data);
// Rebuilds the list without the element at index; returns the new size.
int32_t ocl_remove_at(OCL* list, int32_t index);
int32_t ocl_getIndex(OCL list, intptr_t value); // -1 when absent
int32_t ocl_isNulls(OCL list);
// Rebuilds the list without its zero elements; returns the new size.
int32_t ocl_condense(OCL* list);
// A stable merge sort: entries that compare equal keep their order.
void ocl_sort(OCL list, OCLCOMPARE compare);
// A comparison that carries its own state (an order that depends on more
// than the two elements), so that no sort needs a process-wide setting.
class OclComparator {
public:
    // Greater than 0 when a must follow b.
    virtual int32_t compare(intptr_t a, intptr_t b) const = 0;

protected:
    ~OclComparator() = default;
};
void ocl_sort(OCL list, const OclComparator& comparator);
// In a list sorted by compare(element, key): the lowest index whose element
// compares equal to the key, -1 when none does.
int32_t ocl_findIndexBinary(OCL list, OCLCOMPARE compare, intptr_t key);
// Empties the array (logged) and appends the list's elements; returns the
// array's size.
int32_t ocl_copyToVla(OCL list, tagVLA* array);

// Each returns null for the caller to store in place of the handle.
// Gives every non-zero element back to the heap, then frees the list.
OCL ocl_deepDelete(OCL list);
// Frees the list and its log entry; does nothing in the cannot-continue state.
OCL ocl_del(OCL list);
OCL ocl_delWithNoLogging(OCL list);

// Gives back every page, every big list and the in-house log.
void ocl_freeall();

// Lists alive and how many of them are empty.
int32_t ocl_countOutstanding(int32_t* empty);
// In in-house mode, reports outstanding lists in a box and OCLRPT.TXT and
// reads every element of each; returns the number of outstanding lists.
int32_t ocl_report();
// With developer checks on: take stores the counts in *snapshot (lists in
// the low 16 bits, empty ones in the high 16 bits); otherwise a difference
// from the snapshot is reported in a box owned by owner. Returns 0 when a
// difference was reported, else 1.
int32_t ocl_check(HWND owner, uint32_t* snapshot, BOOL take);
// The texts of those boxes, in scratch strings.
LPCSTR ocl_reportText(int32_t outstanding, int32_t empty);
LPCSTR ocl_checkText(int32_t found, int32_t expected, int32_t foundEmpty, int32_t expectedEmpty);

// Automatic validation: every count change of a size-class block and every
// addition to a list moves it to new memory, so stale handles show up.
// Off at start.
int32_t getAutoValidate();
int32_t setAutoValidate(int32_t on);

// Pages held by each small class and big lists alive (tests and benchmarks).
int32_t ocl_pageCount(int32_t cls);
int32_t ocl_bigListCount();
// Capacity of a live list.
int32_t ocl_capacity(OCL list);
