#include "main/listcache.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include <plat/text.h>

#include "objs/fatal.h"
#include "objs/op.h"

namespace {

constexpr int32_t kListCacheRoom = 1024;

int32_t cacheCompareNumbers(float a, float b)
{
    return a > b ? 1 : a < b ? -1 : 0;
}

// Two objects by one field: numbers as single-precision reals, texts by the
// platform's collation with regard to case.
int32_t cacheCompareByField(const RecordField* field, const void* a, const void* b)
{
    if (field->isNumeric())
        return cacheCompareNumbers(static_cast<float>(field->getNumericValue(a)),
                                   static_cast<float>(field->getNumericValue(b)));
    // The value is a scratch string or a borrowed text: copy the first
    // before the second is asked for.
    const std::string first = field->getTextValue(a);
    return lstrcmpA(first.c_str(), field->getTextValue(b));
}

// A text key in the store, cut to what one of its blocks holds.
const char* cacheKeyCopy(spacebuf** store, const char* text)
{
    const size_t length = strnlen(text, SPACEBUF_DATA - 1);
    auto* copy = static_cast<char*>(spacebuf_allocBytes(store, static_cast<int32_t>(length + 1)));
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

} // namespace

// The order of one sort: the primary key by its direction, then the tie-break.
class ListCache::Order : public OclComparator {
public:
    Order(bool numeric, bool ascending, const FilterContext* tieBreak)
        : numeric_(numeric), ascending_(ascending), tieBreak_(tieBreak)
    {
    }
    int32_t compare(intptr_t a, intptr_t b) const override
    {
        const auto* first = reinterpret_cast<const Entry*>(a);
        const auto* second = reinterpret_cast<const Entry*>(b);
        int32_t order = numeric_ ? cacheCompareNumbers(first->numericKey, second->numericKey)
                                 : lstrcmpA(first->textKey, second->textKey);
        if (!ascending_)
            order = -order;
        return order != 0 ? order : compareSecondary(first, second, tieBreak_);
    }

private:
    bool numeric_;
    bool ascending_;
    const FilterContext* tieBreak_;
};

ListCache::ListCache()
{
    entries_ = ocl_new(kListCacheRoom);
    spacebuf_new(&entryStore_);
    spacebuf_new(&keyStore_);
}

ListCache::~ListCache()
{
    entries_ = ocl_del(entries_);
    spacebuf_delete(&entryStore_);
    spacebuf_delete(&keyStore_);
}

void* ListCache::operator new(size_t size)
{
    void* block = op_allocMem(static_cast<uint32_t>(size));
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void ListCache::operator delete(void* block)
{
    op_freeMem(block);
}

void* ListCache::allocEntry(size_t size)
{
    // The store hands out unaligned bytes.
    size_t room = size + alignof(Entry) - 1;
    LOCALASSERT(room <= SPACEBUF_DATA);
    void* block = spacebuf_allocBytes(&entryStore_, static_cast<int32_t>(room));
    void* aligned = std::align(alignof(Entry), size, block, room);
    LOCALASSERT(aligned != nullptr);
    return aligned;
}

ListCache::Entry* ListCache::appendEntry(const void* object, size_t size)
{
    LOCALASSERT(size >= sizeof(Entry));
    Entry* entry = new (allocEntry(size)) Entry{object, nullptr, 0, 0};
    appendEntry(entry);
    return entry;
}

void ListCache::appendEntry(Entry* entry)
{
    // The previous position is the load order, the last tie-break of the
    // first sort: the sort itself is not stable.
    entry->previousPosition = getCount();
    entries_ = ocl_add(entries_, reinterpret_cast<intptr_t>(entry));
}

ListCache::Entry* ListCache::getEntry(int32_t position) const
{
    LOCALASSERT(position >= 0 && position < getCount());
    return reinterpret_cast<Entry*>(ocl_at(entries_, position));
}

void ListCache::load(OCL objects)
{
    ocl_del(entries_);
    entries_ = ocl_new(kListCacheRoom);
    spacebuf_delete(&entryStore_);
    spacebuf_new(&entryStore_);
    entriesDropped();
    const int32_t count = objects != nullptr ? ocl_size(objects) : 0;
    for (int32_t i = 0; i < count; ++i)
        appendLoaded(reinterpret_cast<const void*>(ocl_at(objects, i)));
    sortedOnce_ = false;
}

void ListCache::loadFiltered(const FilterContext& context, OCL objects)
{
    load(objects);
    if (objects == nullptr) {
        const RecordType* type = context.getRecordType();
        LOCALASSERT(type != nullptr);
        OCL collected = ocl_new(kListCacheRoom);
        type->collectObjects(&collected);
        const bool filtered = context.getUseFilter();
        for (int32_t i = 0; i < ocl_size(collected); ++i) {
            const auto* object = reinterpret_cast<const void*>(ocl_at(collected, i));
            if (!filtered || context.getQuery().matches(object))
                appendLoaded(object);
        }
        ocl_del(collected);
    }
    cachedField_ = -1;
    sortBy(context);
}

void ListCache::computeKeys(int32_t field, const RecordField* key)
{
    cachedField_ = field;
    numericKeys_ = key->isNumeric();
    spacebuf_delete(&keyStore_);
    spacebuf_new(&keyStore_);
    for (int32_t i = 0; i < getCount(); ++i) {
        Entry* entry = getEntry(i);
        if (numericKeys_)
            entry->numericKey = static_cast<float>(key->getNumericValue(entry->object));
        else
            entry->textKey = cacheKeyCopy(&keyStore_, key->getTextValue(entry->object));
    }
}

void ListCache::sortBy(const FilterContext& context)
{
    const int32_t primary = context.getSortField(0);
    if (!sortedOnce_ || primary != cachedField_)
        computeKeys(primary, context.getRecordType()->getField(primary));
    const FilterContext* tieBreak = &context;
    if (sortedOnce_) {
        for (int32_t i = 0; i < getCount(); ++i)
            getEntry(i)->previousPosition = i;
        tieBreak = nullptr;
    }
    ocl_sort(entries_, Order(numericKeys_, context.isSortAscending(0), tieBreak));
    sortedOnce_ = true;
    entriesMoved();
}

int32_t ListCache::compareSecondary(const Entry* a, const Entry* b, const FilterContext* context)
{
    if (context != nullptr) {
        const RecordType* type = context->getRecordType();
        for (int32_t i = 1; i < context->getColumnCount(); ++i) {
            int32_t order = cacheCompareByField(type->getField(context->getSortField(i)), a->object, b->object);
            if (order != 0)
                return context->isSortAscending(i) ? order : -order;
        }
    }
    return a->previousPosition - b->previousPosition;
}
