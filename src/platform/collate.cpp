// The collation of sorted lists.
#include "collate.h"

namespace plat {

namespace {

int fold(char c)
{
    auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? u - 'A' + 'a' : u;
}

} // namespace

int collate_compare(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        int ca = fold(*a);
        int cb = fold(*b);
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

} // namespace plat
