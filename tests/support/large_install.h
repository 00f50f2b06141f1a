// The large installation that tests and benchmarks share, sized by a
// factor: factor 4 is 8,192 CHPIDs on 8 machines of one processor with four
// channel subsystems; 32 directors of 256 ports in 8 fabrics of 4, each
// director chained to its two ring neighbours through 4 ports (two each way),
// so that every fabric is a loop; half the fabrics of directors with switch
// addresses (two-byte link addresses), half of fibre-channel directors;
// about 4,000 CUs on some 250 controllers with 16-32 CU-CHPID attachments
// each (about 90,000), one in twenty without a physical route; 64,000
// devices; parallel CHPIDs through crossbar cascades of depth 1 to 6 and
// serial ones cabled direct. Factor 1 is the same shape at a quarter.
// Needs started pools, a null unit of work and the built-in CHPID types.
// What the diagram needs beyond that shape are options, off by default so
// that the route figures stay comparable.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "objs/records.h"
#include "sampleplant.h"
#include "support/host_model.h"

namespace kwbtest {

struct LargeInstallationOptions {
    // Every tenth serial cable from a channel path or director link runs
    // through a patchport, 32 patchports to a cabinet.
    bool patchports = false;
    // Every parallel controller behind a cascade of one or two crossbar
    // switches has a second one daisy-chained below it on the same links,
    // with control units of its own.
    bool daisyChains = false;
    // The devices of the serial (DASD) controllers carry VOLSERs.
    bool volsers = false;
    // Per processor 8 Tambo CHPIDs are managed, and up to 16 control units
    // their attachments reach count managed CHPIDs.
    bool managedChpids = false;
    // Every table's records take back what the export writes: machines of
    // one channel subsystem (four times as many, so that each CHPID's
    // physical channel is its own number, as the maker's machines map them),
    // labelled patchports, and controllers of a display class.
    bool tables = false;
    // Remote-copy links between the DASD control units: the serial
    // controllers of each fabric in pairs, each CU of the first's segments
    // linked to the CU in the same place of the second's, 1 to 8 links to a
    // pair through the directors both reach, with CUADD, description and
    // device number (some pairs without). The serial CUs carry an SSID and
    // their CU interfaces a SAID.
    bool remoteCopyLinks = false;

    bool operator==(const LargeInstallationOptions&) const = default;
};

struct LargeInstallation {
    std::vector<tagMACHINE*> machines;
    std::vector<std::vector<tagDIR*>> fabrics;
    std::vector<tagDIR*> directors;
    // The paths cabled to director ports, to crossbar ports and direct.
    std::vector<tagPATH*> directorPaths;
    std::vector<tagPATH*> crossbarPaths;
    std::vector<tagPATH*> directPaths;
    std::vector<tagCONTROLLER*> controllers;
    int32_t chpids = 0;
    int32_t controlUnits = 0;
    int32_t attachments = 0;
    int32_t unroutedAttachments = 0;
    int32_t devices = 0;
    // Made by the options.
    std::vector<tagCABINET*> cabinets;
    int32_t patchedCables = 0;
    std::vector<std::pair<tagHCHPID*, tagHCU*>> managedPairs;
    std::vector<tagCUINTCU*> remoteCopyLinks;
};

// The options of the installation every table takes back: patchports,
// daisy chains, VOLSERs, the tables' own records and remote-copy links.
inline LargeInstallationOptions everyTableOptions()
{
    LargeInstallationOptions options;
    options.patchports = true;
    options.daisyChains = true;
    options.volsers = true;
    options.tables = true;
    options.remoteCopyLinks = true;
    return options;
}

LargeInstallation buildLargeInstallation(HostModel& host, int32_t factor, const LargeInstallationOptions& options = {});
// The same host objects alone, as a new configuration made from the UPKO
// holds them: no physical object and no machine, every host object marked
// new in the host's open change (opened here when none is). Only the counts
// and the managed pairs of the result are filled.
LargeInstallation buildLargeInstallationHost(HostModel& host, int32_t factor,
                                             const LargeInstallationOptions& options = {});

// One storage controller of the serial controllers' kind, shaped as the
// I/O subsystem wizard makes one: `segments` segments, each of one channel
// adapter of four CU interfaces and its share of `cus` control units of type
// 3990 numbered from firstCu on; below each control unit `stringsPerCu`
// strings of `devicesPerString` devices of type 3390 numbered on from
// firstDevice, each string one unit on a device interface of its own. In a
// subsystem of its own whose type describes the segments. Needs a unit of
// work.
struct StorageController {
    tagCONTROLLER* controller = nullptr;
    std::vector<tagHCU*> controlUnits;
    int32_t strings = 0;
    int32_t devices = 0;
};
StorageController buildStorageController(HostModel& host, int32_t segments, int32_t cus, int32_t stringsPerCu,
                                         int32_t devicesPerString, uint32_t firstCu, uint32_t firstDevice);

using kwbplant::hangBelow;
// Chained as the connect engine chains them: through one patchport hung
// below the upper port (a new one without a panel when none is given), the
// lower port holding the serial link.
void chainPorts(tagDIRPORT* upper, tagDIRPORT* lower, tagCONNECTOR* patchport = nullptr);

// Frees the pools of an installation built before (when there was one),
// with the host's open change, and starts them afresh for the next: the
// pools are one per process.
void restartLargeInstallationPools(bool built);
// Serial CTC connections added to an installation as the connection list
// collects them: on processors of their own, 128 to each, pairs of a CNC and
// a CTC CHPID cabled to each other point to point, each CHPID with a CTC
// control unit of its own (in the controller's first segment) and, with
// `devices`, one device of type "SCTC" at unit address 00; the new
// machines. Needs a unit of work; makes the default subsystem type that the
// linkage controllers take. Control units and devices are numbered from
// firstCu on, above the installation's own control units (and, at factor 1,
// its devices).
std::vector<tagMACHINE*> addSerialCtcPairs(HostModel& host, tagCONTROLLER* controller, int32_t count, bool devices,
                                           uint32_t firstCu = 0x9000);

} // namespace kwbtest
