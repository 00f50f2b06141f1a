// Logical control units: the host CUs that serve the same devices, with the
// SSID and the texts that name them, and the process-wide list of every
// such group of the configuration, built on first use and deleted by its
// users when they finish, so that the next use sees the model afresh.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objs/fatal.h"
#include "objs/records.h"

class LCUInfo {
public:
    // An empty group.
    LCUInfo() = default;
    // The group of the CU: the CUs and devices joined to it by shared
    // devices, the CUs by number.
    explicit LCUInfo(const tagHCU* hcu);

    // Its first CU is a DASD one; false for an empty group.
    bool isDASD() const;
    // The first known SSID in CU order, or all bits set without one;
    // `ambiguous` tells whether two CUs carry different known SSIDs.
    uint32_t getSSID(bool& ambiguous) const;
    // "%4.4X" of the SSID, "*" in front when ambiguous; empty without one.
    std::string getSSIDText() const;
    // The group's devices, by number, collected again from its first CU.
    std::vector<tagHDEV*> getHDevs() const;
    // Appends the CU interfaces of the segments that hold the group's CUs,
    // controller by controller in order of first appearance, each
    // controller's segments in its order; the vector's new size. A CU that
    // is in no segment has no interfaces.
    int32_t getCuInts(std::vector<tagCUINT*>& vector) const;
    // The CU numbers, a run of one type text after another:
    // "0100,0101 6615-800  0200 6639".
    std::string getCuText() const;
    // "SSID 1234"; without an SSID the devices ("Device ...", "Devices
    // ..."), without devices the CUs ("Control unit ...", "Control units
    // ..."); empty for an empty group.
    std::string getText() const;

    const std::vector<tagHCU*>& getCus() const { return cus_; }
    int32_t getDeviceCount() const { return deviceCount_; }
    // The devices as ranges of one type text, fixed when the group was
    // built: "0100,64 3390-9  0140 3390".
    const std::string& getDeviceText() const { return deviceText_; }

private:
    std::vector<tagHCU*> cus_;
    int32_t deviceCount_ = 0;
    std::string deviceText_;
};

class LCUInfoList {
public:
    // The list, built from the host CUs in record order when none exists
    // (or when the one that exists was built from an earlier store): every
    // CU that no group holds yet, other than CTC and coupling-facility CUs
    // and those inside a director, starts a group.
    static LCUInfoList& getInstance();
    // Nothing when there is none.
    static void deleteInstance();

    // The group that holds the CU; null when none does.
    const LCUInfo* find(const tagHCU* hcu) const;
    int32_t size() const { return static_cast<int32_t>(groups_.size()); }
    // Group i in order of creation, for i below the size.
    const LCUInfo* at(int32_t i) const
    {
        LOCALASSERT(i >= 0 && i < size());
        return groups_[static_cast<size_t>(i)].get();
    }

    LCUInfoList(const LCUInfoList&) = delete;
    LCUInfoList& operator=(const LCUInfoList&) = delete;

private:
    LCUInfoList();

    std::vector<std::unique_ptr<LCUInfo>> groups_;
    std::map<const tagHCU*, const LCUInfo*> index_;
    uint64_t pools_ = 0;
};
