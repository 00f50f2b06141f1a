// The CHPID aggregation wizard over the large installation at factors 1 and
// 4: the target page's list (every machine's channel paths judged by their
// lower end and host port, the kept ones sorted), and the report of an
// aggregation of eight sources onto a target of one switch and channel
// subsystem: both recordings of the control units and the switch ports, and
// the texts; and the target list with the caches emptied before it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_sizes.h"
#include "cold_caches.h"
#include "di/find.h"
#include "di/subsystp.h"
#include "main/connect/pmreport.h"
#include "main/utilities/chpaggr.h"
#include "main/utilities/chpagrpt.h"
#include "objs/oclcpp.h"
#include "objs/records_dir.h"
#include "objs/records_host.h"
#include "objs_main.h"
#include "support/host_model.h"
#include "support/large_install.h"

namespace {

struct Installation {
    int64_t factor = 0;
    std::unique_ptr<kwbtest::HostModel> host;
    std::vector<tagMACHINE*> machines;
    tagHCHPID* target = nullptr;
    std::vector<tagHCHPID*> sources;
};

const Installation& installationOf(int64_t factor)
{
    static Installation in;
    if (in.factor == factor)
        return in;
    kwbtest::restartLargeInstallationPools(in.factor != 0);
    in.factor = factor;
    in.host = std::make_unique<kwbtest::HostModel>();
    subsystp_createDefault();
    const kwbtest::LargeInstallation built = kwbtest::buildLargeInstallation(*in.host, static_cast<int32_t>(factor));
    in.machines = built.machines;
    // The first switch and channel subsystem with nine CHPIDs on it.
    std::map<std::pair<const tagHSWITCH*, const void*>, std::vector<tagHCHPID*>> bySwitch;
    in.target = nullptr;
    in.sources.clear();
    for (tagPATH* path : built.directorPaths) {
        tagHCHPID* chpid = path_findHChpid(path);
        if (chpid == nullptr || chpid->lpHPort == nullptr)
            continue;
        auto& group = bySwitch[{chpid->lpHPort->lpHSwitch, chpid->lpChpidProc}];
        if (group.empty() || group.front()->ulCssId == chpid->ulCssId)
            group.push_back(chpid);
        if (group.size() == 9) {
            in.target = group.front();
            in.sources.assign(group.begin() + 1, group.end());
            break;
        }
    }
    return in;
}

// `cold`: the caches emptied before each pass (bench_coldCaches).
void targetList(benchmark::State& state, bool cold)
{
    const Installation& in = installationOf(state.range(0));
    int32_t kept = 0;
    for (auto _ : state) {
        if (cold)
            bench_coldCaches(state);
        OclTemplate<tagMACHINE> machines(16);
        chpaggr_childChpids(0, -1, machines.getOclRef());
        kept = 0;
        for (int32_t i = 0; i < machines.size(); ++i) {
            OclTemplate<tagPATH> paths(256);
            kept += chpaggr_childChpids(reinterpret_cast<ExplbObject>(machines.at(i)), 0, paths.getOclRef());
        }
        benchmark::DoNotOptimize(kept);
    }
    state.counters["machines"] = static_cast<double>(in.machines.size());
    state.counters["targets"] = static_cast<double>(kept);
}

void BM_TargetList(benchmark::State& state)
{
    targetList(state, false);
}

// The list from memory: at factor 1 its records stay cached between warm
// passes, at factor 4 they do not.
void BM_TargetListCold(benchmark::State& state)
{
    targetList(state, true);
}

void BM_AggregationReport(benchmark::State& state)
{
    const Installation& in = installationOf(state.range(0));
    if (in.target == nullptr) {
        state.SkipWithError("no switch with nine CHPIDs of one channel subsystem");
        return;
    }
    std::vector<tagDIRSOC*> sockets{in.target->lpHPort->lpDirSoc};
    for (tagHCHPID* source : in.sources)
        sockets.push_back(source->lpHPort->lpDirSoc);
    size_t length = 0;
    for (auto _ : state) {
        ChpidAggregationReport report;
        ChangeReportData changes;
        report.recordBefore(in.target, in.sources);
        pmrpt_snapshotBefore(changes, sockets);
        report.recordAfter(in.target, in.sources);
        pmrpt_snapshotAfter(changes, sockets);
        std::string text;
        ChpidAggregationReport::writeChosenChpids(text, in.target, in.sources);
        report.write(text);
        pmrpt_reportLength(changes, text);
        length = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["characters"] = static_cast<double>(length);
}

BENCHMARK(BM_TargetList)->Apply(bench_factors);
BENCHMARK(BM_TargetListCold)->Apply(bench_factors);
BENCHMARK(BM_AggregationReport)->Apply(bench_factors);

} // namespace

KWB_OBJS_BENCHMARK_MAIN()
