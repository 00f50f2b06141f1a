// Changing a controller's inside: the numbers of its adapters and
// interfaces. New records take their labels, counts and SAIDs from the
// controller type; surplus ones go through the deleters, which disconnect
// them first. The caller brackets the calls with a unit of work.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// At most this many channel adapters in a segment, and CU interfaces in an
// adapter that is given one more.
constexpr int32_t SEGMENT_MAX_CAS = 32;
constexpr int32_t CA_MAX_CUINTS = 16;

// Brings the segment to the numbers of adapters; true.
bool segment_changeAdapterNumbers(tagSEGMENT* segment, int32_t caCount, int32_t daCount, HWND hwnd);
// The adapter a further CU interface goes to; a new one at the end while
// the segment has room for it; null when none can take it.
tagCA* segment_chooseCAForNewCuInt(tagSEGMENT* segment, int32_t start);
// One more CU interface in the segment; null when no adapter can take it.
tagCUINT* segment_insertExtCUINT(tagSEGMENT* segment, int32_t start);
