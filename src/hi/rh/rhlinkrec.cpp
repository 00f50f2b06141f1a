// The list records (object code, optional key and path groups, a count and
// entries of a name and a number) made into their LH records.
#include "hi/rhhrb.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "hi/lhrec.h"
#include "hi/rhlhtype.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace {

constexpr uint32_t NAME_LEN = 8;
constexpr uint32_t HOST_ENTRY_SIZE = 12;
constexpr uint32_t LH_ENTRY_SIZE = sizeof(LHCX2ENTRY);
// Every list record is sized for at least this many entries.
constexpr uint32_t MIN_ENTRIES = 4;
// The path groups of a "CX2 ": 16 bytes each on the host, 20 in LH form.
constexpr uint32_t CX2_GROUPS = 5;
constexpr uint32_t HOST_GROUP_SIZE = 16;
constexpr uint32_t LH_GROUP_SIZE = 20;

struct LinkLayout {
    char type[5];
    bool keyed;          // a key text at 12 and a key number at 20
    uint32_t pathGroups; // path groups from 24
    uint32_t hostCount;  // the entries follow their count
    uint32_t lhCount;
};

constexpr LinkLayout kLayouts[] = {
    {"CII ", false, 0, 12, offsetof(LHCII, ulCount)},
    {"CXI ", true, 0, 24, offsetof(LHCXI, ulCount)},
    {"CX2 ", true, CX2_GROUPS, 128, offsetof(LHCX2, ulCount)},
};
static_assert(offsetof(LHCII, aEntries) == offsetof(LHCII, ulCount) + 4 && sizeof(LHCII) == 16 + 4 * LH_ENTRY_SIZE);
static_assert(offsetof(LHCXI, aEntries) == offsetof(LHCXI, ulCount) + 4 && sizeof(LHCXI) == 32 + 4 * LH_ENTRY_SIZE);
static_assert(offsetof(LHCX2, aEntries) == offsetof(LHCX2, ulCount) + 4 && sizeof(LHCX2) == 132 + 4 * LH_ENTRY_SIZE);
static_assert(offsetof(LHCXI, szKey) == 12 && offsetof(LHCX2, szKey) == 12 && offsetof(LHCXI, ulKeyNr) == 24);
static_assert(24 + CX2_GROUPS * HOST_GROUP_SIZE <= 128 && 28 + CX2_GROUPS * LH_GROUP_SIZE == offsetof(LHCX2, ulCount));

void copyInt(uint8_t* lh, uint32_t lhOffset, const uint8_t* host, uint32_t hostOffset)
{
    const uint32_t value = le_get32(host + hostOffset);
    std::memcpy(lh + lhOffset, &value, sizeof value);
}

void copyName(uint8_t* lh, uint32_t lhOffset, const uint8_t* host, uint32_t hostOffset)
{
    rh_hostTextToLH(reinterpret_cast<char*>(lh + lhOffset), reinterpret_cast<const char*>(host + hostOffset), NAME_LEN);
}

const LinkLayout* layoutOf(const uint8_t* record)
{
    for (const LinkLayout& layout : kLayouts)
        if (rhHOMRecTypeIs(record, layout.type))
            return &layout;
    return nullptr;
}

// The layout of a list record that can be read, and its entries there.
const LinkLayout& checkedLayout(const uint8_t* record, uint32_t* entries)
{
    const LinkLayout* layout = layoutOf(record);
    LOCALASSERT(layout != nullptr);
    const uint32_t length = rhHOMRecLength(record);
    const uint32_t hostFirst = layout->hostCount + 4;
    LOCALASSERT(length >= hostFirst && length <= INT32_MAX);
    // The host's count sizes nothing by itself: a count beyond the record
    // takes the entries that are there.
    *entries = std::min(le_get32(record + layout->hostCount), (length - hostFirst) / HOST_ENTRY_SIZE);
    return *layout;
}

uint32_t lhSize(const LinkLayout& layout, uint32_t entries)
{
    return layout.lhCount + 4 + std::max(entries, MIN_ENTRIES) * LH_ENTRY_SIZE;
}

} // namespace

uint32_t rhLinkRecordLHSize(const uint8_t* record)
{
    uint32_t n = 0;
    const LinkLayout& layout = checkedLayout(record, &n);
    return lhSize(layout, n);
}

void* rhExpandLinkRecord(const uint8_t* record)
{
    uint32_t n = 0;
    const LinkLayout& layout = checkedLayout(record, &n);
    auto* lh = static_cast<uint8_t*>(op_allocMem(lhSize(layout, n)));

    rh_hostTextToLH(reinterpret_cast<char*>(lh), reinterpret_cast<const char*>(record), 4);
    copyInt(lh, 8, record, 8);
    if (layout.keyed) {
        copyName(lh, 12, record, 12);
        copyInt(lh, 24, record, 20);
    }
    for (uint32_t k = 0; k < layout.pathGroups; ++k) {
        const uint32_t host = 24 + k * HOST_GROUP_SIZE;
        const uint32_t local = 28 + k * LH_GROUP_SIZE;
        copyInt(lh, local, record, host);
        copyName(lh, local + 4, record, host + 4);
        copyInt(lh, local + 16, record, host + 12);
    }
    std::memcpy(lh + layout.lhCount, &n, sizeof n);
    const uint32_t hostFirst = layout.hostCount + 4;
    const uint32_t lhFirst = layout.lhCount + 4;
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t host = hostFirst + k * HOST_ENTRY_SIZE;
        const uint32_t local = lhFirst + k * LH_ENTRY_SIZE;
        copyName(lh, local + offsetof(LHCX2ENTRY, szName), record, host);
        copyInt(lh, local + offsetof(LHCX2ENTRY, ulNr), record, host + NAME_LEN);
    }
    return lh;
}
