/*
 * Keeps the update handles, each allocated in one piece with its host object, on a global list.
 * Further blocks can hang on a handle's own chain; they are not on the global list and are freed
 * with their handle.
 */
#include "hi/hhobj.h"

#include <cstddef>
#include <cstring>

#include "objs/fatal.h"
#include "objs/op.h"

namespace {

HHObj* g_handles = nullptr;

HHObj* allocateHandle(uint32_t type, uint32_t lhSize)
{
    LOCALASSERT(lhSize > 0);
    auto* handle = static_cast<HHObj*>(op_allocMem(static_cast<uint32_t>(sizeof(HHObj)) + lhSize));
    handle->wType = static_cast<uint16_t>(type);
    handle->ulRange = 1;
    handle->ulLHSize = lhSize;
    // The host object lies right behind the header, so one free releases both.
    handle->lpLHObj = reinterpret_cast<char*>(handle) + sizeof(HHObj);
    return handle;
}

void freeHandleWithBlocks(HHObj* handle)
{
    for (HHObj* block = handle->lpChain; block != nullptr;) {
        HHObj* next = block->lpChain;
        op_freeMem(block);
        block = next;
    }
    op_freeMem(handle);
}

} // namespace

HHObj* HHObj_create(uint32_t type, uint32_t lhSize)
{
    HHObj* handle = allocateHandle(type, lhSize);
    handle->lpNext = g_handles;
    g_handles = handle;
    return handle;
}

// Inserts right after first, so the newest block leads the chain. Two calls on a new handle bring
// ulRange from 1 to 3.
HHObj* HHObj_addChained(HHObj* first, uint32_t type, uint32_t lhSize)
{
    LOCALASSERT(first != nullptr);
    HHObj* block = allocateHandle(type, lhSize);
    block->lpChain = first->lpChain;
    first->lpChain = block;
    ++first->ulRange;
    return block;
}

int32_t HHObj_destroy(HHObj* handle)
{
    LOCALASSERT(handle != nullptr);
    // Walking the links and not the handles lets the head be removed like any other entry.
    HHObj** link = &g_handles;
    while (*link != nullptr && *link != handle)
        link = &(*link)->lpNext;
    LOCALASSERT(*link == handle);
    *link = handle->lpNext;
    freeHandleWithBlocks(handle);
    return 0;
}

// Pointers to handles that callers still hold are invalid after this.
int32_t hiAbortUpdates()
{
    while (g_handles != nullptr) {
        HHObj* next = g_handles->lpNext;
        freeHandleWithBlocks(g_handles);
        g_handles = next;
    }
    return 0;
}

HHObj* HHObj_first()
{
    return g_handles;
}

int32_t HHObj_clearLHObj(HHObj* handle)
{
    LOCALASSERT(handle != nullptr);
    std::memset(handle->lpLHObj, 0, handle->ulLHSize);
    return 0;
}

int32_t HHObj_setHObjSet(HHObj* handle, OCL set)
{
    LOCALASSERT(handle != nullptr);
    // The size check proves the list alive (its check word).
    ocl_size(set);
    // Only the pointer is kept, and destroying the handle does not delete the list.
    handle->oclHObjSet = set;
    return 0;
}

int32_t HHObj_setRange(HHObj* handle, uint32_t range)
{
    LOCALASSERT(handle != nullptr);
    handle->ulRange = range;
    return 0;
}
