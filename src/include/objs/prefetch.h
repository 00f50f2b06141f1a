// Asking for the cache lines of records a walk will read soon. On a large
// installation the records of one object's arrays lie far apart and have
// left the cache since they were last read: each is a miss that would
// otherwise wait for the one before it. A prefetch reads nothing the
// program sees, so a line is asked for by its address alone.
#pragma once

#include <cstddef>
#include <cstdint>

// One line. On x86 the instruction is written out: GCC dropped the builtin
// from some walks as dead code.
inline void prefetch_line(const void* address)
{
    if (!address)
        return;
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 (%0)" : : "r"(address));
#else
    __builtin_prefetch(address);
#endif
}

// The first two lines of a record: the fields a walk reads first.
inline void prefetch_record(const void* record)
{
    constexpr size_t LINE = 64;
    if (!record)
        return;
    prefetch_line(record);
    prefetch_line(static_cast<const uint8_t*>(record) + LINE);
}
