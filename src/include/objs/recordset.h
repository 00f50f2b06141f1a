// A set of pooled records as a bit per 16 bytes of each 4 KiB page that
// holds one: a record begins with its 16-byte header, so no two records
// share a bit. The passes that ask it (the undo unit's logged records, the
// import's updated objects) meet their records mostly one after the other in
// the slots of a few pools, so most questions find the page of the question
// before in the cache; a table keyed by the address alone puts each
// record's question on a line of its own, which a large pass no longer
// holds in the cache. The pages sit in a flat table (linear probing, a
// power-of-two size at most half full).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "objs/addresstable.h"

class RecordSet {
public:
    explicit RecordSet(SlotClearing clearing = SlotClearing::KeepSize) : clearing_(clearing) {}

    // True when the record was not in the set yet.
    bool insert(const void* record)
    {
        const Bit bit = bitOf(record);
        Page& entry = pageOf(bit.page);
        uint64_t& word = entry.bits[bit.word];
        if (word & bit.mask)
            return false;
        word |= bit.mask;
        return true;
    }

    bool contains(const void* record) const
    {
        const Bit bit = bitOf(record);
        const Page* entry = heldPage(bit.page);
        return entry != nullptr && (entry->bits[bit.word] & bit.mask) != 0;
    }

    void clear()
    {
        if (count_ != 0 && slotsGoBack(clearing_, count_, pages_.size()))
            pages_ = {};
        else if (count_ != 0)
            std::memset(static_cast<void*>(pages_.data()), 0, pages_.size() * sizeof pages_[0]);
        count_ = 0;
        last_ = SIZE_MAX;
    }

private:
    static constexpr unsigned kPageBits = 12;
    static constexpr unsigned kGranuleBits = 4;
    static constexpr unsigned kGranules = 1u << (kPageBits - kGranuleBits);
    // Set in every key, so that a zero key is a free slot (page 0 too).
    static constexpr uintptr_t kUsed = uintptr_t{1} << (sizeof(uintptr_t) * 8 - 1);
    static constexpr size_t kFirstSize = 64;

    struct alignas(64) Page {
        uintptr_t key;
        uint64_t bits[kGranules / 64];
    };

    struct Bit {
        uintptr_t page;
        unsigned word;
        uint64_t mask;
    };

    static Bit bitOf(const void* record)
    {
        const auto address = reinterpret_cast<uintptr_t>(record);
        const auto granule = static_cast<unsigned>(address >> kGranuleBits) & (kGranules - 1);
        return {address >> kPageBits | kUsed, granule / 64, uint64_t{1} << (granule % 64)};
    }

    Page& pageOf(uintptr_t key)
    {
        if (holdsLast(key))
            return pages_[last_];
        if (2 * (count_ + 1) > pages_.size())
            grow();
        last_ = slotOf(key);
        Page& entry = pages_[last_];
        if (entry.key == 0) {
            entry.key = key;
            ++count_;
        }
        return entry;
    }

    // The page's entry when the set holds a record of it.
    const Page* heldPage(uintptr_t key) const
    {
        if (holdsLast(key))
            return &pages_[last_];
        if (count_ == 0)
            return nullptr;
        const size_t slot = slotOf(key);
        if (pages_[slot].key == 0)
            return nullptr;
        last_ = slot;
        return &pages_[slot];
    }

    bool holdsLast(uintptr_t key) const { return last_ < pages_.size() && pages_[last_].key == key; }

    // The slot of the page's entry, or of the free one where it goes.
    size_t slotOf(uintptr_t key) const
    {
        for (size_t i = home_.of(key);; i = (i + 1) & (pages_.size() - 1))
            if (pages_[i].key == key || pages_[i].key == 0)
                return i;
    }

    void grow()
    {
        std::vector<Page> old(pages_.empty() ? kFirstSize : 2 * pages_.size(), Page{});
        old.swap(pages_);
        home_.sizeTo(pages_.size());
        last_ = SIZE_MAX;
        for (const Page& page : old)
            if (page.key != 0)
                pages_[slotOf(page.key)] = page;
    }

    std::vector<Page> pages_;
    size_t count_ = 0;
    FibonacciSlots home_;
    SlotClearing clearing_;
    // The slot of the page asked last: the next question is mostly about
    // its records.
    mutable size_t last_ = SIZE_MAX;
};
