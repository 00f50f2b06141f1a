// The rows of one object list in display order, each with its object's
// primary sort key computed once per load or change of the primary field.
// The first sort after a load orders by every sort key of the filter
// context; later sorts order by the primary key and keep, among equal
// keys, the order the rows had before.
#pragma once

#include <cstddef>
#include <cstdint>

#include "main/filtercontext.h"
#include "objs/ocl.h"
#include "objs/spacebuf.h"

class ListCache {
public:
    struct Entry {
        const void* object;
        const char* textKey;
        float numericKey;
        int32_t previousPosition;

        const void* getObject() const { return object; }
        void setObject(const void* to) { object = to; }
    };

    ListCache();
    virtual ~ListCache();
    ListCache(const ListCache&) = delete;
    ListCache& operator=(const ListCache&) = delete;
    static void* operator new(size_t size);
    static void operator delete(void* block);

    // The objects in the collection's order (none: no rows); not sorted.
    void load(OCL objects);
    // With objects, all of them; without, every object of the context's
    // type, or only those its query matches while the filter is in use.
    // Then sorted by the context's keys.
    void loadFiltered(const FilterContext& context, OCL objects);
    void sortBy(const FilterContext& context);

    int32_t getCount() const { return ocl_size(entries_); }
    Entry* getEntry(int32_t position) const;
    const void* getObject(int32_t position) const { return getEntry(position)->getObject(); }
    bool isSortedOnce() const { return sortedOnce_; }

protected:
    // Memory for an entry of the given size (a subclass's larger entry),
    // aligned for it; freed with the whole store.
    void* allocEntry(size_t size);
    void freeEntry(Entry*) {}
    // A new last entry of `size` bytes whose Entry part stands for the
    // object; the rest is the subclass's to fill.
    Entry* appendEntry(const void* object, size_t size = sizeof(Entry));
    // A subclass's entry made in allocEntry's memory, its previous position
    // the load order.
    void appendEntry(Entry* entry);
    // Each object that load and loadFiltered list; a subclass whose entries
    // are larger makes its own.
    virtual void appendLoaded(const void* object) { appendEntry(object); }
    // After load dropped every entry, and after each sort moved them.
    virtual void entriesDropped() {}
    virtual void entriesMoved() {}

private:
    class Order;
    void computeKeys(int32_t field, const RecordField* key);
    // Secondary keys of the context, then the previous position.
    static int32_t compareSecondary(const Entry* a, const Entry* b, const FilterContext* context);

    OCL entries_ = nullptr;
    spacebuf* entryStore_ = nullptr;
    spacebuf* keyStore_ = nullptr;
    int32_t cachedField_ = -1;
    bool numericKeys_ = false;
    bool sortedOnce_ = false;
};
