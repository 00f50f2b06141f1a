// The port move change report over the large installation at factors 1 and
// 4 (CHPIDs, CU-CHPID definitions and host ports growing together): both
// snapshots of a 64-port move on the first director, taken as the source
// ports and the next 64 as their targets, with the pairing and the three
// sections; and one target with 256 before and 256 after rows whose port
// indexes run the other way, the pairing's worst search.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench_sizes.h"
#include "di/dirsoc.h"
#include "di/subsystp.h"
#include "main/connect/pmreport.h"
#include "objs/records_dir.h"
#include "objs/records_host.h"
#include "objs_main.h"
#include "support/host_model.h"
#include "support/large_install.h"

namespace {

struct Installation {
    int64_t factor = 0;
    std::unique_ptr<kwbtest::HostModel> host;
    std::vector<tagDIRSOC*> sources;
    std::vector<tagDIRSOC*> targets;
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
    tagDIR* dir = built.directors.front();
    in.sources.clear();
    in.targets.clear();
    for (int32_t port = 0; port < 64; ++port) {
        in.sources.push_back(dir_findDirSoc(dir, port));
        in.targets.push_back(dir_findDirSoc(dir, port + 64));
    }
    return in;
}

void BM_SixtyFourPortMoveReport(benchmark::State& state)
{
    const Installation& in = installationOf(state.range(0));
    size_t length = 0;
    size_t rows = 0;
    for (auto _ : state) {
        ChangeReportData report;
        pmrpt_snapshotBefore(report, in.sources);
        pmrpt_snapshotAfter(report, in.targets);
        std::string text;
        pmrpt_reportLength(report, text);
        length = text.size();
        rows = report.portConnections.size() + report.dynamicSwitches.size() + report.linkAddresses.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["characters"] = static_cast<double>(length);
}

void BM_OneTargetOf256BeforeAnd256After(benchmark::State& state)
{
    const Installation& in = installationOf(1);
    tagHPORT* target = in.targets.back()->lpHPort;
    std::vector<PortToX> rows;
    for (int32_t i = 0; i < 256; ++i) {
        rows.push_back({PMRPT_BEFORE, in.sources[static_cast<size_t>(i % 64)]->lpHPort, target, i});
        rows.push_back({PMRPT_AFTER, in.targets[static_cast<size_t>(i % 64)]->lpHPort, target, 255 - i});
    }
    size_t length = 0;
    for (auto _ : state) {
        ChangeReportData report;
        report.portConnections = rows;
        std::string text;
        pmrpt_writePortChanges(report, text);
        length = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["characters"] = static_cast<double>(length);
}

BENCHMARK(BM_SixtyFourPortMoveReport)->Apply(bench_factors);
BENCHMARK(BM_OneTargetOf256BeforeAnd256After)->Unit(benchmark::kMillisecond);

} // namespace

KWB_OBJS_BENCHMARK_MAIN()
