// What the printed and the structured reports share of host devices: the
// groups of devices that hang on the same control units (those of each
// reached processor first), the runs of consecutive devices, and a unit's
// devices as runs and single volumes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/records.h"

struct RptDeviceGroup {
    std::vector<tagHCU*> controlUnits; // by number; empty for no control unit
    std::vector<tagHCP*> processors;   // by id, of every attachment of the units
    std::vector<tagHDEV*> devices;     // by number
    // False for the groups after all processors' ones, whose units are
    // defined to no processor of the current view.
    bool ofProcessor = false;
};
// The devices grouped: for each processor of the current view that their
// control units reach (by id), the groups of the devices that hang on it,
// then the groups of the rest. Consumes the list: sorted by number word,
// then each entry cleared as its device joins a group.
std::vector<RptDeviceGroup> rpt_deviceGroups(OCL devices);
// Moves the devices whose control units are exactly those of the list from
// the device list (their entries cleared) into the set.
void rpt_takeDevicesWithControlUnits(OCL* out, OCL devices, OCL controlUnits);

struct RptDeviceRun {
    tagHDEV* first;
    int32_t count;
};
// The devices, in their order, as runs whose numbers are each equal to or
// one more than the previous one's; with sameKind a run also keeps to its
// first device's type, model and description.
std::vector<RptDeviceRun> rpt_deviceRuns(const std::vector<tagHDEV*>& devices, bool sameKind);

// One entry of a unit's device listing: a run of devices without volume
// serial, or one device with its volume serial (count 1).
struct RptUnitEntry {
    uint32_t number;
    int32_t count;
    std::string volser;
};
// The unit's devices in its order; a device without host device is left
// out.
std::vector<RptUnitEntry> rpt_unitDeviceEntries(const tagUNIT* unit);
