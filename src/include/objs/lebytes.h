// Little-endian numbers in file images. Every number the configuration file
// holds is read and written through these, never by copying a struct.
#pragma once

#include <cstdint>
#include <cstring>

inline uint16_t le_get16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t le_get32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline int32_t le_getI32(const uint8_t* p)
{
    return static_cast<int32_t>(le_get32(p));
}

// The bytes go through a local array: stores straight into p, which may
// alias anything, are kept apart and the value reloaded between them, where
// one copy becomes a single store.
inline void le_put16(uint8_t* p, uint16_t v)
{
    const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    std::memcpy(p, b, sizeof b);
}

inline void le_put32(uint8_t* p, uint32_t v)
{
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 24)};
    std::memcpy(p, b, sizeof b);
}
