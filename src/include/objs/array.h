// Counted arrays: plain arrays of pointer-sized values owned by the caller,
// who keeps the count. Insertion needs room for one more element.
#pragma once

#include <cstdint>

// Moves elements index to count - 1 up by one and stores value at index
// (0 to count); returns the index.
int32_t array_insertAt(intptr_t value, intptr_t* array, int32_t index, int32_t count);
// Inserts after the first element equal to after, or at 0 when after is 0;
// an after not found is an internal failure. Returns the position.
int32_t array_insertAfter(intptr_t value, intptr_t* array, intptr_t after, int32_t count);
// Removes the first element equal to value, moving the later ones down and
// clearing position count - 1; a value not found is an internal failure.
// Returns count (the caller lowers its count).
int32_t array_removeObjFromArray(intptr_t value, intptr_t* array, int32_t count);
