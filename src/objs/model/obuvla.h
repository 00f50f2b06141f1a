// Variable-length arrays as the model checks and display names read and mend
// them: every array is tested before it is read, since the point of a check
// is a model that may be broken.
#pragma once

#include <cstdint>

#include "objs/psc.h"
#include "objs/records_store.h"

// The size-class block of an array whose record and block are both valid
// (printing why not otherwise, obuCheckPrintf); null when either is not.
const tagPSC* obuvla_block(const tagVLA* vla);
bool obuvla_holdsPointers(const tagPSC* block);
// Element i of a block obuvla_block gave, by its kind.
tagHEADER* obuvla_pointerAt(const tagPSC* block, uint32_t i);
int32_t obuvla_valueAt(const tagPSC* block, uint32_t i);
// How often a block of pointers holds the record.
uint32_t obuvla_occurrences(const tagPSC* block, const void* record);
