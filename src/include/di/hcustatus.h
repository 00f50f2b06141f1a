// The live status of one host control unit as every Skelda host of the
// clowder sees it: two host queries (the control unit's entity query and
// its relation query for the channel paths with logical paths established)
// merged into one entry per answering system.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <plat/core.h>

#include "di/nodedesc.h"
#include "objs/records.h"

// The code of a reply that does not have the form the query expects.
constexpr uint32_t HI_RC_BAD_REPLY = 10012;

struct HCuStatusInfo {
    std::string systemName;
    uint32_t cuNumber = 0;
    uint32_t secondValue = 0;
    uint32_t thirdValue = 0;
    uint32_t logicalAddress = 0;
    BaseDescriptor firstNodeDescriptor{};
    BaseDescriptor physicalData{};
    std::string firstText;
    uint32_t groupCode = 0;
    std::string type;
    std::string model;
    std::string description;
    // The CHPIDs with a logical path established to the control unit.
    std::vector<uint32_t> logicalPaths;
};

// Appends one entry per answering system, sorted by system; true when both
// queries completed, false after the error has been shown over the window
// (the entries appended so far stay).
bool HCu_getStatusInfo(const tagHCU* hostCu, std::vector<HCuStatusInfo>& list, HWND window);
// True when a's system sorts before b's: by the name of the system image of
// its application name, or the name itself when no image has it.
bool hcuStatus_compareBySystem(const HCuStatusInfo& a, const HCuStatusInfo& b);
// The relation query of the control unit `cuKey` on the hosts of `scope`:
// appends, per answering host, the CHPIDs with a logical path established
// to it. Holds its own status text; a failure is thrown as its
// host-interface code.
void HCu_queryLpeChpids(uint32_t cuKey, const std::vector<std::string>& scope,
                        std::map<std::string, std::vector<uint32_t>>& chpidsByHost);
