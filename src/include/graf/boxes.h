// What the box routines of every object kind share: the middle of a box,
// the mark of the last interface, port or link of a row, and the placement
// trace. Box routines take a record and the running x and return the x
// after it; offset routines move a placed record by a distance.
#pragma once

#include <cstdint>
#include <span>

#include <plat/core.h>

#include "objs/fatal.h"
#include "objs/records.h"
#include "objs/vla.h"

// The size of a record's array, 0 for none.
inline int32_t graf_countOf(const tagVLA* array)
{
    return array ? vla_size(array) : 0;
}
// An element of a record's array as a record of the type; anything else is
// an internal failure reported against the box routine's source file.
template <class T> T* graf_recordAs(intptr_t element, uint32_t type, const char* sourceFile)
{
    auto* record = reinterpret_cast<T*>(element);
    if (!record || reinterpret_cast<const tagHEADER*>(record)->type != type)
        LocalAssertFail(sourceFile, __LINE__);
    return record;
}
// Element i of a record's array, so checked.
template <class T> T* graf_elementOf(const tagVLA* array, int32_t index, uint32_t type, const char* sourceFile)
{
    return graf_recordAs<T>(vla_get(array, index), type, sourceFile);
}
// The array's block is checked once, not at each element: the visit must
// leave the array as it is.
template <class T, class Visit>
void graf_forEachOf(const tagVLA* array, uint32_t type, const char* sourceFile, Visit visit)
{
    for (const intptr_t element : vla_records(array))
        visit(graf_recordAs<T>(element, type, sourceFile));
}

// left + (right - left) / 2.
int32_t graf_rectMidX(const RECT& rect);

// The interface, port or link is the last of its row or column. Kept in
// the second flag word: bit 0x1 of the marks word is the selection mark.
constexpr uint16_t DRAW2_LAST_IN_ROW = 0x1;
void graf_setLastInRow(const void* record, bool last);
bool graf_isLastInRow(const void* record);

// The placement trace of strings and controllers (trace class 1): the text
// with the record's object-bar name and x, written only while the class
// is enabled.
void graf_tracePlacement(const char* sourceFile, int line, const char* format, const void* record, int32_t x);
void graf_tracePlacement(const char* sourceFile, int line, const char* format, const void* record, int32_t x,
                         int32_t dx);
