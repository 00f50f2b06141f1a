// The reading of the UPKO in its fixed order: processors, their channel
// subsystems, partitions and CHPIDs with their object-name lists, then
// switches, their ports and their configurations, then control units,
// devices, the OS data and the CTC devices' unit addresses. The first failing code
// ends the read; every reply is released on every path.
#include <cstdio>
#include <string>
#include <vector>

#include "hi/hchpid.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hilists.h"
#include "hi/hirefresh.h"
#include "hi/hirefreshread.h"
#include "hi/hiupdate.h"
#include "hi/hobj.h"
#include "hi/hpart.h"
#include "hi/hport.h"
#include "hi/hproc.h"
#include "hi/hswitch.h"
#include "hi/lhcache.h"
#include "hi/llcache.h"
#include "hi/procsupport.h"
#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "hi/rhproc.h"
#include "hi/rhswitch.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "objs/set.h"
#include "objs/status.h"
#include "readstep.h"

namespace {

using hirefresh::formatted;
using hirefresh::readLists;
using hirefresh::slot;
using hirefresh::Step;

constexpr int32_t kProcessorsMsg = 6984;
constexpr int32_t kProcessorsProcessingMsg = 6985;
constexpr int32_t kPartitionsMsg = 6986;
constexpr int32_t kChpidsMsg = 6987;
constexpr int32_t kSwitchesMsg = 6963;
constexpr int32_t kSwitchesProcessingMsg = 6964;
constexpr int32_t kPortsMsg = 6965;
constexpr int32_t kConfigsMsg = 6967;
constexpr const char kCssText[] = "UPKO read: proc %s channel subsystems";

// A processor that is not XMP returns before the request is made, so there is no reply to release
// for it.
int32_t readChannelSubsystems(tagHPROC* proc)
{
    if (!HProc_isXMP(proc))
        return 0;
    uint32_t count = 0;
    int32_t rc = static_cast<int32_t>(rhCSS_all(proc->szProcId, &count));
    // After a failed request the total is forced to 0: the status line still changes, but no
    // indicator starts, whatever the call left in count.
    const Step step(formatted(kCssText, proc->szProcId), rh_failed(rc) ? 0 : count, 1);
    for (uint32_t i = 0; i < count && !rh_failed(rc); ++i) {
        step.at(i);
        auto* record = slot<LHCSSI>(lhCSSCache);
        tagHCS* css = nullptr;
        // Each call runs only if the one before it succeeded, and rc keeps the first failing code,
        // which also ends the loop. The other readers here use the same chain.
        if (rc = rhCSS_next(record); !rh_failed(rc))
            if (rc = HCS_updateFromLHCSS(&css, record); !rh_failed(rc))
                rc = HObjs_link(css, proc);
    }
    LOCALASSERT(rhCSS_release() == 0);
    return rc;
}

// Besides linking each partition to its processor, this gathers them for the caller, which hands
// them to readChpids.
int32_t readPartitions(tagHPROC* proc, OCL* partitions)
{
    uint32_t count = 0;
    int32_t rc = static_cast<int32_t>(rhPAI_all(proc->szProcId, &count));
    const Step step(formatted(RingString(kPartitionsMsg), proc->szProcId), rh_failed(rc) ? 0 : count, 1);
    SetCollector read(partitions);
    for (uint32_t i = 0; i < count && !rh_failed(rc); ++i) {
        step.at(i);
        auto* record = slot<LHPAI>(lhPAICache);
        tagHPART* part = nullptr;
        // A partition joins the set only after it has been updated and linked, so a failed one is
        // not offered for matching.
        if (rc = rhPAI_next(record); !rh_failed(rc))
            if (rc = HPart_updateFromLHPAI(&part, record); !rh_failed(rc))
                if (rc = HObjs_link(part, proc); !rh_failed(rc))
                    read.add(part);
    }
    LOCALASSERT(rhPAI_release() == 0);
    return rc;
}

// Needs the partition set of the same processor, filled beforehand, because a CX2 list is turned
// into triples by matching against it.
int32_t readChpids(tagHPROC* proc, OCL partitions)
{
    uint32_t count = 0;
    int32_t rc = static_cast<int32_t>(rhCPI_all(proc->szProcId, &count));
    const Step step(formatted(RingString(kChpidsMsg), proc->szProcId), rh_failed(rc) ? 0 : count, 25);
    for (uint32_t i = 0; i < count && !rh_failed(rc); ++i) {
        step.at(i);
        auto* record = slot<LHCPI>(lhCPICache);
        uint32_t lists = 0;
        tagHCHPID* chpid = nullptr;
        // The CHPID is linked to its processor before its lists are read; the lists then give its
        // links to other objects, and the number of them comes with the CHPID's own record.
        if (rc = rhCPI_nextCPI(record, &lists); !rh_failed(rc))
            if (rc = HChpid_updateFromLHCPI(&chpid, record); !rh_failed(rc))
                if (rc = HObjs_link(chpid, proc); !rh_failed(rc))
                    rc = readLists(chpid, lists, rhCPI_nextCII, partitions, hiRefresh_reconcileChpidLinks);
    }
    LOCALASSERT(rhCPI_release() == 0);
    return rc;
}

// All top records of a family (processors, switches) in host order: the
// step's message, a progress indicator and a cache slot for each.
template <typename Record, typename Object>
int32_t readTop(uint32_t all, uint32_t count, int32_t message, int32_t progressMessage, LLCache& cache,
                int32_t (*next)(Record*), int32_t (*update)(Object**, const Record*), int32_t (*release)(),
                std::vector<Object*>& objects)
{
    // The request was already made by the caller; its return code comes in as all and is kept
    // apart from rc, which later records may overwrite.
    auto rc = static_cast<int32_t>(all);
    hiRefresh_setStatusMessage(RingString(message));
    if (!rh_failed(rc) && count != 0)
        startProgressIndicator(RingString(progressMessage), count, PROGRESS_COUNT, 1);
    // On a failure the vector keeps the objects read up to then, so callers have to look at the
    // code before they use it.
    for (uint32_t i = 0; i < count && !rh_failed(rc); ++i) {
        updateProgressIndicator(i + 1);
        auto* record = slot<Record>(cache);
        Object* object = nullptr;
        if (rc = next(record); !rh_failed(rc))
            if (rc = update(&object, record); !rh_failed(rc))
                objects.push_back(object);
    }
    // Tests the code of the request, not rc: if 5 records were announced and the third fails, the
    // indicator was started and must still be ended. The condition has to stay in step with the
    // one that starts it.
    if (!rh_failed(static_cast<int32_t>(all)) && count != 0)
        endProgressIndicator();
    LOCALASSERT(release() == 0);
    return rc;
}

int32_t readProcessors(std::vector<tagHPROC*>& procs)
{
    uint32_t count = 0;
    // The request stands in a statement of its own because count is passed by value. Inside the
    // argument list of readTop, the order of evaluation would be open and count could be copied
    // while still 0.
    const uint32_t all = rhPRI_all(&count);
    return readTop(all, count, kProcessorsMsg, kProcessorsProcessingMsg, lhPRICache, rhPRI_next, HProc_updateFromLHPRI,
                   rhPRI_release, procs);
}

// The OXIM flag and the channel subsystems, in both processor passes.
int32_t readProcessorBase(tagHPROC* proc)
{
    // Once the flag is known the request is skipped, which spares it in the second pass; the
    // channel subsystems are read again each time.
    if (proc->ulOXIMKnown == 0)
        if (const int32_t rc = HProc_updateOXIMFlag(proc); rh_failed(rc))
            return rc;
    return readChannelSubsystems(proc);
}

// The order matters: subsystems, then partitions, then CHPIDs, which need the partition set filled
// here. The set lives for one processor only and is deleted on failure too.
int32_t readProcessorDetails(tagHPROC* proc)
{
    OCL partitions = ocl_new(8);
    int32_t rc = readProcessorBase(proc);
    if (!rh_failed(rc))
        rc = readPartitions(proc, &partitions);
    if (!rh_failed(rc))
        rc = readChpids(proc, partitions);
    ocl_del(partitions);
    return rc;
}

} // namespace

