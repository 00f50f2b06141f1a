/*
 * Keeps a device list as ranges, one list entry per range, with the member devices of all ranges
 * in one shared array. collect fills it from the filtered devices and regroup rebuilds it from
 * what is already listed; both clear first, then open a range with addRange and grow it with
 * appendToLastRange. A map from a range's first device to its row answers lookups and is rebuilt
 * on demand when marked out of date. One cache at a time can also be published for the whole
 * process.
 */
#include "main/devlistcache.h"

#include "di/devrnge.h"
#include "di/sort.h"
#include "hi/hdev.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"

namespace {

constexpr int32_t kDevListInitialMembers = 1024;

DeviceListCache* gProcessWideDeviceList = nullptr;

} // namespace

DeviceListCache::~DeviceListCache()
{
    // Only the published cache withdraws the pointer; destroying another one leaves it alone.
    if (gProcessWideDeviceList == this)
        gProcessWideDeviceList = nullptr;
}

DeviceListCache* DeviceListCache::processWide()
{
    return gProcessWideDeviceList;
}

// Stores a plain pointer and takes no ownership: a cache published earlier is replaced, not
// destroyed.
void DeviceListCache::makeProcessWide()
{
    gProcessWideDeviceList = this;
}

void DeviceListCache::entriesDropped()
{
    members_.clear();
    members_.reserve(kDevListInitialMembers);
    deviceCount_ = 0;
    positions_.clear();
    // An empty map is correct for an empty list, so addRange can maintain it from here without a
    // rebuild.
    positionsKnown_ = true;
}

void DeviceListCache::clear()
{
    load(nullptr);
}

// Each range is a run in members_ closed by a null. Ranges {A, B} and {C} give A, B, null, C,
// null, with firstMember 0 and 3, memberCount 2 and 1, and deviceCount_ 3.
void DeviceListCache::addRange(const tagHDEV* device)
{
    auto* entry = static_cast<RangeEntry*>(appendEntry(device, sizeof(RangeEntry)));
    entry->firstMember = static_cast<int32_t>(members_.size());
    entry->memberCount = 1;
    members_.push_back(device);
    members_.push_back(nullptr);
    ++deviceCount_;
    if (positionsKnown_)
        positions_.emplace(device, getCount() - 1);
}

void DeviceListCache::appendToLastRange(const tagHDEV* device)
{
    LOCALASSERT(getCount() > 0);
    auto* last = static_cast<RangeEntry*>(getEntry(getCount() - 1));
    // The new device overwrites the closing null and a fresh null follows. This works only for the
    // range added last, whose run ends the array, so call it before the entries are reordered.
    members_.back() = device;
    members_.push_back(nullptr);
    ++last->memberCount;
    ++deviceCount_;
}

const DeviceListCache::RangeEntry& DeviceListCache::range(int32_t index) const
{
    return *static_cast<const RangeEntry*>(getEntry(index));
}

int32_t DeviceListCache::getRangeSize(int32_t range) const
{
    return this->range(range).memberCount;
}

const tagHDEV* DeviceListCache::getRangeMember(int32_t range, int32_t member) const
{
    const RangeEntry& entry = this->range(range);
    LOCALASSERT(member >= 0 && member < entry.memberCount);
    return members_[static_cast<size_t>(entry.firstMember + member)];
}

// Finds a range by its first device only; a later member of a range gives -1 unless it also starts
// one.
int32_t DeviceListCache::indexOfRange(const tagHDEV* device) const
{
    if (!positionsKnown_) {
        positions_.clear();
        for (int32_t r = 0; r < getCount(); ++r)
            positions_.emplace(static_cast<const tagHDEV*>(getObject(r)), r);
        positionsKnown_ = true;
    }
    const auto found = positions_.find(device);
    return found != positions_.end() ? found->second : -1;
}

// Devices whose record type is 0 are dropped and split their range: A, B, C with B gone becomes
// {A} and {C}. The walk copies everything out first because clear discards the source.
void DeviceListCache::regroup()
{
    // In the order the list shows, so that a sorted list stays sorted.
    std::vector<const tagHDEV*> walked;
    walked.reserve(members_.size());
    for (int32_t r = 0; r < getCount(); ++r) {
        const RangeEntry& entry = range(r);
        const auto first = members_.begin() + entry.firstMember;
        walked.insert(walked.end(), first, first + entry.memberCount);
        walked.push_back(nullptr);
    }
    clear();
    bool open = false;
    for (const tagHDEV* device : walked) {
        if (device == nullptr || device->hdr.type == 0) {
            open = false;
        } else if (open) {
            appendToLastRange(device);
        } else {
            addRange(device);
            open = true;
        }
    }
}

void DeviceListCache::collect(const FilterContext& context)
{
    clear();
    OclTemplate<tagHDEV> all(kDevListInitialMembers);
    HDev_allSet(all.getOclRef());
    OclTemplate<tagHDEV> listed(all.size() + 1);
    const bool filtered = context.getUseFilter();
    for (tagHDEV* device : all.toVector())
        if (!filtered || context.getQuery().matches(device))
            listed.add(device);
    sort_HDevSetById(listed.getOcl());
    DeviceRangeList ranges;
    ranges.collectRanges(listed, nullptr);
    for (int32_t r = 0; r < ranges.rangeCount(); ++r) {
        addRange(ranges.getHDev(r, 0));
        for (int32_t p = 1; p < ranges.countHDevsInRange(r); ++p)
            appendToLastRange(ranges.getHDev(r, p));
    }
    // Sorting has to come last, since appendToLastRange grows whichever entry stands at the end.
    sortBy(context);
}
