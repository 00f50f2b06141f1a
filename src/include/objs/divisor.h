// Division by a number fixed for a whole pass (a pool's slots per block, its
// record size) through its reciprocal: a multiply in place of a divide at
// each of millions of references. Exact for every 32-bit dividend and
// divisor.
#pragma once

#include <cstdint>

class Divisor {
public:
    Divisor() = default;
    explicit Divisor(uint32_t d) : d_(d), m_(d > 1 ? UINT64_MAX / d + 1 : 0) {}

    uint32_t value() const { return d_; }

    uint32_t quotient(uint32_t n) const
    {
        return d_ > 1 ? static_cast<uint32_t>(static_cast<unsigned __int128>(m_) * n >> 64) : n / d_;
    }

    bool divides(uint32_t n) const { return d_ > 1 ? m_ * n <= m_ - 1 : n % d_ == 0; }

private:
    uint32_t d_ = 1;
    uint64_t m_ = 0;
};
