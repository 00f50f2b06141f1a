/*
 * Replaces the global new and delete operators with malloc and free, and searches each non-null
 * block for the watched texts before freeing it while a watch is armed. All operators and the
 * watch class share one static record. The constructor fills in the texts and zeroes the counts
 * before it arms the record, so one watch at a time can use it.
 */
#include "freed_memory.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr int maxTexts = 4;
constexpr size_t maxText = 128;

struct Watch {
    std::atomic<bool> armed{false};
    int count = 0;
    char texts[maxTexts][maxText] = {};
    size_t lengths[maxTexts] = {};
    std::atomic<int> hits{0};
    std::atomic<int> blocks{0};
};

Watch& watch()
{
    static Watch w;
    return w;
}

void* allocate(size_t size)
{
    void* block = std::malloc(size != 0 ? size : 1);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void release(void* block) noexcept
{
    if (block == nullptr)
        return;
    Watch& w = watch();
    if (w.armed.load()) {
        // The usable size can exceed the size asked for, so the search covers the whole block.
        size_t size = malloc_usable_size(block);
        ++w.blocks;
        for (int i = 0; i < w.count; ++i) {
            if (::memmem(block, size, w.texts[i], w.lengths[i]) != nullptr) {
                ++w.hits;
                break;
            }
        }
    }
    std::free(block);
}

} // namespace

void* operator new(size_t size)
{
    return allocate(size);
}

void* operator new[](size_t size)
{
    return allocate(size);
}

void operator delete(void* block) noexcept
{
    release(block);
}

void operator delete[](void* block) noexcept
{
    release(block);
}

void operator delete(void* block, size_t) noexcept
{
    release(block);
}

void operator delete[](void* block, size_t) noexcept
{
    release(block);
}

namespace perftest {

FreedMemoryWatch::FreedMemoryWatch(std::initializer_list<const char*> texts)
{
    Watch& w = watch();
    w.count = 0;
    for (const char* text : texts) {
        size_t length = std::strlen(text);
        // An empty text would match every block. A text of 127 bytes passes, one of 128 aborts,
        // and so does a fifth text.
        if (w.count == maxTexts || length == 0 || length >= maxText)
            std::abort();
        std::memcpy(w.texts[w.count], text, length);
        w.lengths[w.count++] = length;
    }
    w.hits = 0;
    w.blocks = 0;
    w.armed = true;
}

FreedMemoryWatch::~FreedMemoryWatch()
{
    watch().armed = false;
}

int FreedMemoryWatch::hits() const
{
    return watch().hits.load();
}

int FreedMemoryWatch::blocks() const
{
    return watch().blocks.load();
}

} // namespace perftest
