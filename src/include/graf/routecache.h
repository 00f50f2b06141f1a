// The route searches of the connectivity marks by what each was asked for
// (an attachment, a managed CHPID and control unit, a CU-interface link),
// with the channel path it started from. A flat table: the entries in the
// order they were made and an index of open addressing over them, at most
// half full, of a short check word and the entry's place. On a large
// installation tens of thousands of searches are asked for once each after
// a model change: one index line is read for each and nothing is allocated
// for it beyond its routes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "di/route.h"
#include "objs/addresstable.h"

class RouteCache {
public:
    using Key = std::pair<const void*, const void*>;

    // The routes held for the key, or null.
    IRouteList* find(const Key& key) const;
    // Takes the routes of a key not held yet.
    IRouteList* add(const Key& key, std::unique_ptr<IRouteList> routes, const void* start);
    // Drops every search whose start the test names (it is given the start,
    // null for a search that may start anywhere).
    template <class Test> void dropIf(Test drops)
    {
        std::erase_if(entries_, [&](const Entry& entry) { return drops(entry.start); });
        index(slots_.size());
    }
    // Where the key's look-up starts, for a walk that will ask for it soon
    // (null while nothing is held).
    const void* homeOf(const Key& key) const;
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear();

private:
    struct Entry {
        Key key;
        const void* start;
        std::unique_ptr<IRouteList> routes;
    };
    // An entry's place plus one, 0 for a free slot.
    struct Slot {
        uint32_t check;
        uint32_t entry;
    };

    // The slot that holds the key, or the free slot where it belongs; mixed
    // is the key's word.
    size_t slotOf(const Key& key, uintptr_t mixed) const;
    // The index made afresh over the entries with that many slots (a power
    // of two, at least twice the entries).
    void index(size_t slots);

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    FibonacciSlots home_;
};
