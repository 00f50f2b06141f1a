// The remote-copy wizard's paths (TWILWizardData::computePaths) for one pair
// of logical control units of the large installation at factor 1 and 4 (the
// argument), with remote-copy links between its DASD control units: the
// source and target of the first link, their interfaces, and every link of
// the installation there to be looked through.
#include <benchmark/benchmark.h>

#include <memory>

#include "di/cuint.h"
#include "main/twil/twilpaths.h"
#include "support/host_model.h"
#include "support/large_install.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

struct Installation {
    int64_t factor = 0;
    kwbtest::HostModel host;
    kwbtest::LargeInstallation model;
};

Installation& installation(int64_t factor)
{
    static std::unique_ptr<Installation> current;
    if (current != nullptr && current->factor == factor)
        return *current;
    const bool built = current != nullptr;
    current.reset();
    kwbtest::restartLargeInstallationPools(built);
    current = std::make_unique<Installation>();
    current->factor = factor;
    kwbtest::LargeInstallationOptions options;
    options.remoteCopyLinks = true;
    current->model = kwbtest::buildLargeInstallation(current->host, static_cast<int32_t>(factor), options);
    return *current;
}

void BM_ComputePaths(benchmark::State& state)
{
    Installation& in = installation(state.range(0));
    if (in.model.remoteCopyLinks.empty()) {
        state.SkipWithError("no remote-copy links");
        return;
    }
    const tagCUINTCU* first = in.model.remoteCopyLinks.front();
    TWILWizardData data;
    data.source = LCUInfo(cuIntCu_getSourceHCu(first));
    data.target = LCUInfo(cuIntCu_getHCu(first));
    data.source.getCuInts(data.sourceInterfaces);
    data.target.getCuInts(data.targetInterfaces);
    for (auto _ : state) {
        data.computePaths();
        benchmark::DoNotOptimize(data.candidatePairs.data());
    }
    state.counters["links"] = static_cast<double>(in.model.remoteCopyLinks.size());
    state.counters["reachable"] = static_cast<double>(data.reachableSources.size());
    if (data.reachableSources.empty())
        state.SkipWithError("no source reaches the target");
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    for (int64_t factor : {1, 4})
        benchmark::RegisterBenchmark("BM_ComputePaths", BM_ComputePaths)->Arg(factor)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
