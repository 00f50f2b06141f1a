// The master configuration file's messages: a pattern of up to two %s filled
// in, and the line that gives the operating system's text of an error.
#pragma once

#include <cstdio>
#include <string>

constexpr char MCF_SYSTEM_ERROR[] = "The following operating system level error occurred:\n%s\n";

inline std::string mcf_format(const char* pattern, const std::string& a = {}, const std::string& b = {})
{
    std::string text(std::char_traits<char>::length(pattern) + a.size() + b.size() + 1, '\0');
    const int n = std::snprintf(text.data(), text.size(), pattern, a.c_str(), b.c_str());
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}
