// In-memory layout of the fixed-size records, as far as the pools need it.
//
// Until each record type has its struct, a record is taken to keep its file
// image behind the 4-byte wider in-memory header. The two functions below are
// where that assumption lives; with the structs they become sizeof and
// offsetof of the record.
#pragma once

#include <cstdint>

#include "objs/objhdr.h"

constexpr uint32_t objAlign8(uint32_t n)
{
    return (n + 7u) & ~7u;
}

// Slot size in memory of a fixed-size record whose image has imageSize bytes.
constexpr uint32_t objFixedRecordSize(OBJTYPEID, uint32_t imageSize)
{
    return objAlign8(imageSize + (sizeof(tagHEADER) - OBJHDR_IMAGE_SIZE));
}

// Offset in memory of the 20 user-field pointers; 0 for a type without them.
constexpr uint32_t objUserFieldsOffset(OBJTYPEID type)
{
    constexpr uint32_t shift = sizeof(tagHEADER) - OBJHDR_IMAGE_SIZE;
    switch (type) {
    case TYPE_CONNECTOR: return objAlign8(196 + shift);
    case TYPE_CONTROLLER: return objAlign8(80 + shift);
    case TYPE_DIR: return objAlign8(48 + shift);
    case TYPE_HOS: return objAlign8(64 + shift);
    case TYPE_OLDPANEL: return objAlign8(184 + shift);
    case TYPE_SWITCH: return objAlign8(84 + shift);
    case TYPE_UNIT: return objAlign8(80 + shift);
    case TYPE_CABINET: return objAlign8(148 + shift);
    default: return 0;
    }
}

constexpr int OBJ_USER_FIELD_COUNT = 20;

// The diagram keeps a controller's or a string's record non-zero in its
// fourth 32-bit word after the header while the record is shown.
constexpr uint32_t OBJ_VISIBLE_WORD_OFFSET = sizeof(tagHEADER) + 3 * sizeof(uint32_t);
