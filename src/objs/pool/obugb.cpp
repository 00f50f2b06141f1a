/*
 * Collects bytes from memory, strings or files in one block that grows as needed. Appends go
 * through makeRoom, which may replace the block, so a pointer from obuGbFirst holds only until the
 * next append.
 */
#include "objs/obugb.h"

#include <cstring>

#include "objs/fatal.h"
#include "objs/op.h"

struct OBUGB {
    uint8_t* block;
    uint32_t capacity;
    uint32_t used;
};

namespace {

// Doubles the block until `more` bytes fit behind what is stored.
void makeRoom(OBUGB* buffer, uint32_t more)
{
    // Summed in 64 bits so that neither the sum nor the doubling wraps before the check against
    // UINT32_MAX.
    uint64_t needed = static_cast<uint64_t>(buffer->used) + more;
    if (needed <= buffer->capacity)
        return;
    uint64_t capacity = buffer->capacity;
    // This ends because capacity is at least 1 from obuGbNew on. With 16 bytes, 10 used and 30
    // more, needed is 40 and capacity goes to 32, then 64.
    while (capacity < needed)
        capacity *= 2;
    LOCALASSERT(capacity <= UINT32_MAX);
    auto* block = static_cast<uint8_t*>(op_allocMem(static_cast<uint32_t>(capacity)));
    std::memcpy(block, buffer->block, buffer->used);
    op_freeMem(buffer->block);
    buffer->block = block;
    buffer->capacity = static_cast<uint32_t>(capacity);
}

} // namespace

OBUGB* obuGbNew(uint32_t capacity)
{
    auto* buffer = static_cast<OBUGB*>(op_allocMem(sizeof(OBUGB)));
    buffer->capacity = capacity ? capacity : 1;
    buffer->block = static_cast<uint8_t*>(op_allocMem(buffer->capacity));
    buffer->used = 0;
    return buffer;
}

void obuGbSave(OBUGB* buffer, uint8_t byte)
{
    makeRoom(buffer, 1);
    buffer->block[buffer->used++] = byte;
}

uint32_t obuGbMemcpy(OBUGB* buffer, const void* data, uint32_t n)
{
    // The data must not lie in this buffer's own block, which may be freed here before the copy.
    makeRoom(buffer, n);
    if (n)
        std::memcpy(buffer->block + buffer->used, data, n);
    buffer->used += n;
    return n;
}

void obuGbStrcpy(OBUGB* buffer, LPCSTR text)
{
    obuGbMemcpy(buffer, text, static_cast<uint32_t>(std::strlen(text) + 1));
    // The terminating zero is stored but not counted: the block reads as a C string, and the next
    // append overwrites the zero.
    --buffer->used;
}

char* obuGbFirst(OBUGB* buffer)
{
    return reinterpret_cast<char*>(buffer->block);
}

uint32_t obuGbLength(const OBUGB* buffer)
{
    return buffer->used;
}

int obuGbFRead(OBUGB* buffer, FILE* file)
{
    int c;
    while ((c = std::fgetc(file)) != EOF)
        obuGbSave(buffer, static_cast<uint8_t>(c));
    return std::ferror(file) ? -1 : 0;
}

int obuGbFWrite(OBUGB* buffer, FILE* file)
{
    return std::fwrite(buffer->block, 1, buffer->used, file) == buffer->used ? 0 : -1;
}

void obuGbDelete(OBUGB* buffer)
{
    op_freeMem(buffer->block);
    op_freeMem(buffer);
}
