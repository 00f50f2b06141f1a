// A rectangle of bits in 32-bit words: bit k of word w is bit number
// 32w + k, and cell (a, b) is bit a x columns + b. With one row it serves
// as a bit set. Cells outside the rectangle are internal failures.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/fatal.h"

class BitMatrix {
public:
    BitMatrix(int32_t rows, int32_t columns)
        : rows_(rows), columns_(columns), words_((static_cast<size_t>(rows) * columns + 31) / 32, 0)
    {
        LOCALASSERT(rows > 0 && columns > 0);
    }

    int32_t columns() const { return columns_; }
    void set(int32_t a, int32_t b, bool value) { setBit(bitOf(a, b), value); }
    void clear(int32_t a, int32_t b) { setBit(bitOf(a, b), false); }
    bool test(int32_t a, int32_t b) const { return testBit(bitOf(a, b)); }
    void clearAll() { words_.assign(words_.size(), 0); }

    // As a bit set, by bit number.
    void setBit(int32_t bit, bool value)
    {
        uint32_t& word = words_[wordOf(bit)];
        const uint32_t mask = 1U << (bit % 32);
        word = value ? word | mask : word & ~mask;
    }
    bool testBit(int32_t bit) const { return (words_[wordOf(bit)] >> (bit % 32) & 1U) != 0; }

private:
    int32_t bitOf(int32_t a, int32_t b) const
    {
        LOCALASSERT(a >= 0 && a < rows_ && b >= 0 && b < columns_);
        return a * columns_ + b;
    }
    size_t wordOf(int32_t bit) const
    {
        LOCALASSERT(bit >= 0 && static_cast<int64_t>(bit) < static_cast<int64_t>(rows_) * columns_);
        return static_cast<size_t>(bit) / 32;
    }

    int32_t rows_;
    int32_t columns_;
    std::vector<uint32_t> words_;
};
