#include "hi/genericlist.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "objs/fatal.h"
#include "objs/op.h"

namespace {

constexpr int32_t MEMBERS_CAPACITY = 5;

OCL g_genericEntries = nullptr;

GenericListEntry* genericEntryAt(int32_t index)
{
    return reinterpret_cast<GenericListEntry*>(ocl_at(g_genericEntries, index));
}

int keyCompare(const LHGGI& a, const LHGGI& b)
{
    if (int c = std::strncmp(a.szOpsysId, b.szOpsysId, sizeof a.szOpsysId))
        return c;
    if (int c = std::strncmp(a.szName, b.szName, sizeof a.szName))
        return c;
    return std::strncmp(a.szEDTId, b.szEDTId, sizeof a.szEDTId);
}

} // namespace

void genericList_create(int32_t capacity)
{
    LOCALASSERT(g_genericEntries == nullptr);
    g_genericEntries = ocl_new(capacity);
}

bool genericList_exists()
{
    return g_genericEntries != nullptr;
}

int32_t genericList_size()
{
    return genericList_exists() ? ocl_size(g_genericEntries) : 0;
}

int32_t copyOneCacheElementToGenericList(void* record, void*, void*, void*)
{
    LOCALASSERT(record != nullptr && genericList_exists());
    const auto* ggi = static_cast<const LHGGI*>(record);
    for (int32_t i = 0, n = ocl_size(g_genericEntries); i < n; ++i)
        LOCALASSERT(keyCompare(genericEntryAt(i)->ggi, *ggi) != 0);
    auto* entry = static_cast<GenericListEntry*>(op_allocMem(sizeof(GenericListEntry)));
    std::memcpy(&entry->ggi, ggi, sizeof entry->ggi);
    entry->oclHDevOSs = ocl_new(MEMBERS_CAPACITY);
    g_genericEntries = ocl_add(g_genericEntries, reinterpret_cast<intptr_t>(entry));
    return 1;
}

void hiGenericGroups_release()
{
    if (g_genericEntries == nullptr)
        return;
    for (int32_t i = 0, n = ocl_size(g_genericEntries); i < n; ++i) {
        GenericListEntry* entry = genericEntryAt(i);
        ocl_del(entry->oclHDevOSs);
        op_freeMem(entry);
    }
    g_genericEntries = ocl_del(g_genericEntries);
}

void genericList_fillCache()
{
    for (int32_t i = 0, n = genericList_size(); i < n; ++i)
        lh_addLHGGI(&genericEntryAt(i)->ggi);
}

void genericList_buildFromCache()
{
    genericList_create(std::max(1, ll_countUsed(&lhGGICache)));
    lh_forAllCachedRecords(&lhGGICache, true, copyOneCacheElementToGenericList, nullptr, nullptr, nullptr);
    std::vector<GenericListEntry*> entries;
    for (int32_t i = 0, n = ocl_size(g_genericEntries); i < n; ++i)
        entries.push_back(genericEntryAt(i));
    std::sort(entries.begin(), entries.end(),
              [](const GenericListEntry* a, const GenericListEntry* b) { return keyCompare(a->ggi, b->ggi) < 0; });
    OCL sorted = ocl_new(std::max<int32_t>(1, static_cast<int32_t>(entries.size())));
    for (GenericListEntry* entry : entries)
        sorted = ocl_add(sorted, reinterpret_cast<intptr_t>(entry));
    ocl_del(g_genericEntries);
    g_genericEntries = sorted;
}

bool genericList_cacheHasDuplicates()
{
    std::vector<const LHGGI*> records;
    lh_forAllCachedRecords(
        &lhGGICache, true,
        [](void* record, void* list, void*, void*) {
            static_cast<std::vector<const LHGGI*>*>(list)->push_back(static_cast<const LHGGI*>(record));
            return 1;
        },
        &records, nullptr, nullptr);
    const auto less = [](const LHGGI* a, const LHGGI* b) { return keyCompare(*a, *b) < 0; };
    std::sort(records.begin(), records.end(), less);
    return std::adjacent_find(records.begin(), records.end(),
                              [](const LHGGI* a, const LHGGI* b) { return keyCompare(*a, *b) == 0; }) != records.end();
}
