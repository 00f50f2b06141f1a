// Records of the store itself: variable-length arrays, the size-class blocks
// that hold their elements, and saved strings.
// Each member's comment gives its offset in the record's file image.
#pragma once

#include <cstdint>

#include "objs/recblocks.h"

// Head of every size-class block (type codes 44 to 58).
struct tagPSC {
    HEADER hdr;                    // 0
    const PscElemDesc* lpElemKind; // 12: the element descriptor's cell; the file holds its index
    uint32_t ulCount;              // 16: elements held
    uint8_t abPad20[4];            // alignment in memory only
};
static_assert(sizeof(tagPSC) == 32);

// Payload capacity in file bytes of each size class, by class index.
constexpr uint32_t PSC_CLASS_COUNT = 15;
constexpr uint32_t pscCapacity[PSC_CLASS_COUNT] = {
    16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 130880, 261760, 523520, 1047040,
};

// A size-class block of a class whose file payload is CAPACITY bytes: it holds
// CAPACITY / 4 elements. In memory each element takes a pointer-sized cell,
// holding a record address or a 32-bit value, so that a block of any kind
// holds as many elements as in the file.
template <uint32_t CAPACITY>
struct tagPSCBLOCK {
    tagPSC head;                    // 0
    uintptr_t aElems[CAPACITY / 4]; // 20
};
static_assert(sizeof(tagPSCBLOCK<16>) == 64);

// Variable-length array (type code 71): owns the size-class block of its elements.
struct tagVLA {
    HEADER hdr;    // 0
    tagPSC* lpPsc; // 12
};
typedef tagVLA VLA;
static_assert(sizeof(tagVLA) == 24);

// Text room, terminating NUL included, of each saved-string class (type codes 59 to 63).
constexpr uint32_t PSTR_CLASS_COUNT = 5;
constexpr uint32_t pstrRoom[PSTR_CLASS_COUNT] = {16, 32, 64, 128, 256};

// A saved string of a class with ROOM bytes of text room.
template <uint32_t ROOM>
struct tagPSTR {
    HEADER hdr;        // 0
    char szText[ROOM]; // 12
};
static_assert(sizeof(tagPSTR<16>) == 32);
