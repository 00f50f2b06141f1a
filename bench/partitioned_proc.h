// An MDF machine's processor of one channel subsystem with 60 partitions
// LP0 to LP59 and shared CHPIDs 00 up, each with the first 59 partitions in
// its access list: the partition and CHPID list benchmarks' processor.
#pragma once

#include <string>
#include <vector>

#include "di/bind.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/view.h"
#include "hi/hproc.h"
#include "objs/obuhcp.h"
#include "support/host_model.h"

struct PartitionedProcessor {
    static constexpr int kPartitions = 60;
    tagHCP* css = nullptr;
    tagHPART* last = nullptr; // in no CHPID's lists
    std::vector<tagHCHPID*> chpids;
};

inline PartitionedProcessor buildPartitionedProcessor(kwbtest::HostModel& host, const char* id, uint32_t count)
{
    constexpr uint32_t shared = 3;
    constexpr uint32_t type = 26;
    tagHPROC* proc = host.proc(id, true);
    HCS_bindToNewPCS(host.cs(proc, 0));
    HProc_bindToMachine(proc, machine_saveNew(MACHINE_STYLE_MDF, id));
    std::vector<tagHPART*> parts;
    for (int i = 0; i < PartitionedProcessor::kPartitions; ++i)
        parts.push_back(host.part(proc, ("LP" + std::to_string(i)).c_str(), 0, static_cast<uint32_t>(i + 1)));
    PartitionedProcessor built;
    for (uint32_t n = 0; n < count; ++n) {
        tagHCHPID* chpid = host.chpid(proc, n, 0, type, shared);
        HChpid_bindToMachine(chpid, HChpid_machine(chpid), false);
        for (int i = 0; i + 1 < PartitionedProcessor::kPartitions; ++i)
            host.chpidPart(chpid, parts[static_cast<size_t>(i)], 2);
        built.chpids.push_back(chpid);
    }
    built.css = HProc_getHCP(proc, 0);
    built.last = parts.back();
    return built;
}
