// The records the unit in progress has logged already. A unit that makes
// thousands of records asks this once for each of them, so it is a flat
// table of addresses (linear probing, a power-of-two size at most half
// full) rather than a node per record: no allocation per record, and one
// cache line read for most questions.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

class LoggedSet {
public:
    // True when the address was not in the set yet.
    bool insert(const void* address)
    {
        if (address == nullptr)
            return !std::exchange(holdsNull_, true);
        if (2 * (count_ + 1) > slots_.size())
            grow();
        return place(address);
    }

    // The table keeps its size for the next unit, as units of one kind
    // follow each other.
    void clear()
    {
        if (count_ != 0)
            std::memset(slots_.data(), 0, slots_.size() * sizeof slots_[0]);
        count_ = 0;
        holdsNull_ = false;
    }

private:
    static constexpr size_t kFirstSize = 1024;

    size_t slotOf(const void* address) const
    {
        // Fibonacci hashing: records sit at multiples of their size, so
        // the low bits alone would crowd a few slots.
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(address) * 0x9E3779B97F4A7C15ULL) >> shift_);
    }

    bool place(const void* address)
    {
        for (size_t i = slotOf(address);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i] == address)
                return false;
            if (slots_[i] == nullptr) {
                slots_[i] = address;
                ++count_;
                return true;
            }
        }
    }

    void grow()
    {
        std::vector<const void*> old(slots_.empty() ? kFirstSize : 2 * slots_.size(), nullptr);
        old.swap(slots_);
        shift_ = 64;
        for (size_t size = slots_.size(); size > 1; size >>= 1)
            --shift_;
        count_ = 0;
        for (const void* address : old)
            if (address != nullptr)
                place(address);
    }

    std::vector<const void*> slots_;
    size_t count_ = 0;
    unsigned shift_ = 64;
    bool holdsNull_ = false;
};
