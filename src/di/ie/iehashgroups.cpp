/*
 * Entries are grouped by table id and key, with entries of the same key chained through sameKey in
 * the order they were added. A slot table maps a hash to a row in groups_. In front of it, find
 * tries the group last found for the table and the one after it, then a small cache of recent
 * rows, then a bit filter that can rule a key out. Those shortcuts are checked or only rule keys
 * out, so the slot table decides the rest. Rows are never erased or moved within groups_, so row
 * numbers stay valid as it grows.
 */
#include "iehashgroups.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "objs/fatal.h"

namespace {

constexpr size_t IEHASHGROUPS_FIRST_SIZE = 1024;

bool ieHashGroupsSameKey(const ieHashEntry* entry, int32_t tableId, std::string_view key)
{
    return entry->tableId == tableId && static_cast<size_t>(entry->length) == key.size() &&
           std::memcmp(entry->key(), key.data(), key.size()) == 0;
}

} // namespace

// The multiplier is odd, so the same key under two different table ids never gets the same hash.
uint64_t ieHashGroups::hashOf(int32_t tableId, std::string_view key)
{
    return std::hash<std::string_view>{}(key) ^ (static_cast<uint64_t>(tableId) * 0x9E3779B97F4A7C15ULL);
}

// Gives the slot of the matching group or, for a new key, the slot where add files it.
size_t ieHashGroups::slotOf(uint64_t hash, int32_t tableId, std::string_view key) const
{
    return slots_.slotOf(hash, [&](size_t group) { return ieHashGroupsSameKey(groups_[group].keyed, tableId, key); });
}

std::pair<size_t, uint64_t> ieHashGroups::filterBits(uint64_t hash, size_t words)
{
    // Mixed again, so that the bits do not follow the slot the hash picks.
    const uint64_t mixed = hash * 0xD6E8FEB86659FD93ULL;
    // The mask needs a power of two, which holds because sizes start at 1024 and only double. The
    // two bits may coincide, leaving one set.
    const auto word = static_cast<size_t>(mixed >> 32) & (words - 1);
    return {word, (uint64_t{1} << (mixed & 63)) | (uint64_t{1} << ((mixed >> 6) & 63))};
}

void ieHashGroups::noteInFilter(uint64_t hash)
{
    const auto [word, bits] = filterBits(hash, filter_.size());
    filter_[word] |= bits;
}

// False means the key was never filed; true may come from other keys' bits, so the slots must
// still be searched.
bool ieHashGroups::mayHold(uint64_t hash) const
{
    const auto [word, bits] = filterBits(hash, filter_.size());
    return (filter_[word] & bits) == bits;
}

bool ieHashGroups::holds(size_t group, uint64_t hash, int32_t tableId, std::string_view key) const
{
    return group < groups_.size() && groups_[group].hash == hash &&
           ieHashGroupsSameKey(groups_[group].keyed, tableId, key);
}

// A key whose entries were all removed still yields its group, with a count of 0. The pointer
// lasts only until add or reserve reallocates groups_.
const ieHashGroups::Group* ieHashGroups::find(int32_t tableId, std::string_view key) const
{
    if (slots_.size() == 0)
        return nullptr;
    const uint64_t hash = hashOf(tableId, key);
    const bool hinted = tableId >= 0 && tableId < IETABLE_COUNT;
    if (hinted) {
        // Stored as row + 1, with 0 for none: a value of 5 tries row 4 again, then row 5, which
        // suits lookups in filing order. A stale value fails holds, so relaxed ordering is enough.
        const size_t last = lastFound_[static_cast<size_t>(tableId)].group.load(std::memory_order_relaxed);
        // Each key has one group, so a group holding the key is the one.
        for (size_t group : {last - 1, last})
            if (last != 0 && holds(group, hash, tableId, key)) {
                lastFound_[static_cast<size_t>(tableId)].group.store(group + 1, std::memory_order_relaxed);
                return &groups_[group].group;
            }
    }
    std::atomic<uint32_t>& recent = recent_[recentOf(hash)];
    size_t group = recent.load(std::memory_order_relaxed);
    if (group == 0 || !holds(group - 1, hash, tableId, key)) {
        if (!mayHold(hash))
            return nullptr;
        const size_t row = slots_.rowAt(slotOf(hash, tableId, key));
        if (row == slots_.NONE)
            return nullptr;
        group = row + 1;
        recent.store(static_cast<uint32_t>(group), std::memory_order_relaxed);
    }
    --group;
    if (hinted)
        lastFound_[static_cast<size_t>(tableId)].group.store(group + 1, std::memory_order_relaxed);
    return &groups_[group].group;
}

