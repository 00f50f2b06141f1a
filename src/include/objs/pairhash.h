// A hash of two addresses, for the unordered containers keyed by a pair of
// records.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>

struct AddressPairHash {
    size_t operator()(const std::pair<const void*, const void*>& p) const noexcept
    {
        return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
    }
};
