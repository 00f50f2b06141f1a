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

// A zero-terminated text (null: empty) cut to a field of N bytes.
template <size_t N> void putLHText(char (&to)[N], const char* from)
{
    std::memset(to, 0, N);
    if (from != nullptr)
        std::memcpy(to, from, strnlen(from, N - 1));
}