int32_t hiRefresh_readSwitches(std::vector<tagHSWITCH*>& switches)
{
    uint32_t count = 0;
    // Made before the call to readTop, as for the processors, so that count is filled when it is
    // copied.
    const uint32_t all = rhSWI_all(&count);
    return readTop(all, count, kSwitchesMsg, kSwitchesProcessingMsg, lhSWICache, rhSWI_next, HSwitch_updateFromLHSWI,
                   rhSWI_release, switches);
}

// Each switch has a request, an indicator and a release of its own. The reply is released before
// the loop condition looks at rc, so a failing port does not leave it open.
int32_t hiRefresh_readPorts(const std::vector<tagHSWITCH*>& switches)
{
    int32_t rc = 0;
    for (size_t s = 0; s < switches.size() && !rh_failed(rc); ++s) {
        tagHSWITCH* sw = switches[s];
        uint32_t count = 0;
        rc = static_cast<int32_t>(rhPOI_allFromHost(sw->ulSwitchNum, &count));
        const Step step(formatted(RingString(kPortsMsg), static_cast<unsigned long>(sw->ulSwitchNum)),
                        rh_failed(rc) ? 0 : count, 25);
        for (uint32_t i = 0; i < count && !rh_failed(rc); ++i) {
            step.at(i);
            auto* record = slot<LHPOI>(lhPOICache);
            uint32_t lists = 0;
            tagHPORT* port = nullptr;
            // The port must be linked to its switch before its lists are reconciled; a port's
            // lists may be of all three kinds, with no partition set to match.
            if (rc = rhPOI_nextPOI(record, &lists); !rh_failed(rc))
                if (rc = HPort_updateFromLHPOI(&port, record); !rh_failed(rc))
                    if (rc = HObjs_link(port, sw); !rh_failed(rc))
                        rc = readLists(port, lists, rhPOI_nextCII, nullptr, hiRefresh_reconcilePortLinks);
        }
        LOCALASSERT(rhPOI_releaseFromHost() == 0);
    }
    return rc;
}

