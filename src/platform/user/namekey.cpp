// Keys of names that compare ignoring case.
#include "namekey.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "plat/wm.h"

namespace plat {

namespace {

// "123" as a resource number (at most 65535), or -1.
int resourceNumber(const char* s)
{
    size_t n = std::strlen(s);
    if (n == 0 || n > 5 || !std::all_of(s, s + n, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return -1;
    int v = std::atoi(s);
    return v <= 0xFFFF ? v : -1;
}

} // namespace

std::string collate_nameKey(LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
    if (int number = name[0] == '#' ? resourceNumber(name + 1) : -1; number >= 0)
        return "#" + std::to_string(number);
    std::string s(name);
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace plat
