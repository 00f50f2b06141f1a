// Size-class blocks: a variable number of equal-sized elements in one pooled
// record, whose pool (its class) is chosen by the bytes the elements need.
// They carry the elements of every variable-length array.
//
// Classes are sized by the elements' width in the configuration file (4
// bytes), so that a block lands in the same class as in the file. In memory a
// record reference is a native pointer, so every class has room for twice its
// capacity.
#pragma once

#include <cstdint>

#include "objs/objhdr.h"

// What a block holds. elemSize sizes the classes; memElemSize is what one
// element takes in memory and what psc_get and psc_put copy.
struct PscElemDesc {
    uint32_t elemSize;
    uint32_t memElemSize;
};

// Record pointers (record references in the file) and plain 32-bit values.
extern const PscElemDesc pscPointerElems;
extern const PscElemDesc pscLongElems;

// The two element kinds. A block refers to its kind through the address of
// its cell; the file stores the cell's index.
extern const PscElemDesc* const pscElemKinds[2];
typedef const PscElemDesc* const* PSCELEMKIND;
constexpr int PSC_KIND_POINTER = 0;
constexpr int PSC_KIND_LONG = 1;

constexpr int PSC_CLASS_COUNT = 15;

// Payload capacity of each class in file bytes. The four large classes are
// multiples of 16360, not powers of two.
inline constexpr uint32_t pscCapacity[PSC_CLASS_COUNT] = {
    16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 8 * 16360, 16 * 16360, 32 * 16360, 64 * 16360,
};

// The file image: header, element kind index, count, then the elements.
constexpr uint32_t PSC_IMAGE_HEADER = 20;
constexpr uint32_t PSC_MEM_WIDEN = 2;

struct tagPSC {
    tagHEADER hdr;
    PSCELEMKIND elemKind;
    uint32_t count;
    uint32_t reserved;
    // the elements follow, element 0 first
};
static_assert(sizeof(tagPSC) == 32, "size-class block header must have no padding");

constexpr bool pscIsClassCode(uint32_t type)
{
    return type >= TYPE_PSC____16 && type <= TYPE_PSC262144;
}

constexpr uint32_t pscImageSize(int cls)
{
    return PSC_IMAGE_HEADER + pscCapacity[cls];
}

constexpr uint32_t pscRecordSize(int cls)
{
    return sizeof(tagPSC) + PSC_MEM_WIDEN * pscCapacity[cls];
}

inline uint8_t* psc_payload(tagPSC* block)
{
    return reinterpret_cast<uint8_t*>(block + 1);
}

inline const uint8_t* psc_payload(const tagPSC* block)
{
    return reinterpret_cast<const uint8_t*>(block + 1);
}

// Operations that may change the count take a handle (the owner's field that
// holds the block), because they may replace the block by one of another
// class. Every change is logged for undo before it is made.
tagPSC* psc_new(PSCELEMKIND kind, uint32_t capacity);
void psc_delete(tagPSC** handle);
uint32_t psc_count(const tagPSC* block);
void psc_check(const tagPSC* block);
void* psc_elementAddr(tagPSC* block, uint32_t index);
void psc_get(const tagPSC* block, uint32_t index, void* destination);
void psc_put(tagPSC* block, uint32_t index, const void* source);
void psc_append(tagPSC** handle, const void* source);
void psc_insert(tagPSC** handle, uint32_t index, const void* source);
void psc_remove(tagPSC** handle, uint32_t index);
void psc_setCount(tagPSC** handle, uint32_t count);

// Bytes in use in memory: the block header and the elements held.
uint32_t psc_size(const tagPSC* block);
