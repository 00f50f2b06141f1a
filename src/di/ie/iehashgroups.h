// The key index's entries grouped by table id and key: each group links its
// entries in the order they were filed, which is their order in the bucket
// chain, so that counting the objects of a key and finding its n-th look at
// that key's entries alone. The 20000 bucket chains stay for the statistics
// file; their XOR hash puts keys that differ in bytes four apart on one
// chain, and at a few hundred thousand keys the chains grow long.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "di/iehash.h"
#include "di/ietableid.h"

#include "iehashslots.h"

class ieHashGroups {
public:
    struct Group {
        ieHashEntry* first = nullptr;
        ieHashEntry* last = nullptr;
        int32_t count = 0;
    };

    // The key's group; null when no entry was ever filed under it.
    const Group* find(int32_t tableId, std::string_view key) const;
    // The entry, filled with its table id and key, joins the end of its group.
    void add(ieHashEntry* entry);
    // The same with the hash prefetch gave for the entry's key.
    void add(ieHashEntry* entry, uint64_t hash);
    // The entry, which must be in its group, leaves it.
    void remove(ieHashEntry* entry);
    // Room for this many more keys without growing on the way.
    void reserve(size_t keys);
    // The key's hash, with what filing it looks at first fetched ahead: its
    // slot and its filter word, which past the cache's size are two misses
    // a key.
    uint64_t prefetch(int32_t tableId, std::string_view key) const;
    // How many keys of the table more than one entry is filed under.
    size_t sharedKeys(int32_t tableId) const;

private:
    struct Held {
        uint64_t hash = 0;
        // An entry once filed under the key: its text stays in the index's
        // store, so a group emptied by removals keeps its key.
        const ieHashEntry* keyed = nullptr;
        Group group;
    };
    static uint64_t hashOf(int32_t tableId, std::string_view key);
    // The filter's word of the hash and the word's two bits of it.
    static std::pair<size_t, uint64_t> filterBits(uint64_t hash, size_t words);
    void noteInFilter(uint64_t hash);
    bool mayHold(uint64_t hash) const;
    // The slot of the key's group, or the free one where it would go.
    size_t slotOf(uint64_t hash, int32_t tableId, std::string_view key) const;
    bool holds(size_t group, uint64_t hash, int32_t tableId, std::string_view key) const;
    void growTo(size_t size);

    // The probed table is small, 8 bytes a slot, so that more of it stays
    // in the cache; the groups it numbers lie apart.
    ieHashSlots<> slots_;
    std::vector<Held> groups_;
    // Two bits of one word per key ever filed, a sixteenth of the probed
    // table's size: a key the index never held (a connection side tried
    // under each table it might name, a parent that is not there) is mostly
    // answered here, where its probe was a miss past the cache's size.
    std::vector<uint64_t> filter_;
    // Per table id the group found last plus 1 (0: none yet). A table's
    // records mostly come in the order its objects were filed, so the key
    // asked next is mostly that group's or the one after it, which lie
    // beside it; the probed table is the one random access of a lookup,
    // and past the cache's size a miss. Threads may ask at once (the export
    // makes tables on several): a hint is only a hint, each table's on a
    // line of its own.
    struct alignas(64) Hint {
        std::atomic<size_t> group{0};
    };
    mutable std::array<Hint, IETABLE_COUNT> lastFound_{};
    // Per hash the group a probe of the slots found last plus 1 (0: none),
    // direct-mapped, a thirty-second of the slots' size: keys asked again
    // and again out of their filing order (a string by its first device,
    // from the records of five tables; the controller above an interface
    // that a connection names) find their group here, in a table that stays
    // in the cache, where each probe of the slots was a miss. Checked as the
    // hint is, and a hint as well to threads that ask at once.
    size_t recentOf(uint64_t hash) const;
    mutable std::vector<std::atomic<uint32_t>> recent_;
    std::array<size_t, IETABLE_COUNT> shared_{};
};
