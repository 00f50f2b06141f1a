// What controller types and string types have in common: their sorted
// lists and lookups over their pool, and reading the flat tables that hold
// their make-up. Templates over the record, which has the members szName,
// szUnitType, lRank and szAbbrev.
#pragma once

#include <cstdint>
#include <cstring>

#include <plat/text.h>

#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/op.h"
#include "objs/safestr.h"

// The rank of the built-in types, after the three description folders.
constexpr int32_t TYPESET_BUILT_IN_RANK = 4;

// Names a new record as a built-in type of the unit type "Default", which
// no description file may use.
template <class T> void typeset_makeBuiltIn(T* type, const char* name)
{
    safe_lstrcpy(type->szName, name, sizeof type->szName);
    safe_lstrcpy(type->szUnitType, "Default", sizeof type->szUnitType);
    type->lRank = TYPESET_BUILT_IN_RANK;
}

// The label of the i-th interface of a built-in type: "A", "B", ...
template <size_t N> void typeset_setLetterLabel(char (&label)[N], int32_t i)
{
    static_assert(N >= 2);
    label[0] = static_cast<char>('A' + i);
    label[1] = '\0';
}

// Rank first, then the caller's own key (its comparison of a and b, 0 when
// they tie there), then the name in the system's collation.
template <class T> int32_t typeset_compare(const T* a, const T* b, int32_t between)
{
    if (a->lRank != b->lRank)
        return a->lRank < b->lRank ? -1 : 1;
    if (between != 0)
        return between;
    return lstrcmp(a->szName, b->szName);
}

// Appends every record of the type that keep accepts and sorts the whole
// list; its size. *list may move.
template <class T, class Keep> int32_t typeset_addSorted(OCL* list, OBJTYPEID type, OCLCOMPARE compare, Keep keep)
{
    for (tagHEADER* record : op_recordsOf(type)) {
        if (keep(*reinterpret_cast<const T*>(record)))
            *list = ocl_add(*list, reinterpret_cast<intptr_t>(record));
    }
    ocl_sort(*list, compare);
    return ocl_size(*list);
}

template <class T> int32_t typeset_allSet(OCL* list, OBJTYPEID type, OCLCOMPARE compare)
{
    LOCALASSERT(ocl_size(*list) == 0);
    return typeset_addSorted<T>(list, type, compare, [](const T&) { return true; });
}

template <class T> int32_t typeset_unitTypeSet(OCL* list, const char* unitType, OBJTYPEID type, OCLCOMPARE compare)
{
    return typeset_addSorted<T>(list, type, compare,
                                [unitType](const T& t) { return lstrcmpi(t.szUnitType, unitType) == 0; });
}

// The record that would come first in the sorted list among those that
// match; of records that sort alike, the first in pool order. Null when
// none matches.
template <class T, class Match> T* typeset_first(OBJTYPEID type, OCLCOMPARE compare, Match match)
{
    T* best = nullptr;
    for (tagHEADER* record : op_recordsOf(type)) {
        auto* t = reinterpret_cast<T*>(record);
        if (!match(*t))
            continue;
        if (best == nullptr || compare(reinterpret_cast<intptr_t>(t), reinterpret_cast<intptr_t>(best)) < 0)
            best = t;
    }
    return best;
}

template <class T> T* typeset_find(const char* name, OBJTYPEID type, OCLCOMPARE compare)
{
    return typeset_first<T>(type, compare, [name](const T& t) { return std::strcmp(t.szName, name) == 0; });
}

template <class T> T* typeset_findByAbbrevId(const char* id, OBJTYPEID type, OCLCOMPARE compare)
{
    return typeset_first<T>(type, compare, [id](const T& t) { return std::strcmp(t.szAbbrev, id) == 0; });
}

// Tables. A parent entry names its children by the index of the first and
// their count; positions count from 0 and a negative one is a fault of the
// caller.

// The table index of the child at position, or -1 when the position is not
// below the count or the child would lie outside the table (capacity
// entries), as only a damaged record can have it.
inline int32_t typeset_childIndex(int32_t first, int32_t count, int32_t position, int32_t capacity)
{
    LOCALASSERT(position >= 0);
    if (position >= count || first < 0 || int64_t{first} + position >= capacity)
        return -1;
    return first + position;
}

// The same for the nearest child: a position not below the count becomes
// the last one. -1 when the parent has no children.
inline int32_t typeset_nearestChildIndex(int32_t first, int32_t count, int32_t position, int32_t capacity)
{
    LOCALASSERT(position >= 0);
    if (count <= 0)
        return -1;
    return typeset_childIndex(first, count, position < count ? position : count - 1, capacity);
}

template <class Entry, int32_t N> constexpr int32_t typeset_capacity(const Entry (&)[N])
{
    return N;
}

// A count or default read from a record, as the callers loop over it or
// build that many records: within 0 and limit (the table's capacity, or for
// a default its count), whatever a damaged record holds.
constexpr int32_t typeset_bounded(int32_t value, int32_t limit)
{
    return value < 0 ? 0 : value < limit ? value : limit;
}

// A field of the entry at index; 0 for -1.
template <class Entry, int32_t N> int32_t typeset_valueAt(const Entry (&table)[N], int32_t index, int32_t Entry::*field)
{
    return index < 0 ? 0 : table[index].*field;
}

// The label at a table index; the empty text for -1.
template <class Entry, int32_t N> const char* typeset_labelAt(const Entry (&table)[N], int32_t index)
{
    return index < 0 ? "" : table[index].szLabel;
}

// The label of the entry at position among the first count of the table.
template <class Entry, int32_t N>
const char* typeset_entryLabel(const Entry (&table)[N], int32_t count, int32_t position)
{
    return typeset_labelAt(table, typeset_childIndex(0, count, position, N));
}

// Appends i + 1 for every child i (of count from first) whose allowed flag
// is set; the number appended. *list may move.
template <class Entry, int32_t N>
int32_t typeset_appendAllowed(OCL* list, const Entry (&table)[N], int32_t first, int32_t count)
{
    int32_t appended = 0;
    count = typeset_bounded(count, N);
    for (int32_t i = 0; i < count; ++i) {
        int32_t index = typeset_childIndex(first, count, i, N);
        if (index >= 0 && table[index].lAllowed != 0) {
            *list = ocl_add(*list, i + 1);
            ++appended;
        }
    }
    return appended;
}
