/*
 * Caches route lists under a pair of addresses, in an open-addressed hash table. The entries sit
 * in insertion order in entries_, while slots_ holds a check word and the entry's index plus one,
 * 0 marking a free slot. Lookup and insertion share slotOf, and index rebuilds the slots when they
 * grow.
 */
#include "graf/routecache.h"

#include "objs/fatal.h"

namespace {

constexpr size_t FIRST_SLOTS = 1024;

// One word of the two addresses: the home slot is its top bits by the
// Fibonacci multiply, the check word its low bits above the records'
// alignment.
uintptr_t mixOf(const RouteCache::Key& key)
{
    return reinterpret_cast<uintptr_t>(key.first) * 31 + reinterpret_cast<uintptr_t>(key.second);
}

uint32_t checkOf(uintptr_t mixed)
{
    return static_cast<uint32_t>(mixed >> 3);
}

} // namespace

IRouteList* RouteCache::find(const Key& key) const
{
    // Before the first add there are no slots, and slotOf needs at least one.
    if (entries_.empty())
        return nullptr;
    const Slot& slot = slots_[slotOf(key, mixOf(key))];
    return slot.entry != 0 ? entries_[slot.entry - 1].routes.get() : nullptr;
}

IRouteList* RouteCache::add(const Key& key, std::unique_ptr<IRouteList> routes, const void* start)
{
    // Keeps the slots at most half full, so probing always meets a free one. With 1024 slots the
    // 513th entry doubles them to 2048. Growing comes before the slot is looked up, since index
    // replaces the slot array.
    if (2 * (entries_.size() + 1) > slots_.size())
        index(std::max(FIRST_SLOTS, 2 * slots_.size()));
    const uintptr_t mixed = mixOf(key);
    Slot& slot = slots_[slotOf(key, mixed)];
    LOCALASSERT(slot.entry == 0);
    entries_.push_back(Entry{key, start, std::move(routes)});
    slot = Slot{checkOf(mixed), static_cast<uint32_t>(entries_.size())};
    return entries_.back().routes.get();
}

const void* RouteCache::homeOf(const Key& key) const
{
    return slots_.empty() ? nullptr : &slots_[home_.of(mixOf(key))];
}

void RouteCache::clear()
{
    if (entries_.empty())
        return;
    entries_.clear();
    // The slot array keeps its size, so refilling the cache need not grow it again.
    std::fill(slots_.begin(), slots_.end(), Slot{0, 0});
}

size_t RouteCache::slotOf(const Key& key, uintptr_t mixed) const
{
    const uint32_t check = checkOf(mixed);
    // The mask wraps the probe only for powers of two, which starting at 1024 and doubling
    // preserves.
    const size_t mask = slots_.size() - 1;
    size_t at = home_.of(mixed);
    for (;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.entry == 0 || (slot.check == check && entries_[slot.entry - 1].key == key))
            return at;
    }
}

void RouteCache::index(size_t slots)
{
    slots_.assign(slots, Slot{0, 0});
    home_.sizeTo(slots);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const uintptr_t mixed = mixOf(entries_[i].key);
        slots_[slotOf(entries_[i].key, mixed)] = Slot{checkOf(mixed), static_cast<uint32_t>(i + 1)};
    }
}
