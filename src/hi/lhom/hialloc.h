// The allocator of the host-object code's own containers: their memory
// comes from the object store's heap (out of memory ends the program there).
#pragma once

#include <cstddef>

#include "objs/op.h"

template <typename T> struct HiAllocator {
    using value_type = T;

    HiAllocator() = default;
    template <typename U> HiAllocator(const HiAllocator<U>&) {}

    T* allocate(size_t n) { return static_cast<T*>(op_allocMemNZ(static_cast<uint32_t>(n * sizeof(T)))); }
    void deallocate(T* p, size_t) { op_freeMem(p); }

    template <typename U> bool operator==(const HiAllocator<U>&) const { return true; }
};
