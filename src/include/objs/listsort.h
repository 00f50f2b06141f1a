// The sort of object lists: a merge sort, so n log n comparisons whatever the
// order of the entries, and stable: entries that compare equal keep the order
// they had, and a list already in order is left as it is.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// behind(a, b) is true when a sorts behind b. Runs of this length are sorted
// in place before merging, which spares the buffer for short lists.
template <class T, class Behind> void sortEntries(T* entries, int32_t n, Behind behind)
{
    constexpr int32_t RUN = 16;
    for (int32_t start = 0; start < n; start += RUN) {
        const int32_t end = std::min(n, start + RUN);
        for (int32_t i = start + 1; i < end; ++i) {
            for (int32_t j = i; j > start && behind(entries[j - 1], entries[j]); --j)
                std::swap(entries[j - 1], entries[j]);
        }
    }
    if (n <= RUN)
        return;
    std::vector<T> buffer(entries, entries + n);
    T* from = buffer.data();
    T* to = entries;
    // The runs lie in the buffer first; each pass merges pairs of runs into
    // the other array, taking from the right run only when the left entry
    // sorts behind, which keeps equal entries in order.
    for (int32_t width = RUN; width < n; width *= 2) {
        std::swap(from, to);
        for (int32_t left = 0; left < n; left += 2 * width) {
            const int32_t mid = std::min(n, left + width);
            const int32_t end = std::min(n, left + 2 * width);
            int32_t i = left;
            int32_t j = mid;
            int32_t k = left;
            while (i < mid && j < end)
                to[k++] = behind(from[i], from[j]) ? std::move(from[j++]) : std::move(from[i++]);
            while (i < mid)
                to[k++] = std::move(from[i++]);
            while (j < end)
                to[k++] = std::move(from[j++]);
        }
    }
    if (to != entries) {
        for (int32_t i = 0; i < n; ++i)
            entries[i] = std::move(to[i]);
    }
}
