// How the fake host's log writes numbers and texts: "0x1A", "\"BASE\"".
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace kwbtest::fakelog {

inline std::string hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// A null text as an empty one.
inline std::string quoted(const char* text)
{
    return std::string("\"") + (text != nullptr ? text : "") + "\"";
}

} // namespace kwbtest::fakelog
