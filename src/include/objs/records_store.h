// Records of the store itself: variable-length arrays, the size-class blocks
// that hold their elements, and saved strings.
// Each member's comment gives its offset in the record's file image.
#pragma once

#include <cstdint>

#include "objs/psc.h"
#include "objs/pstring.h"
#include "objs/recblocks.h"

// A size-class block of a class whose file payload is CAPACITY bytes: it holds
// CAPACITY / 4 elements. In memory an element takes its kind's width (psc.h):
// a pointer-sized cell for a record address, 4 bytes for a plain value, so
// that the payload, sized for pointers, holds as many elements as the file.
template <uint32_t CAPACITY> struct tagPSCBLOCK {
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

// The whole slot of a saved string of a class with ROOM bytes of text room
// (tagPSTR is its head alone).
template <uint32_t ROOM> struct tagPSTRSLOT {
    HEADER hdr;        // 0
    char szText[ROOM]; // 12
};
static_assert(sizeof(tagPSTRSLOT<16>) == 32);
