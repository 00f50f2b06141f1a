// Texts of dialogs and import files written into the fixed fields of host
// records and objects: cut to the field, and compared as they would be
// written, so that a text longer than its field is not seen as a change for
// ever.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <plat/text.h>

// The text cut to `size` - 1 characters, terminated.
inline void hostfield_put(char* field, size_t size, const char* text)
{
    lstrcpyn(field, text, static_cast<int>(size));
}
template <size_t N> void hostfield_put(char (&field)[N], const char* text)
{
    hostfield_put(field, N, text);
}

// True when the field holds exactly what writing the text would put there.
inline bool hostfield_equals(const char* field, size_t size, const char* text)
{
    const size_t length = std::min(std::strlen(text), size - 1);
    return std::strncmp(field, text, length) == 0 && field[length] == '\0';
}
template <size_t N> bool hostfield_equals(const char (&field)[N], const char* text)
{
    return hostfield_equals(field, N, text);
}
