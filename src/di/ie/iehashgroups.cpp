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

// A slot holds the upper half of the key's hash and its group's number
// plus 1; 0 is a free slot.
uint64_t ieHashGroupsSlot(uint64_t hash, size_t group)
{
    return (hash & 0xFFFFFFFF00000000ULL) | static_cast<uint64_t>(group + 1);
}

} // namespace

uint64_t ieHashGroups::hashOf(int32_t tableId, std::string_view key)
{
    return std::hash<std::string_view>{}(key) ^ (static_cast<uint64_t>(tableId) * 0x9E3779B97F4A7C15ULL);
}

// Linear probing over a power-of-two table: the key's slot, or the free one
// where it would go.
size_t ieHashGroups::slotOf(uint64_t hash, int32_t tableId, std::string_view key) const
{
    const size_t mask = slots_.size() - 1;
    const uint64_t tag = hash & 0xFFFFFFFF00000000ULL;
    for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
        const uint64_t slot = slots_[at];
        if (slot == 0)
            return at;
        if ((slot & 0xFFFFFFFF00000000ULL) == tag &&
            ieHashGroupsSameKey(groups_[(slot & 0xFFFFFFFFULL) - 1].keyed, tableId, key))
            return at;
    }
}

std::pair<size_t, uint64_t> ieHashGroups::filterBits(uint64_t hash, size_t words)
{
    // Mixed again, so that the bits do not follow the slot the hash picks.
    const uint64_t mixed = hash * 0xD6E8FEB86659FD93ULL;
    const auto word = static_cast<size_t>(mixed >> 32) & (words - 1);
    return {word, (uint64_t{1} << (mixed & 63)) | (uint64_t{1} << ((mixed >> 6) & 63))};
}

void ieHashGroups::noteInFilter(uint64_t hash)
{
    const auto [word, bits] = filterBits(hash, filter_.size());
    filter_[word] |= bits;
}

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

const ieHashGroups::Group* ieHashGroups::find(int32_t tableId, std::string_view key) const
{
    if (slots_.empty())
        return nullptr;
    const uint64_t hash = hashOf(tableId, key);
    const bool hinted = tableId >= 0 && tableId < IETABLE_COUNT;
    if (hinted) {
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
        const uint64_t slot = slots_[slotOf(hash, tableId, key)];
        if (slot == 0)
            return nullptr;
        group = slot & 0xFFFFFFFFULL;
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
    slots_.assign(size, 0);
    filter_.assign(size / 16, 0);
    recent_ = std::vector<std::atomic<uint32_t>>(size / 32);
    const size_t mask = slots_.size() - 1;
    for (size_t g = 0; g < groups_.size(); ++g) {
        size_t at = static_cast<size_t>(groups_[g].hash) & mask;
        while (slots_[at] != 0)
            at = (at + 1) & mask;
        slots_[at] = ieHashGroupsSlot(groups_[g].hash, g);
        noteInFilter(groups_[g].hash);
    }
}

void ieHashGroups::reserve(size_t keys)
{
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

void ieHashGroups::add(ieHashEntry* entry)
{
    // At most half full, so that a probe ends soon.
    if ((groups_.size() + 1) * 2 > slots_.size())
        growTo(slots_.empty() ? IEHASHGROUPS_FIRST_SIZE : slots_.size() * 2);
    const std::string_view key(entry->key(), static_cast<size_t>(entry->length));
    const uint64_t hash = hashOf(entry->tableId, key);
    uint64_t& slot = slots_[slotOf(hash, entry->tableId, key)];
    if (slot == 0) {
        // The groups lie in the order their keys came: a table filed in pool
        // order and read in about that order finds its groups side by side.
        slot = ieHashGroupsSlot(hash, groups_.size());
        groups_.push_back({hash, entry, {}});
        noteInFilter(hash);
    }
    Group& group = groups_[(slot & 0xFFFFFFFFULL) - 1].group;
    entry->sameKey = nullptr;
    (group.last != nullptr ? group.last->sameKey : group.first) = entry;
    group.last = entry;
    if (++group.count == 2)
        ++shared_[static_cast<size_t>(entry->tableId)];
}

void ieHashGroups::remove(ieHashEntry* entry)
{
    const std::string_view key(entry->key(), static_cast<size_t>(entry->length));
    LOCALASSERT(!slots_.empty());
    const uint64_t slot = slots_[slotOf(hashOf(entry->tableId, key), entry->tableId, key)];
    LOCALASSERT(slot != 0);
    Group& group = groups_[(slot & 0xFFFFFFFFULL) - 1].group;
    ieHashEntry* before = nullptr;
    ieHashEntry** link = &group.first;
    for (; *link != entry; link = &(*link)->sameKey) {
        LOCALASSERT(*link != nullptr);
        before = *link;
    }
    *link = entry->sameKey;
    if (group.last == entry)
        group.last = before;
    if (group.count-- == 2)
        --shared_[static_cast<size_t>(entry->tableId)];
}

size_t ieHashGroups::sharedKeys(int32_t tableId) const
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT);
    return shared_[static_cast<size_t>(tableId)];
}
