/*
 * Reads arrays that may be damaged. obuvla_block tests record, block, element kind and count in
 * that order; the other functions rely on a block it returned and test nothing again.
 */
#include "obuvla.h"

#include <cstring>

#include <plat/memory.h>

#include "objs/obucheck.h"
#include "objs/obuname.h"

namespace {

bool isKind(PSCELEMKIND kind)
{
    // Compares addresses without following the pointer, so a stray kind is refused before its
    // sizes are read.
    return kind == &pscElemKinds[PSC_KIND_POINTER] || kind == &pscElemKinds[PSC_KIND_LONG];
}

const uint8_t* elementAt(const tagPSC* block, uint32_t i)
{
    return psc_payload(block) + size_t{i} * (*block->elemKind)->memElemSize;
}

} // namespace

const tagPSC* obuvla_block(const tagVLA* vla)
{
    if (!obuIsValidObject(vla, TYPE_VLA))
        return nullptr;
    const tagPSC* block = vla->lpPsc;
    if (IsBadReadPtr(block, sizeof(tagHEADER))) {
        obuPrintAccessFailure(block, sizeof(tagHEADER));
        return nullptr;
    }
    // A type that is no size class is tested as the first class, so it fails with a printed
    // mismatch and never reaches the capacity index.
    OBJTYPEID type = pscIsClassCode(block->hdr.type) ? block->hdr.type : TYPE_PSC____16;
    if (!obuIsValidObject(block, type) || !isKind(block->elemKind))
        return nullptr;
    // Needs 64 bits: 0x40000001 elements of 4 bytes would wrap to 4.
    uint64_t bytes = uint64_t{block->count} * (*block->elemKind)->elemSize;
    if (bytes > pscCapacity[type - TYPE_PSC____16])
        return nullptr;
    return block;
}

bool obuvla_holdsPointers(const tagPSC* block)
{
    return block->elemKind == &pscElemKinds[PSC_KIND_POINTER];
}

tagHEADER* obuvla_pointerAt(const tagPSC* block, uint32_t i)
{
    tagHEADER* record;
    std::memcpy(&record, elementAt(block, i), sizeof record);
    return record;
}

int32_t obuvla_valueAt(const tagPSC* block, uint32_t i)
{
    int32_t value;
    std::memcpy(&value, elementAt(block, i), sizeof value);
    return value;
}

uint32_t obuvla_occurrences(const tagPSC* block, const void* record)
{
    uint32_t n = 0;
    for (uint32_t i = 0; i < block->count; ++i)
        n += obuvla_pointerAt(block, i) == record;
    return n;
}
