// The sort of object lists over keys taken once per entry: the same sort as
// ocl_sort, so the same order as ocl_sort with a comparison of the keys,
// without taking the keys again for every comparison.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "objs/listsort.h"
#include "objs/ocl.h"

// keyOf(entry) gives an entry's key; compare(a, b) is negative, zero or
// positive as key a sorts before, with or behind key b.
template <class Key, class KeyOf, class Compare> void keyedSort(OCL list, KeyOf keyOf, Compare compare)
{
    const int32_t n = ocl_size(list);
    std::vector<std::pair<Key, intptr_t>> entries;
    entries.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        entries.emplace_back(keyOf(ocl_at(list, i)), ocl_at(list, i));
    const auto behind = [&compare](const auto& a, const auto& b) { return compare(a.first, b.first) > 0; };
    // Sets in pool order are often in order already: they stay as they are.
    if (std::adjacent_find(entries.begin(), entries.end(), behind) == entries.end())
        return;
    sortEntries(entries.data(), n, behind);
    for (int32_t i = 0; i < n; ++i)
        ocl_put(list, i, entries[static_cast<size_t>(i)].second);
}
