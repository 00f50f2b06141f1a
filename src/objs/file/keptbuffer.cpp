#include "keptbuffer.h"

#include <sanitizer/asan_interface.h>

#include "objs/fatal.h"
#include "objs/op.h"

uint8_t* KeptBuffer::take()
{
    LOCALASSERT(!taken_);
    if (bytes_ == nullptr)
        bytes_ = static_cast<uint8_t*>(op_allocMemNZ(size_));
    ASAN_UNPOISON_MEMORY_REGION(bytes_, size_);
    taken_ = true;
    return bytes_;
}

void KeptBuffer::giveBack()
{
    LOCALASSERT(taken_);
    ASAN_POISON_MEMORY_REGION(bytes_, size_);
    taken_ = false;
}
