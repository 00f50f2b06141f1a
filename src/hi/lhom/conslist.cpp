#include "hi/conslist.h"

#include <cstring>

#include "hi/hifind.h"
#include "hi/hobj.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

constexpr int32_t ELIGIBLE_CAPACITY = 15;
constexpr int32_t CONSOLES_CAPACITY = 5;

struct ConsList {
    OCL entries = nullptr;
    int32_t position = 0;
};

ConsList& consList()
{
    static ConsList l;
    return l;
}

ConsListEntry* consEntryAt(int32_t index)
{
    return reinterpret_cast<ConsListEntry*>(ocl_at(consList().entries, index));
}

ConsListEntry* consEntryOf(const tagHOPSYS* opsys)
{
    for (int32_t i = 0, n = ocl_size(consList().entries); i < n; ++i) {
        if (consEntryAt(i)->lpHOpsys == opsys)
            return consEntryAt(i);
    }
    return nullptr;
}

} // namespace

int32_t consList_createFromCache(const ConsListCacheRecord* records, int32_t count)
{
    ConsList& l = consList();
    LOCALASSERT(getConfigIsProd());
    LOCALASSERT(l.entries == nullptr && l.position == 0);
    LOCALASSERT(count == 0 || records != nullptr);
    OCL configurations = ocl_new(10);
    HObj_allSet(TYPE_HOPSYS, &configurations);
    l.entries = ocl_new(ocl_size(configurations));
    for (int32_t i = 0, n = ocl_size(configurations); i < n; ++i) {
        auto* entry = static_cast<ConsListEntry*>(op_allocMem(sizeof(ConsListEntry)));
        entry->lpHOpsys = reinterpret_cast<tagHOPSYS*>(ocl_at(configurations, i));
        entry->oclEligible = ocl_new(ELIGIBLE_CAPACITY);
        entry->oclConsoles = ocl_new(CONSOLES_CAPACITY);
        l.entries = ocl_add(l.entries, reinterpret_cast<intptr_t>(entry));
    }
    ocl_del(configurations);
    int32_t placed = 0;
    for (int32_t k = 0; k < count; ++k) {
        const ConsListCacheRecord& record = records[k];
        // The id comes from the file: bounded by its field.
        char id[sizeof record.szOpsysId + 1] = {};
        std::memcpy(id, record.szOpsysId, strnlen(record.szOpsysId, sizeof record.szOpsysId));
        ConsListEntry* entry = consEntryOf(hiHOpsys_find(id));
        if (entry == nullptr)
            continue;
        OCL& target = record.lSelector != 0 ? entry->oclEligible : entry->oclConsoles;
        target = ocl_add(target, static_cast<intptr_t>(static_cast<uint32_t>(record.ulDevId)));
        ++placed;
    }
    return placed;
}

const ConsListEntry* consList_next()
{
    ConsList& l = consList();
    if (l.entries == nullptr || l.position >= ocl_size(l.entries))
        return nullptr;
    return consEntryAt(l.position++);
}

void consList_resetCurrentPosition()
{
    consList().position = 0;
}

bool consList_exists()
{
    return consList().entries != nullptr;
}

void* consList_release()
{
    ConsList& l = consList();
    if (l.entries != nullptr) {
        for (int32_t i = 0, n = ocl_size(l.entries); i < n; ++i) {
            ConsListEntry* entry = consEntryAt(i);
            ocl_del(entry->oclEligible);
            ocl_del(entry->oclConsoles);
            op_freeMem(entry);
        }
        l.entries = ocl_del(l.entries);
    }
    l.position = 0;
    return nullptr;
}
