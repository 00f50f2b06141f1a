// Helpers of the performance client's classes: throwing with the place of
// the throw, and owned copies of texts.
#pragma once

#include <cstdint>
#include <cstring>

#include "iexception.h"

template <class Exception>
[[noreturn]] void dxrThrow(Exception exception, const char* file, const char* function, int32_t line)
{
    exception.addLocation(ThrowLocation{file, function, line});
    throw exception;
}

// A copy owned by the caller (delete[]), or null for null.
inline char* dxrCopyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

inline void dxrFreeText(char*& text)
{
    delete[] text;
    text = nullptr;
}
