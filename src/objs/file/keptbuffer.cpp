/*
 * Lends one buffer, allocated at the first take, to one holder at a time; each take must be
 * followed by giveBack before the next.
 */
#include "keptbuffer.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>

#include "objs/fatal.h"
#include "objs/op.h"

uint8_t* KeptBuffer::take(uint32_t reach)
{
    LOCALASSERT(!taken_);
    if (bytes_ == nullptr) {
        bytes_ = static_cast<uint8_t*>(op_allocMemNZ(size_));
        ASAN_POISON_MEMORY_REGION(bytes_, size_);
    }
    // Remembered so that giveBack poisons exactly the bytes opened here.
    open_ = std::min(reach, size_);
    ASAN_UNPOISON_MEMORY_REGION(bytes_, open_);
    taken_ = true;
    return bytes_;
}

void KeptBuffer::giveBack()
{
    LOCALASSERT(taken_);
    ASAN_POISON_MEMORY_REGION(bytes_, open_);
    taken_ = false;
}
