// Texts of LH records end within their fields: copied up to the first zero
// or the field's end, the rest of the target cleared.
#pragma once

#include <cstddef>
#include <cstring>

template <size_t N, size_t M> void copyLHText(char (&to)[N], const char (&from)[M])
{
    static_assert(N >= M);
    std::memset(to, 0, N);
    std::memcpy(to, from, strnlen(from, M - 1));
}
