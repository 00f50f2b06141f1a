// The live status of host switches as the Skelda hosts see them through
// the switch's own devices: one record per answering host and switch
// device, with that device's paths and the CHPIDs with logical paths to
// the switch's control unit, for the switch status dialog; and the
// operational status and SCP state of a set of switches from the focus
// host written into the switches themselves for the diagram.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "di/devops.h"
#include "di/nodedesc.h"
#include "objs/records.h"

struct HSwitchStatusInfo {
    std::string applName;      // of the host that answered
    uint32_t switchDevice = 0; // in the upper 16 bits
    uint32_t switchId = 0;
    uint32_t installedPorts = 0;
    std::string ecLevel;
    std::string description;
    uint32_t opStatus = 0;
    uint32_t scpState = 0;
    BaseDescriptor physicalData{};
    std::vector<HDevPathStatusInfo> paths;
    std::vector<uint32_t> lpeChpids;

    std::string getOpStatusString() const;
    std::vector<std::string> getSCPStateStrings() const;
    // By switch device (unsigned), then by the display name of the
    // answering host as byte strings.
    bool operator<(const HSwitchStatusInfo& other) const;
};

// Appends one record per answering host of each switch device and sorts
// the whole vector; false after the failure has been shown (the records
// appended so far stay, unsorted).
bool HSwitch_getStatusInfo(tagHSWITCH* hswitch, std::vector<HSwitchStatusInfo>& infos, HWND owner);
// Asks the focus host about the first switch device it reaches of each
// switch and writes their status under the token the diagram stamped them
// with; false after a failure has been shown. A focus host without a host
// processor or partition is an internal failure.
bool HSwitchSet_refreshDiagramStatus(std::vector<tagHSWITCH*>& hswitches);
