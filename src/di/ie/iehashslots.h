// The probed table of row numbers that the key index's groups and the child
// keys below a parent are found through: linear probing over a power-of-two
// table, kept at most half full so that a probe ends soon. A slot holds the
// upper half of its key's hash and its row's number plus 1; 0 is free. At 8
// bytes a slot more of it stays in the cache than of the rows it numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

template <class Allocator = std::allocator<uint64_t>> class ieHashSlots {
public:
    static constexpr size_t NONE = SIZE_MAX;

    explicit ieHashSlots(const Allocator& allocator = Allocator()) : slots_(allocator) {}

    size_t size() const { return slots_.size(); }
    // Whether one row more than `rows` keeps the table at most half full.
    bool roomForOneMore(size_t rows) const { return (rows + 1) * 2 <= slots_.size(); }
    // The slot of the row that `same(row)` accepts among those filed under
    // the hash, or the free one where it would go; the table is not empty.
    template <class Same> size_t slotOf(uint64_t hash, Same same) const
    {
        const size_t mask = slots_.size() - 1;
        const uint64_t tag = hash & TAG;
        for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
            const uint64_t slot = slots_[at];
            if (slot == 0 || ((slot & TAG) == tag && same(static_cast<size_t>(slot & ~TAG) - 1)))
                return at;
        }
    }
    // The row that `same(row)` accepts; NONE when none.
    template <class Same> size_t find(uint64_t hash, Same same) const
    {
        return slots_.empty() ? NONE : rowAt(slotOf(hash, same));
    }
    // Fetches ahead the first slot a probe for the hash looks at; the table
    // is not empty.
    void prefetch(uint64_t hash) const
    {
        __builtin_prefetch(&slots_[static_cast<size_t>(hash) & (slots_.size() - 1)], 1);
    }
    // The slot's row; NONE for a free slot.
    size_t rowAt(size_t slot) const { return slots_[slot] == 0 ? NONE : static_cast<size_t>(slots_[slot] & ~TAG) - 1; }
    void file(size_t slot, uint64_t hash, size_t row) { slots_[slot] = (hash & TAG) | static_cast<uint64_t>(row + 1); }
    // Rows 0 to rows - 1 filed again in `size` slots, a power of two.
    template <class HashOf> void growTo(size_t size, size_t rows, HashOf hashOf)
    {
        slots_.assign(size, 0);
        const size_t mask = size - 1;
        for (size_t row = 0; row < rows; ++row) {
            const uint64_t hash = hashOf(row);
            size_t at = static_cast<size_t>(hash) & mask;
            while (slots_[at] != 0)
                at = (at + 1) & mask;
            file(at, hash, row);
        }
    }

private:
    static constexpr uint64_t TAG = 0xFFFFFFFF00000000ULL;
    std::vector<uint64_t, Allocator> slots_;
};
