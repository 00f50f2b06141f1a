// The text of a box built piece by piece: every append is cut at the end of
// the buffer, so no number of pieces can overrun it.
#pragma once

#include <cstddef>

#include <plat/core.h>

class BoxText {
public:
    static constexpr size_t SIZE = 2048;

    void add(LPCSTR piece);
    // Formats one piece as wsprintf does, then appends it.
    void addf(LPCSTR format, ...);
    LPCSTR text() const { return text_; }
    size_t length() const { return length_; }

private:
    char text_[SIZE] = {};
    size_t length_ = 0;
};
