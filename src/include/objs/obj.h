// Per-type operations on pooled records, dispatched through the record's
// pool: its size, and its user fields.
#pragma once

#include <array>
#include <cstdint>

#include "objs/objhdr.h"

struct tagPSTR;

struct ObjTypeOps {
    uint32_t (*size)(const tagHEADER* record);
    int32_t hasUserFields;
    tagPSTR** (*userFields)(tagHEADER* record);
};

// One entry per pool, in pool order.
extern const std::array<ObjTypeOps, OBJ_POOL_COUNT> objTypeOps;

// Bytes of the record in use in memory: the slot for fixed-size records; the
// header and elements held for a size-class block (checked first); header,
// text and zero for a saved string. Never more than the slot.
uint32_t obj_size(const tagHEADER* record);
int32_t obj_hasUserFields(const tagHEADER* record);
// The record's 20 user-field pointers; asking a type without them is an
// internal failure.
tagPSTR** obj_userFieldsPtr(tagHEADER* record);
