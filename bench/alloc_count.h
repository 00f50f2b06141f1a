// Every heap allocation of a benchmark program counted (the pools' arenas
// are not the heap and are not counted): one source file of the program
// includes this header, which replaces the global operator new, and reads
// kwbbench::heapAllocations() around what it measures.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace kwbbench {

inline std::atomic<int64_t> g_heapAllocations{0};

inline int64_t heapAllocations()
{
    return g_heapAllocations.load(std::memory_order_relaxed);
}

} // namespace kwbbench

// Not inlined, so that the compiler pairs no malloc of new with a delete
// expression.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    kwbbench::g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size != 0 ? size : 1))
        return block;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* block) noexcept
{
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
