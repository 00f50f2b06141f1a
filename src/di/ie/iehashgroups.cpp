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

uint64_t ieHashGroups::hashOf(int32_t tableId, std::string_view key)
{
    // Never 0, which marks a free slot.
    const uint64_t h = std::hash<std::string_view>{}(key) ^ (static_cast<uint64_t>(tableId) * 0x9E3779B97F4A7C15ULL);
    return h != 0 ? h : 1;
}

// Linear probing over a power-of-two table: the key's slot, or the free one
// where it would go.
size_t ieHashGroups::slotOf(uint64_t hash, int32_t tableId, std::string_view key) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.hash == 0 || (slot.hash == hash && ieHashGroupsSameKey(slot.keyed, tableId, key)))
            return at;
    }
}

const ieHashGroups::Group* ieHashGroups::find(int32_t tableId, std::string_view key) const
{
    if (slots_.empty())
        return nullptr;
    const Slot& slot = slots_[slotOf(hashOf(tableId, key), tableId, key)];
    return slot.hash != 0 ? &slot.group : nullptr;
}

void ieHashGroups::growTo(size_t size)
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.hash == 0)
            continue;
        size_t at = static_cast<size_t>(slot.hash) & mask;
        while (slots_[at].hash != 0)
            at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

void ieHashGroups::reserve(size_t keys)
{
    size_t size = std::max(slots_.size(), IEHASHGROUPS_FIRST_SIZE);
    while ((used_ + keys) * 2 > size)
        size *= 2;
    if (size != slots_.size())
        growTo(size);
}

void ieHashGroups::add(ieHashEntry* entry)
{
    // At most half full, so that a probe ends soon.
    if ((used_ + 1) * 2 > slots_.size())
        growTo(slots_.empty() ? IEHASHGROUPS_FIRST_SIZE : slots_.size() * 2);
    const std::string_view key(entry->key(), static_cast<size_t>(entry->length));
    const uint64_t hash = hashOf(entry->tableId, key);
    Slot& slot = slots_[slotOf(hash, entry->tableId, key)];
    if (slot.hash == 0) {
        slot.hash = hash;
        slot.keyed = entry;
        ++used_;
    }
    entry->sameKey = nullptr;
    (slot.group.last != nullptr ? slot.group.last->sameKey : slot.group.first) = entry;
    slot.group.last = entry;
    ++slot.group.count;
}

void ieHashGroups::remove(ieHashEntry* entry)
{
    const std::string_view key(entry->key(), static_cast<size_t>(entry->length));
    LOCALASSERT(!slots_.empty());
    Slot& slot = slots_[slotOf(hashOf(entry->tableId, key), entry->tableId, key)];
    LOCALASSERT(slot.hash != 0);
    ieHashEntry* before = nullptr;
    ieHashEntry** link = &slot.group.first;
    for (; *link != entry; link = &(*link)->sameKey) {
        LOCALASSERT(*link != nullptr);
        before = *link;
    }
    *link = entry->sameKey;
    if (slot.group.last == entry)
        slot.group.last = before;
    --slot.group.count;
}