// Works in two phases for each switch: all its configurations are read and linked first, then each
// one fetches its port configurations. A failure in the first phase skips the second and the
// remaining switches.
int32_t hiRefresh_readSwitchConfigs(const std::vector<tagHSWITCH*>& switches)
{
    int32_t rc = 0;
    for (size_t s = 0; s < switches.size() && !rh_failed(rc); ++s) {
        tagHSWITCH* sw = switches[s];
        uint32_t count = 0;
        rc = static_cast<int32_t>(rhSCI_all(sw->ulSwitchNum, &count));
        const Step step(formatted(RingString(kConfigsMsg), static_cast<unsigned long>(sw->ulSwitchNum)),
                        rh_failed(rc) ? 0 : count, 1);
        // Holds the configurations beyond the release of their reply; it is built anew for each
        // switch, so no configuration is refreshed twice through it.
        std::vector<tagHSWITCHCONFIG*> configs;
        for (uint32_t i = 0; i < count && !rh_failed(rc); ++i) {
            step.at(i);
            auto* record = slot<LHSCI>(lhSCICache);
            tagHSWITCHCONFIG* config = nullptr;
            if (rc = rhSCI_next(record); !rh_failed(rc))
                if (rc = HSwitchConfig_updateFromLHSCI(&config, record); !rh_failed(rc))
                    if (rc = HObjs_link(config, sw); !rh_failed(rc))
                        configs.push_back(config);
        }
        LOCALASSERT(rhSCI_release() == 0);
        // The port configurations are a request of their own, after the
        // configurations' reply is released.
        for (size_t i = 0; i < configs.size() && !rh_failed(rc); ++i)
            rc = HSwitchConfig_refreshPortConfigs(configs[i]);
    }
    return rc;
}

// Each stage runs only while rc is good, so the code returned is that of the first stage that
// failed, and what earlier stages read stays in place. Stages must not be swapped lightly: ports
// and configurations need the switches vector, and control units come before the devices that link
// to them.
int32_t hiRefresh_readUPKO()
{
    hiProcSupport_discard();
    std::vector<tagHPROC*> procs;
    int32_t rc = readProcessors(procs);
    // This pass finishes for all processors before the first one gets its partitions and CHPIDs in
    // the next loop.
    for (size_t i = 0; i < procs.size() && !rh_failed(rc); ++i)
        rc = readProcessorBase(procs[i]);
    for (size_t i = 0; i < procs.size() && !rh_failed(rc); ++i)
        rc = readProcessorDetails(procs[i]);
    // Filled by the switch read and then shared by the port and configuration reads, which walk it
    // in the same host order.
    std::vector<tagHSWITCH*> switches;
    if (!rh_failed(rc))
        rc = hiRefresh_readSwitches(switches);
    if (!rh_failed(rc))
        rc = hiRefresh_readPorts(switches);
    if (!rh_failed(rc))
        rc = hiRefresh_readSwitchConfigs(switches);
    if (!rh_failed(rc))
        rc = hiRefresh_readControlUnits();
    if (!rh_failed(rc))
        rc = hiRefresh_readDevices();
    if (!rh_failed(rc))
        rc = hiRefresh_readOSConfigs(false, "");
    if (!rh_failed(rc))
        rc = hiRefresh_readDeviceOSData();
    if (!rh_failed(rc))
        rc = hiRefreshFetchSCTCSemiliteDataOnHost();
    return rc;
}
