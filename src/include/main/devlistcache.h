// The list cache of the device list: every entry stands for a range of
// devices, its object the range's first device. The devices of all ranges
// stand in one member list, range after range, each followed by an empty
// separator slot. Sorting orders the ranges; a regroup after deletions
// splits a range at each freed device and drops the ranges left empty.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "main/filtercontext.h"
#include "main/listcache.h"

struct tagHDEV;

class DeviceListCache : public ListCache {
public:
    DeviceListCache() = default;
    ~DeviceListCache() override;

    // No ranges.
    void clear();
    // A new last range of the device alone.
    void addRange(const tagHDEV* device);
    // The device joins the last range; a cache without ranges is an
    // internal failure.
    void appendToLastRange(const tagHDEV* device);
    int32_t getRangeCount() const { return getCount(); }
    int32_t getRangeSize(int32_t range) const;
    // Member 0 is the range's first device.
    const tagHDEV* getRangeMember(int32_t range, int32_t member) const;
    // The range whose first device it is; -1 when none.
    int32_t indexOfRange(const tagHDEV* device) const;
    // The ranges again without the freed devices, in the list's order: a
    // freed device ends its range, the devices after it start a new one.
    void regroup();
    // The devices of all ranges.
    int32_t getDeviceCount() const { return deviceCount_; }

    // Every host device (those the context's query accepts while its filter
    // is in use) by number, cut into ranges of consecutive numbers of one
    // type and model on one string with the same control units, the ranges
    // sorted by the context.
    void collect(const FilterContext& context);

    // What the saved list writes of a row: the devices of its range.
    int32_t getGroupSize(int32_t position) const { return getRangeSize(position); }
    const tagHDEV* getGroupDevice(int32_t position, int32_t index) const { return getRangeMember(position, index); }

    // The cache of the device list that was last filled, sorted or
    // regrouped; the list's child rows are asked of it. Null when none.
    static DeviceListCache* processWide();
    void makeProcessWide();

protected:
    // A plain load makes each object a range of its own.
    void appendLoaded(const void* object) override { addRange(static_cast<const tagHDEV*>(object)); }
    void entriesDropped() override;
    void entriesMoved() override { positionsKnown_ = false; }

private:
    struct RangeEntry : Entry {
        int32_t firstMember;
        int32_t memberCount;
    };
    const RangeEntry& range(int32_t index) const;

    std::vector<const tagHDEV*> members_;
    int32_t deviceCount_ = 0;
    // Range position by first device, rebuilt when a sort moved the ranges.
    mutable std::unordered_map<const tagHDEV*, int32_t> positions_;
    mutable bool positionsKnown_ = true;
};
