// Host devices shown as ranges: runs of consecutive device numbers that
// look alike, each a first device and a count.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "di/sort.h"
#include "objs/oclcpp.h"
#include "objs/records.h"

class DeviceRangeList {
public:
    // Replaces the ranges with those of the devices (normally sorted by
    // number). A device joins a range when its number is the next after the
    // range's last one (with the OS comparison of isCompareHDevsForHOpsys
    // gaps are allowed), its unit type and model are the last member's and
    // `compare` lets it in; without `compare` it must be on the same string
    // with the same control units. A device passed over stays for a later
    // range.
    void collectRanges(const OclTemplate<tagHDEV>& devices, HDEVCRITERION compare);
    int32_t rangeCount() const { return static_cast<int32_t>(starts_.size()); }
    int32_t countHDevsInRange(int32_t range) const;
    tagHDEV* getHDev(int32_t range, int32_t position) const;
    // The first range whose first device it is; -1 when none.
    int32_t findRangeIndex(const tagHDEV* hdev) const;

private:
    void buildRange(std::vector<tagHDEV*>& work, size_t first, HDEVCRITERION compare, bool gapsAllowed);

    std::vector<tagHDEV*> devices_; // range after range
    std::vector<int32_t> starts_;   // index in devices_ of each range's first
    std::vector<int32_t> counts_;
    // The first range each first device starts, so that a lookup does not
    // walk the ranges.
    std::unordered_map<const tagHDEV*, int32_t> rangeOfFirst_;
};
