#include "hi/genericlist.h"

#include <cstring>

#include "objs/fatal.h"
#include "objs/op.h"

namespace {

constexpr int32_t MEMBERS_CAPACITY = 5;

OCL g_genericEntries = nullptr;

GenericListEntry* genericEntryAt(int32_t index)
{
    return reinterpret_cast<GenericListEntry*>(ocl_at(g_genericEntries, index));
}

bool sameGeneric(const LHGGI& a, const LHGGI& b)
{
    return std::strncmp(a.szOpsysId, b.szOpsysId, sizeof a.szOpsysId) == 0 &&
           std::strncmp(a.szName, b.szName, sizeof a.szName) == 0 &&
           std::strncmp(a.szEDTId, b.szEDTId, sizeof a.szEDTId) == 0;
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
        LOCALASSERT(!sameGeneric(genericEntryAt(i)->ggi, *ggi));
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
