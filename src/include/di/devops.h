// The live status of host devices as the Skelda hosts see them: one record
// per answering host, with the device's paths as that host reports them,
// for the device status dialog; a test of some of those paths on one host;
// and the SCP state of a set of devices from the focus host written into
// the devices themselves for the diagram.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <plat/core.h>

#include "di/nodedesc.h"
#include "objs/records.h"

struct HDevPathStatusInfo {
    uint32_t chpid = 0;
    uint32_t scpPathState = 0; // bit 31 online to SCP, bit 30 offline
    uint32_t pathStatus = 0;   // coded like a CHPID's error status

    std::string getStateString() const;
};

struct HDevStatusInfo {
    std::string applName;      // of the host that answered
    uint32_t deviceNumber = 0; // in the upper 16 bits
    uint32_t scpState = 0;
    BaseDescriptor physicalData{};
    std::string volser;
    std::string deviceType;
    std::string deviceModel;
    std::string description;
    uint32_t deviceGroup = 0;
    std::vector<HDevPathStatusInfo> paths;

    std::vector<std::string> getStateStrings() const;
    // By the display name of the answering host, as byte strings.
    bool operator<(const HDevStatusInfo& other) const;
};

// The number key the host knows a device by: its id, the low half clear.
uint32_t HDev_numberKey(const tagHDEV* hdev);

// Appends one record per answering host, each with that host's paths, and
// sorts the whole vector; false after the failure has been shown (the
// records appended so far stay, unsorted and without paths).
bool HDev_getStatusInfo(tagHDEV* hdev, std::vector<HDevStatusInfo>& infos, HWND owner);
// Asks the host `applName` to test the paths of the CHPIDs and updates the
// records of `paths` it answers for; the path of a CHPID that gave no
// answer is removed and named in the warning; false after a failure.
bool HDev_testPaths(uint32_t deviceKey, const std::string& applName, const std::vector<uint32_t>& chpids,
                    std::vector<HDevPathStatusInfo>& paths, HWND owner);
// Asks the focus host about the devices it reaches and writes their SCP
// state under the current diagram status token; false after a failure has
// been shown. A focus host without a host processor or partition is an
// internal failure.
bool HDevSet_refreshDiagramStatus(std::vector<tagHDEV*>& hdevs);
// The device-path query of the hosts of `scope`: the path entries appended
// per reporting host. Pushes no status text; a failure is thrown as its
// host-interface code.
void HDev_queryPathStatus(uint32_t deviceKey, const std::vector<std::string>& scope,
                          std::map<std::string, std::vector<HDevPathStatusInfo>>& pathsByHost);
