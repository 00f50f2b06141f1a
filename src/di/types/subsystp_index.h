// Table indexes of the positions in a controller type: the index in the
// segment, adapter or interface table of the entry at a position, or -1
// when the position lies beyond the type. A negative position is an
// internal failure.
#pragma once

#include <cstdint>

#include "objs/records_phys.h"

int32_t subsystp_segmentIndex(const tagSUBSYSTYPE* type, int32_t c, int32_t s);
int32_t subsystp_caIndex(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a);
int32_t subsystp_daIndex(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a);
int32_t subsystp_cuIntIndex(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, int32_t k);
int32_t subsystp_devIntIndex(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, int32_t k);
