// A value's upper-case hexadecimal digits without the formatter, as "%0<n>X"
// writes them: keys, table fields and link names write one per object.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

// Each byte's two digits.
inline constexpr std::array<char, 512> kHexDigitPairs = [] {
    std::array<char, 512> pairs{};
    for (size_t i = 0; i < 256; ++i) {
        pairs[2 * i] = "0123456789ABCDEF"[i >> 4];
        pairs[2 * i + 1] = "0123456789ABCDEF"[i & 0xF];
    }
    return pairs;
}();

// The digits, as many as the value needs and at least `minimum` (of at most
// 8), written at out, which has room for 8, two at a time; the end of them.
inline char* hexDigits(char* out, uint32_t value, int32_t minimum = 1)
{
    const int32_t needed = value == 0 ? 1 : (35 - __builtin_clz(value)) / 4;
    char* const end = out + std::clamp(minimum, needed, 8);
    char* at = end;
    for (; at - out >= 2; value >>= 8) {
        at -= 2;
        std::memcpy(at, &kHexDigitPairs[2 * (value & 0xFF)], 2);
    }
    if (at != out)
        *out = "0123456789ABCDEF"[value & 0xF];
    return end;
}

// The same as a text.
inline std::string hexText(uint32_t value, int32_t minimum = 1)
{
    char digits[8];
    return std::string(digits, hexDigits(digits, value, minimum));
}
