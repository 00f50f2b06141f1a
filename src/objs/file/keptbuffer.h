// A buffer of one size made at its first use and kept for the process: the
// reader and the writer of the configuration file each take megabyte
// buffers for every file, and fresh ones cost a first touch of every page
// they use. Under the address sanitizer it is open to access only while it
// is taken, as a buffer freed and allocated again would be.
#pragma once

#include <cstdint>

class KeptBuffer {
public:
    explicit constexpr KeptBuffer(uint32_t size) : size_(size) {}
    KeptBuffer(const KeptBuffer&) = delete;
    KeptBuffer& operator=(const KeptBuffer&) = delete;

    // Its bytes, as they were left: taking it twice is an internal failure.
    // Only the first `reach` of them are open to access (all when it is
    // larger): a reader that cannot go beyond its file's end opens no more,
    // and opening and closing a megabyte costs the sanitizer a memset of
    // its shadow each time.
    uint8_t* take(uint32_t reach = UINT32_MAX);
    void giveBack();

private:
    uint32_t size_;
    uint8_t* bytes_ = nullptr;
    uint32_t open_ = 0; // bytes open while taken
    bool taken_ = false;
};
