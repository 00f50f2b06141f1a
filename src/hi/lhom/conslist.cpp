#include "hi/conslist.h"

#include <cstring>

#include "hi/hifind.h"
#include "hi/hobj.h"
#include "hi/hopsys.h"
#include "hi/rhcalls.h"
#include "hi/rhdvi.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

constexpr int32_t ELIGIBLE_CAPACITY = 15;
constexpr int32_t CONSOLES_CAPACITY = 5;
constexpr int32_t BUILT_CAPACITY = 15;
constexpr int32_t ENTRIES_CAPACITY = 10;
constexpr uint32_t KIND_CONSOLES = 1;
constexpr uint32_t KIND_ELIGIBLE = 2;

struct ConsList {
    OCL entries = nullptr;
    int32_t position = 0;
    const tagHOPSYS* asked = nullptr; // the configuration last asked for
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

ConsListEntry* newEntry(tagHOPSYS* opsys)
{
    auto* entry = static_cast<ConsListEntry*>(op_allocMem(sizeof(ConsListEntry)));
    entry->lpHOpsys = opsys;
    entry->oclEligible = nullptr;
    entry->oclConsoles = nullptr;
    consList().entries = ocl_add(consList().entries, reinterpret_cast<intptr_t>(entry));
    return entry;
}

// The devices of one kind from the host into the entry's list of that
// kind; the reply is released on every path.
int32_t fillFromHost(const tagHOPSYS* opsys, uint32_t kind, OCL* target)
{
    LOCALASSERT(*target == nullptr);
    *target = ocl_new(BUILT_CAPACITY);
    uint32_t count = 0;
    auto rc = static_cast<int32_t>(rhDVI_allOS(opsys->szId, kind, &count));
    for (uint32_t i = 0; rc == 0 && i < count; ++i) {
        LHDVI device{};
        // A reply that runs short is the host's fault, not ours: the list
        // goes and the code is returned.
        rc = rhDVI_next(&device);
        if (rc == 0)
            *target = ocl_add(*target, static_cast<intptr_t>(static_cast<uint32_t>(device.ulDevId)));
    }
    rhDVI_release();
    return rc;
}

int32_t fillEntry(ConsListEntry* entry, int32_t mode)
{
    if (mode != 1) {
        if (const int32_t rc = fillFromHost(entry->lpHOpsys, KIND_ELIGIBLE, &entry->oclEligible))
            return rc;
    }
    if (mode != 2)
        return fillFromHost(entry->lpHOpsys, KIND_CONSOLES, &entry->oclConsoles);
    return 0;
}

int32_t buildFromHost(tagHOPSYS* opsys, int32_t mode)
{
    ConsList& l = consList();
    LOCALASSERT(l.entries == nullptr && l.position == 0);
    l.entries = ocl_new(ENTRIES_CAPACITY);
    OCL configurations = ocl_new(ENTRIES_CAPACITY);
    if (opsys != nullptr)
        configurations = ocl_add(configurations, reinterpret_cast<intptr_t>(opsys));
    else
        HOpsys_allSet(&configurations);
    int32_t rc = 0;
    for (int32_t i = 0, n = ocl_size(configurations); rc == 0 && i < n; ++i) {
        auto* each =
            reinterpret_cast<tagHOPSYS*>(HObj_check(reinterpret_cast<void*>(ocl_at(configurations, i)), TYPE_HOPSYS));
        rc = fillEntry(newEntry(each), mode);
    }
    ocl_del(configurations);
    // Freed whatever the kind of file: a production file would otherwise
    // keep the part read as its list for good.
    if (rc != 0)
        consList_release();
    return rc;
}

} // namespace

int32_t consList_create(tagHOPSYS* opsys, int32_t mode)
{
    LOCALASSERT(mode >= 0 && mode <= 2);
    ConsList& l = consList();
    l.asked = opsys;
    if (!getConfigIsProd() || l.entries == nullptr)
        return buildFromHost(opsys, mode);
    // A production file keeps the list of its cache: nothing is read.
    if (opsys != nullptr) {
        LOCALASSERT(consList_findHOpsys(opsys) != nullptr);
        --l.position;
    }
    return 0;
}

void consList_destroy()
{
    if (getConfigIsProd())
        consList_resetCurrentPosition();
    else
        consList_release();
}

const ConsListEntry* consList_findHOpsys(const tagHOPSYS* opsys)
{
    consList_resetCurrentPosition();
    for (const ConsListEntry* entry = consList_next(); entry != nullptr; entry = consList_next())
        if (entry->lpHOpsys == opsys)
            return entry;
    return nullptr;
}

bool consList_isConsole(const tagHDEV* device)
{
    HObj_check(device, TYPE_HDEV);
    LOCALASSERT(getConfigIsProd());
    LOCALASSERT(consList_create(nullptr, 1) == 0);
    consList_resetCurrentPosition();
    bool found = false;
    for (const ConsListEntry* entry = consList_next(); !found && entry != nullptr; entry = consList_next())
        for (int32_t i = 0, n = ocl_size(entry->oclConsoles); !found && i < n; ++i)
            found = static_cast<uint32_t>(ocl_at(entry->oclConsoles, i)) == device->ulDevId;
    consList_destroy();
    return found;
}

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
            if (entry->oclEligible != nullptr)
                ocl_del(entry->oclEligible);
            if (entry->oclConsoles != nullptr)
                ocl_del(entry->oclConsoles);
            op_freeMem(entry);
        }
        l.entries = ocl_del(l.entries);
    }
    l.position = 0;
    l.asked = nullptr;
    return nullptr;
}