size_t ieHashGroups::recentOf(uint64_t hash) const
{
    // Mixed again, apart from the bits that pick the slot and the filter's word.
    return static_cast<size_t>((hash * 0xC2B2AE3D27D4EB4FULL) >> 40) & (recent_.size() - 1);
}

void ieHashGroups::growTo(size_t size)
{
    slots_.growTo(size, groups_.size(), [this](size_t group) { return groups_[group].hash; });
    // Filter words depend on the filter's size, so the bits are set anew from the stored hashes. A
    // size of 1024 gives 64 words and 32 recent cells.
    filter_.assign(size / 16, 0);
    recent_ = std::vector<std::atomic<uint32_t>>(size / 32);
    for (const Held& held : groups_)
        noteInFilter(held.hash);
}

void ieHashGroups::reserve(size_t keys)
{
    // Keeps the slots at most half full: 512 keys fit in 1024, while 600 need 2048.
    size_t size = std::max(slots_.size(), IEHASHGROUPS_FIRST_SIZE);
    while ((groups_.size() + keys) * 2 > size)
        size *= 2;
    if (size != slots_.size())
        growTo(size);
    // Grown by doubling: each table's populate reserves for its own keys,
    // and a reserve of exactly that many copied every group filed before.
    if (groups_.size() + keys > groups_.capacity())
        groups_.reserve(std::max(groups_.size() + keys, groups_.capacity() * 2));
}

// The returned hash can be handed to add, sparing a second hashing of the key.
uint64_t ieHashGroups::prefetch(int32_t tableId, std::string_view key) const
{
    const uint64_t hash = hashOf(tableId, key);
    if (slots_.size() != 0) {
        slots_.prefetch(hash);
        __builtin_prefetch(&filter_[filterBits(hash, filter_.size()).first], 1);
    }
    return hash;
}

void ieHashGroups::add(ieHashEntry* entry)
{
    add(entry, hashOf(entry->tableId, std::string_view(entry->key(), static_cast<size_t>(entry->length))));
}

// The hash must be the one hashOf gives for this entry, or find will miss it.
void ieHashGroups::add(ieHashEntry* entry, uint64_t hash)
{
    // Growing must come before slotOf, since it changes where slots lie.
    if (!slots_.roomForOneMore(groups_.size()))
        growTo(slots_.size() == 0 ? IEHASHGROUPS_FIRST_SIZE : slots_.size() * 2);
    const std::string_view key(entry->key(), static_cast<size_t>(entry->length));
    const size_t slot = slotOf(hash, entry->tableId, key);
    size_t row = slots_.rowAt(slot);
    if (row == slots_.NONE) {
        // The groups lie in the order their keys came: a table filed in pool
        // order and read in about that order finds its groups side by side.
        row = groups_.size();
        slots_.file(slot, hash, row);
        // The group compares keys through this first entry from now on, so its key must stay
        // readable even after the entry is removed.
        groups_.push_back({hash, entry, {}});
        noteInFilter(hash);
    }
    // Taken only after push_back, which may move the groups.
    Group& group = groups_[row].group;
    entry->sameKey = nullptr;
    (group.last != nullptr ? group.last->sameKey : group.first) = entry;
    group.last = entry;
    if (++group.count == 2)
        ++shared_[static_cast<size_t>(entry->tableId)];
}

// The entry must be in its group. The emptied group, its slot and its filter bits stay, and a
// later add of the key reuses them.
void ieHashGroups::remove(ieHashEntry* entry)
{
    const std::string_view key(entry->key(), static_cast<size_t>(entry->length));
    LOCALASSERT(slots_.size() != 0);
    const size_t row = slots_.rowAt(slotOf(hashOf(entry->tableId, key), entry->tableId, key));
    LOCALASSERT(row != slots_.NONE);
    Group& group = groups_[row].group;
    ieHashEntry* before = nullptr;
    ieHashEntry** link = &group.first;
    for (; *link != entry; link = &(*link)->sameKey) {
        LOCALASSERT(*link != nullptr);
        before = *link;
    }
    *link = entry->sameKey;
    // With A, B, C chained, removing C makes B the last; removing a sole entry leaves first and
    // last null.
    if (group.last == entry)
        group.last = before;
    if (group.count-- == 2)
        --shared_[static_cast<size_t>(entry->tableId)];
}

// Counts keys with at least two entries, so three entries on one key count once.
size_t ieHashGroups::sharedKeys(int32_t tableId) const
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT);
    return shared_[static_cast<size_t>(tableId)];
}
