/*
 * Shows bytes as text and hex: 41 00 gives "A." = X'41 00'. The buffer needs 4 * length + 8 bytes,
 * or 9 when length is 0.
 */
#include "objs/obustr.h"

#include <cstdio>

char* obuStrHex(char* out, const void* data, uint32_t length)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    char* at = out;
    *at++ = '"';
    for (uint32_t i = 0; i < length; ++i)
        *at++ = bytes[i] >= 32 && bytes[i] <= 126 ? static_cast<char>(bytes[i]) : '.';
    at += std::sprintf(at, "\" = X'");
    for (uint32_t i = 0; i < length; ++i)
        at += std::sprintf(at, i == 0 ? "%02X" : " %02X", bytes[i]);
    std::sprintf(at, "'");
    return out;
}
