// Watches the heap blocks that the process frees through the global delete
// operators: while a watch is alive, every block is searched for its texts
// before it goes back to the allocator. This test program replaces the
// global operators for it; nothing else in it allocates otherwise.
#pragma once

#include <initializer_list>

namespace perftest {

class FreedMemoryWatch {
public:
    // At most four texts of 1 to 127 bytes, copied; the caller's texts must
    // not themselves be freed while the watch is alive.
    FreedMemoryWatch(std::initializer_list<const char*> texts);
    ~FreedMemoryWatch();
    FreedMemoryWatch(const FreedMemoryWatch&) = delete;
    FreedMemoryWatch& operator=(const FreedMemoryWatch&) = delete;

    // Freed blocks that held one of the texts, and the blocks looked at.
    int hits() const;
    int blocks() const;
};

} // namespace perftest
