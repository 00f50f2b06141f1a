// Memory the checks must not trust: a page of the test process mapped
// without access, and the last bytes of a readable page that such a page
// follows.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace kwbtest {

inline uint8_t* readableThenNot()
{
    static uint8_t* pages = [] {
        size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        void* at = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        auto* bytes = static_cast<uint8_t*>(at);
        mprotect(bytes + page, page, PROT_NONE);
        return bytes;
    }();
    return pages;
}

inline void* unreadablePage()
{
    return readableThenNot() + sysconf(_SC_PAGESIZE);
}

// The last `bytes` readable bytes before the unreadable page.
inline uint8_t* lastReadable(size_t bytes)
{
    return readableThenNot() + sysconf(_SC_PAGESIZE) - bytes;
}

} // namespace kwbtest
