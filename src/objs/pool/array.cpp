/*
 * Inserts into and removes from plain arrays whose element count the caller keeps; nothing here
 * allocates, so an insert needs room for count + 1 elements.
 */
#include "objs/array.h"

#include <algorithm>

#include "objs/fatal.h"

namespace {

int32_t indexOf(intptr_t value, const intptr_t* array, int32_t count)
{
    LOCALASSERT(array != nullptr && count >= 0);
    const intptr_t* found = std::find(array, array + count, value);
    return found == array + count ? -1 : static_cast<int32_t>(found - array);
}

} // namespace

int32_t array_insertAt(intptr_t value, intptr_t* array, int32_t index, int32_t count)
{
    LOCALASSERT(array != nullptr);
    LOCALASSERT(index >= 0 && index <= count);
    // Copied from the back because the ranges overlap: inserting at 1 of 3 moves element 2 to 3,
    // then 1 to 2.
    std::copy_backward(array + index, array + count, array + count + 1);
    array[index] = value;
    return index;
}

int32_t array_insertAfter(intptr_t value, intptr_t* array, intptr_t after, int32_t count)
{
    if (after == 0)
        return array_insertAt(value, array, 0, count);
    int32_t at = indexOf(after, array, count);
    LOCALASSERT(at >= 0);
    return array_insertAt(value, array, at + 1, count);
}

int32_t array_removeObjFromArray(intptr_t value, intptr_t* array, int32_t count)
{
    // Only the first match is removed; a value not in the array fails the assertion.
    int32_t at = indexOf(value, array, count);
    LOCALASSERT(at >= 0);
    std::copy(array + at + 1, array + count, array + at);
    array[count - 1] = 0;
    return count;
}
