/*
 * Hands out small pieces of memory that are all freed together. The handle points to the newest
 * block, and each block links to the one before it. Full blocks stay where they are, so a piece
 * keeps its address until spacebuf_delete.
 */
#include "objs/spacebuf.h"

#include <cstring>

#include "objs/fatal.h"
#include "objs/op.h"

namespace {

spacebuf* newBlock(spacebuf* previous)
{
    auto* block = static_cast<spacebuf*>(op_allocMem(sizeof(spacebuf)));
    // The used count is not set here, so the code relies on op_allocMem returning zeroed memory.
    block->previous = previous;
    block->check = SPACEBUF_ACTIVE;
    return block;
}

spacebuf* activeBlock(spacebuf** handle)
{
    LOCALASSERT(handle != nullptr && *handle != nullptr);
    LOCALASSERT((*handle)->check == SPACEBUF_ACTIVE);
    return *handle;
}

} // namespace

void spacebuf_new(spacebuf** handle)
{
    LOCALASSERT(handle != nullptr);
    *handle = newBlock(nullptr);
}

void* spacebuf_allocBytes(spacebuf** handle, int32_t n)
{
    spacebuf* block = activeBlock(handle);
    LOCALASSERT(n >= 0 && n <= SPACEBUF_DATA);
    if (block->used + n > SPACEBUF_DATA) {
        // The room left in the full block is not used again.
        block->check = SPACEBUF_FULL;
        block = newBlock(block);
        *handle = block;
    }
    // Pieces follow each other without padding: after a 3-byte string in a new block, the next
    // piece starts at offset 3.
    void* bytes = block->data + block->used;
    block->used += n;
    return bytes;
}

char* spacebuf_allocString(spacebuf** handle, const char* text)
{
    LOCALASSERT(text != nullptr);
    size_t size = std::strlen(text) + 1;
    LOCALASSERT(size <= SPACEBUF_DATA);
    auto* copy = static_cast<char*>(spacebuf_allocBytes(handle, static_cast<int32_t>(size)));
    std::memcpy(copy, text, size);
    return copy;
}

void spacebuf_delete(spacebuf** handle)
{
    spacebuf* block = activeBlock(handle);
    // The newest block is marked full too, so the loop can demand the same mark of every block.
    block->check = SPACEBUF_FULL;
    while (block) {
        LOCALASSERT(block->check == SPACEBUF_FULL);
        spacebuf* previous = block->previous;
        block->check = 0;
        op_freeMem(block);
        block = previous;
    }
    *handle = nullptr;
}
