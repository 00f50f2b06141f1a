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
    uint8_t* take();
    void giveBack();

private:
    uint32_t size_;
    uint8_t* bytes_ = nullptr;
    bool taken_ = false;
};
