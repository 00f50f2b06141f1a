/*
 * Keeps growable arrays of pointers or 32-bit integers in pooled blocks that come in fixed size
 * classes. The functions that add or remove elements take a handle and go through psc_setCount,
 * which may swap the block for one of another class, so a block or element address taken earlier
 * must be fetched again afterwards. Capacity is reckoned from elemSize, while copies and offsets
 * use memElemSize. Changes made here are logged with undo_save before the bytes are written.
 */
#include "objs/psc.h"

#include <cstring>

#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/op.h"
#include "objs/undo.h"

// With 8-byte pointers, ten pointers count as 40 bytes when a class is chosen but fill 80 bytes of
// the payload.
const PscElemDesc pscPointerElems = {4, sizeof(void*)};
const PscElemDesc pscLongElems = {4, sizeof(int32_t)};
// A block stores the address of one of these slots, so its kind is told by comparing slot
// addresses and its description is two dereferences away.
const PscElemDesc* const pscElemKinds[2] = {&pscPointerElems, &pscLongElems};

static_assert(PSC_MEM_WIDEN * 4 >= sizeof(void*), "every class must hold its capacity of pointers");

namespace {

bool isKind(PSCELEMKIND kind)
{
    return kind == &pscElemKinds[PSC_KIND_POINTER] || kind == &pscElemKinds[PSC_KIND_LONG];
}

int classOfBlock(const tagPSC* block)
{
    return static_cast<int>(block->hdr.type - TYPE_PSC____16);
}

// The smallest class whose capacity holds the bytes.
int classFor(uint64_t bytes)
{
    // The first fit is the smallest only while pscCapacity ascends. Zero bytes give class 0; more
    // than the last capacity ends in the assertion.
    for (int c = 0; c < PSC_CLASS_COUNT; ++c) {
        if (bytes <= pscCapacity[c])
            return c;
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

// A block moves down only when its bytes fall to the middle of the class
// below or lower, so that one element more or less at a class boundary does
// not move it every time.
uint64_t shrinkMark(int cls)
{
    // Needs cls of at least 1. If the capacities were 16, 32 and 64, class 2 would have the bounds
    // 33 and 17 and the mark 25, so 28 bytes would stay in class 2 although class 1 could hold
    // them.
    uint64_t upper = pscCapacity[cls - 1] + 1;
    uint64_t lower = cls >= 2 ? pscCapacity[cls - 2] + 1 : 0;
    return (upper + lower) / 2;
}

tagPSC* makeBlock(int cls, PSCELEMKIND kind, uint32_t count)
{
    auto* block = reinterpret_cast<tagPSC*>(undo_saveNew(static_cast<OBJTYPEID>(TYPE_PSC____16 + cls)));
    block->elemKind = kind;
    block->count = count;
    LOCALASSERT(pscIsClassCode(block->hdr.type));
    return block;
}

const PscElemDesc& descOf(const tagPSC* block)
{
    return **block->elemKind;
}

uint8_t* elementAt(tagPSC* block, uint32_t index)
{
    return psc_payload(block) + size_t{index} * descOf(block).memElemSize;
}

// Replaces the block by one of class cls holding its kind, its count and its
// first elements.
void moveBlock(tagPSC** handle, int cls, uint32_t elements)
{
    // The old block is copied before psc_delete, which logs and deletes it and clears the handle;
    // only then can the handle take the new block.
    tagPSC* old = *handle;
    tagPSC* moved = makeBlock(cls, old->elemKind, old->count);
    std::memcpy(psc_payload(moved), psc_payload(old), size_t{elements} * descOf(old).memElemSize);
    psc_delete(handle);
    *handle = moved;
}

// Offset of element index in the payload, after checking the block and the index.
size_t checkedOffset(const tagPSC* block, uint32_t index)
{
    psc_check(block);
    LOCALASSERT(index < block->count);
    return size_t{index} * descOf(block).memElemSize;
}

tagPSC* checkedHandle(tagPSC** handle)
{
    LOCALASSERT(handle != nullptr);
    psc_check(*handle);
    return *handle;
}

} // namespace

void psc_check(const tagPSC* block)
{
    // The order matters: the type must be valid before it indexes pscCapacity, and the kind must
    // be known before it is dereferenced.
    LOCALASSERT(block != nullptr);
    LOCALASSERT(pscIsClassCode(block->hdr.type));
    LOCALASSERT(isKind(block->elemKind));
    LOCALASSERT(*block->elemKind != nullptr);
    // The product is taken in 64 bits because a count of 0x40000000 times 4 would wrap to 0 in 32
    // bits and pass.
    LOCALASSERT(uint64_t{block->count} * descOf(block).elemSize <= pscCapacity[classOfBlock(block)]);
}

tagPSC* psc_new(PSCELEMKIND kind, uint32_t capacity)
{
    LOCALASSERT(isKind(kind));
    // The capacity only picks the class; the count starts at 0, so no element can be read or put
    // until the count is raised.
    return makeBlock(classFor(uint64_t{capacity} * (*kind)->elemSize), kind, 0);
}

void psc_delete(tagPSC** handle)
{
    tagPSC* block = checkedHandle(handle);
    undo_save(&block->hdr);
    op_delete(&block->hdr);
    *handle = nullptr;
}

uint32_t psc_count(const tagPSC* block)
{
    psc_check(block);
    return block->count;
}

void* psc_elementAddr(tagPSC* block, uint32_t index)
{
    // The address holds until the block moves or is deleted. Writes made through it are not logged
    // here.
    return psc_payload(block) + checkedOffset(block, index);
}

void psc_get(const tagPSC* block, uint32_t index, void* destination)
{
    size_t at = checkedOffset(block, index);
    std::memcpy(destination, psc_payload(block) + at, descOf(block).memElemSize);
}

void psc_put(tagPSC* block, uint32_t index, const void* source)
{
    void* at = psc_elementAddr(block, index);
    undo_save(&block->hdr);
    std::memcpy(at, source, descOf(block).memElemSize);
}

void psc_append(tagPSC** handle, const void* source)
{
    // The source must not point into this block, since psc_setCount may delete the block before
    // psc_put reads the value.
    uint32_t index = checkedHandle(handle)->count;
    psc_setCount(handle, index + 1);
    psc_put(*handle, index, source);
}

void psc_insert(tagPSC** handle, uint32_t index, const void* source)
{
    uint32_t oldCount = checkedHandle(handle)->count;
    LOCALASSERT(index <= oldCount);
    psc_setCount(handle, oldCount + 1);
    tagPSC* block = *handle;
    // With 5 elements and index 2, elements 2 to 4 move to 3 to 5; the ranges overlap, hence
    // memmove. An index equal to the old count appends and moves nothing.
    if (index < oldCount) {
        undo_save(&block->hdr);
        std::memmove(elementAt(block, index + 1), elementAt(block, index),
                     size_t{oldCount - index} * descOf(block).memElemSize);
    }
    psc_put(block, index, source);
}

void psc_remove(tagPSC** handle, uint32_t index)
{
    tagPSC* block = checkedHandle(handle);
    uint32_t count = block->count;
    LOCALASSERT(index < count);
    // The assertion guarantees a count of at least 1, so count - 1 cannot wrap. The gap is closed
    // before the count falls because a move to a smaller class copies only the elements that
    // remain.
    if (index < count - 1) {
        undo_save(&block->hdr);
        std::memmove(elementAt(block, index), elementAt(block, index + 1),
                     size_t{count - 1 - index} * descOf(block).memElemSize);
    }
    psc_setCount(handle, count - 1);
}

// Elements gained by a higher count are not given a value here; psc_append and psc_insert write
// theirs right after the call.
void psc_setCount(tagPSC** handle, uint32_t count)
{
    tagPSC* block = checkedHandle(handle);
    int current = classOfBlock(block);
    uint64_t bytes = uint64_t{count} * descOf(block).elemSize;
    int wanted = classFor(bytes);
    if (wanted > current)
        moveBlock(handle, wanted, block->count);
    else if (wanted < current && bytes <= shrinkMark(current))
        moveBlock(handle, wanted, count);
    // Stale handles show up when every change gives the block a new address.
    if (getAutoValidate())
        moveBlock(handle, wanted, count);
    // The handle is read again because the block to be logged and changed may be the one just
    // made.
    undo_save(&(*handle)->hdr);
    (*handle)->count = count;
}

uint32_t psc_size(const tagPSC* block)
{
    psc_check(block);
    return static_cast<uint32_t>(sizeof(tagPSC) + size_t{block->count} * descOf(block).memElemSize);
}
