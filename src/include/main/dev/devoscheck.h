// What DEVICE_OSCONFIG works out about a device set and a set of OS
// configurations before it shows the host's parameters and before it sends
// them: how many devices are defined everywhere, whether their definitions
// differ, and how the entered parameters compare with what the first
// device has.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "hi/hdevostemp.h"
#include "objs/records.h"

struct DevOsAgreement {
    int32_t total = 0;
    // Devices with a definition in every configuration.
    int32_t defined = 0;
    // All defined only: some device's parameter list differs from the first
    // device's in some configuration, and the names whose values differ.
    bool valuesDiffer = false;
    std::set<std::string> differingNames;
    // In a configuration where every device is defined, the subchannel sets
    // differ.
    bool schsDiffer = false;
};

// Both sets non-empty.
DevOsAgreement devos_compareDevices(const std::vector<tagHDEV*>& devices, const std::vector<tagHOPSYS*>& opsyss);

// The devices, at least one, share the first one's type and model.
bool devos_sameTypeAndModel(const std::vector<tagHDEV*>& devices);

// The device's definition in the configuration, or null.
const tagHDEVOS* devos_definitionOf(const tagHDEV* device, const tagHOPSYS* opsys);

// The entered parameters of the block against the first device's stored
// ones in each configuration (a stored list of another length differs in
// every parameter): the names modified but not flagged, flagged but not
// modified, and the name list of both in parameter order, "default value
// set for: " before the first modified one.
struct DevOsReview {
    std::vector<std::string> modifiedOnly;
    std::vector<std::string> markedOnly;
    std::string names;
};
DevOsReview devos_reviewParameters(const tagHDEV* first, const std::vector<tagHOPSYS*>& opsyss,
                                   const HDevOSAttrs& block);

// Devices that are all defined and agree: no flagged parameter differs from
// the first device's value and every device has the subchannel set, in
// every configuration.
bool devos_nothingToSend(const std::vector<tagHDEV*>& devices, const std::vector<tagHOPSYS*>& opsyss,
                         const HDevOSAttrs& block, uint32_t schs);
