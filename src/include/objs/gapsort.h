// The diminishing-gap exchange sort of object lists: the gap starts at 1 for
// two entries and at (n - 1) / 2 otherwise and halves; at each gap passes
// exchange entries i and i + gap that are out of order, each pass ending
// where the previous one last exchanged, until a pass exchanges nothing
// above index 0. Not stable.
#pragma once

#include <cstdint>
#include <utility>

// behind(a, b) is true when a sorts behind b.
template <class T, class Behind> void gapSort(T* entries, int32_t n, Behind behind)
{
    if (n <= 1)
        return;
    const int32_t last = n - 1;
    for (int32_t gap = last == 1 ? 1 : last / 2; gap != 0; gap /= 2) {
        int32_t limit = last - gap;
        int32_t lastSwap;
        do {
            lastSwap = 0;
            for (int32_t i = 0; i <= limit; ++i) {
                if (behind(entries[i], entries[i + gap])) {
                    std::swap(entries[i], entries[i + gap]);
                    lastSwap = i;
                }
            }
            limit = lastSwap - gap;
        } while (lastSwap != 0);
    }
}
