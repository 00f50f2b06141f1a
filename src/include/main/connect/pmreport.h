// What a move of switch port connections did to the logical configuration:
// snapshots of the ports' logical connections, the CHPIDs' dynamic switches
// and the CU-CHPID link addresses before and after the move, and the texts
// that list the differences; and the summary of a planned move. The texts
// are fixed-pitch with "\r\n" line ends, appended to a growing string; each
// writer returns the number of characters it appended.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "di/portmove.h"
#include "objs/records.h"

// The kind of a snapshot row.
constexpr int32_t PMRPT_BEFORE = 1;
constexpr int32_t PMRPT_AFTER = 2;

// One logical connection of one port: the host CHPID, host CU or host port
// the host port is connected to; index is the switch port's position in
// the list given to the snapshot.
struct PortToX {
    int32_t kind;
    tagHPORT* port;
    void* target;
    int32_t index;
};

// The dynamic switch of one CHPID.
struct DynSwChanges {
    int32_t kind;
    tagHCHPID* chpid;
    uint32_t dynamicSwitch;
    int32_t hasDynamicSwitch;
};

// The dynamic link address of one CU-CHPID definition: the full value
// when it is two-byte, else only its low byte.
struct DLAChanges {
    int32_t kind;
    tagHCHPID* chpid;
    tagHCU* cu;
    uint32_t linkAddress;
    bool twoByte;
};

// The rows point into the host records: write the report in the same
// execution that took the snapshots.
struct ChangeReportData {
    std::vector<PortToX> portConnections;
    std::vector<DynSwChanges> dynamicSwitches;
    std::vector<DLAChanges> linkAddresses;
};

// Both collections of one kind over the switch ports.
void pmrpt_snapshotBefore(ChangeReportData& report, std::vector<tagDIRSOC*> ports);
void pmrpt_snapshotAfter(ChangeReportData& report, std::vector<tagDIRSOC*> ports);
// Per port with a host port, in list order: its CHPIDs, its CUs, then its
// connected host port.
void pmrpt_collectPortConnections(ChangeReportData& report, int32_t kind, const std::vector<tagDIRSOC*>& ports);
// Every host CHPID's dynamic switch, and every CU-CHPID definition that
// has a dynamic link address.
void pmrpt_collectChpidSettings(ChangeReportData& report, int32_t kind);

// Sorts the rows by target and, per target, puts each before row next to
// the after row of the same port index where there is one; surplus rows
// pair up in order and what is left stands alone.
void pmrpt_pairPortConnections(std::vector<PortToX>& rows);
// Walks paired rows: a before row followed by an after row of the same
// target is one change, any other row stands alone (the other side null).
// An after row followed by a before row of its target is an internal
// failure.
void pmrpt_walkPortConnections(const std::vector<PortToX>& rows,
                               const std::function<bool(const PortToX* before, const PortToX* after)>& visit);

// The three sections one after the other.
int32_t pmrpt_reportLength(ChangeReportData& report, std::string& text);
// Each writes nothing, not even its heading, when it has no line.
int32_t pmrpt_writePortChanges(ChangeReportData& report, std::string& text);
int32_t pmrpt_writeDynamicSwitchChanges(ChangeReportData& report, std::string& text);
int32_t pmrpt_writeLinkAddressChanges(ChangeReportData& report, std::string& text);
// The note for the first moved connection that stays on its host switch.
int32_t pmrpt_switchConfigNote(ChangeReportData& report, std::string& text);
// The pairs of a planned move with their connection texts; nothing for no
// pairs.
int32_t pmrpt_writeMoveSummary(std::string& text, const DirSocPairSet& pairs, bool moveNames);
// A target's text: the CHPID's name, "CU 0A00 (<host text>)", or a
// port's "05.1A". Any other object is an internal failure.
std::string pmrpt_objectText(const void* object);
