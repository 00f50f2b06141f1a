// The records the unit in progress has logged already, as a bit per 16
// bytes of each 4 KiB page that holds one: a record begins with its 16-byte
// header, so no two records share a bit. A unit makes and logs its records
// mostly one after the other in the slots of a few pools, so most questions
// find the page's entry of the question before in the cache; a table keyed
// by the address alone puts each record's question on a line of its own,
// which a large unit no longer holds in the cache. The pages sit in a flat
// table (linear probing, a power-of-two size at most half full).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "objs/addresstable.h"

class LoggedRecords {
public:
    // True when the record was not in the set yet.
    bool insert(const void* record)
    {
        const auto address = reinterpret_cast<uintptr_t>(record);
        const uintptr_t page = address >> kPageBits | kUsed;
        const auto granule = static_cast<unsigned>(address >> kGranuleBits) & (kGranules - 1);
        Page& entry = pageOf(page);
        uint64_t& word = entry.bits[granule / 64];
        const uint64_t bit = uint64_t{1} << (granule % 64);
        if (word & bit)
            return false;
        word |= bit;
        return true;
    }

    // The table keeps its size for the next unit, as units of one kind
    // follow each other.
    void clear()
    {
        if (count_ != 0)
            std::memset(static_cast<void*>(pages_.data()), 0, pages_.size() * sizeof pages_[0]);
        count_ = 0;
        last_ = nullptr;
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

    Page& pageOf(uintptr_t key)
    {
        if (last_ != nullptr && last_->key == key)
            return *last_;
        if (2 * (count_ + 1) > pages_.size())
            grow();
        last_ = &find(key);
        if (last_->key == 0) {
            last_->key = key;
            ++count_;
        }
        return *last_;
    }

    // The page's entry, or the free one where it goes.
    Page& find(uintptr_t key)
    {
        for (size_t i = home_.of(key);; i = (i + 1) & (pages_.size() - 1))
            if (pages_[i].key == key || pages_[i].key == 0)
                return pages_[i];
    }

    void grow()
    {
        std::vector<Page> old(pages_.empty() ? kFirstSize : 2 * pages_.size(), Page{});
        old.swap(pages_);
        home_.sizeTo(pages_.size());
        for (const Page& page : old)
            if (page.key != 0)
                find(page.key) = page;
    }

    std::vector<Page> pages_;
    size_t count_ = 0;
    FibonacciSlots home_;
    Page* last_ = nullptr;
};
