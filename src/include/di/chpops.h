// The live status of host channel paths as the Skelda hosts see them: one
// record per answering host for the CHPID status dialog, and the status of
// a set of CHPIDs from the focus host written into the CHPIDs themselves
// for the diagram.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "di/nodedesc.h"
#include "objs/records.h"

class OSystem;

struct HChpidStatusInfo {
    std::string applName; // of the host that answered
    uint32_t chpid = 0;
    uint32_t type = 0;
    uint32_t txrxType = 0; // in the low 4 bits
    std::string description;
    uint32_t configStatus = 0;
    uint32_t errorStatus = 0;
    std::string typeText; // the host's own text for the type
    BaseDescriptor physicalData{};
    BaseDescriptor physicalPathTo{};

    std::string getConfigStatusString() const;
    std::string getErrorStatusString() const;
    std::string getstrTXRXType() const;
    // The host's text when it supports it, else the text of the type code.
    std::string getstrType() const;
    // By the display name of the answering host, as byte strings.
    bool operator<(const HChpidStatusInfo& other) const;
};

// Appends one record per answering host and sorts the whole vector; false
// after the failure has been shown (the records appended so far stay,
// unsorted).
bool HChpid_getStatusInfo(tagHCHPID* hchpid, std::vector<HChpidStatusInfo>& infos, HWND owner);
// Asks the focus host about the CHPIDs it can use and writes their status
// under the current diagram status token; false after a host error (the
// CHPIDs then show an unknown status). A focus host without a host
// processor or partition is an internal failure.
bool HChpidSet_refreshDiagramStatus(std::vector<tagHCHPID*>& hchpids);
// Appends the Skelda systems that can use the CHPID; the vector's size.
int HChpid_allocatedSkeldaSystems(tagHCHPID* hchpid, std::vector<OSystem*>& systems);
