// A text slot of a host record read as a string: up to its terminator, or
// to the slot's end when it has none.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

template <size_t N> std::string devtext_slot(const char (&slot)[N])
{
    return std::string(slot, strnlen(slot, N));
}
