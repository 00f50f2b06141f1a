// The list of logical control units built afresh on the large installation
// at N (factor 4: some 4,000 CUs and 64,000 devices) and 4N: every CU a
// starting point once, the groups' devices walked and named in ranges.
#include <benchmark/benchmark.h>

#include "bench_sizes.h"
#include "di/lcuinfo.h"
#include "installation.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

void BM_LCUInfoListBuild(benchmark::State& state)
{
    const kwbbench::Installation& i = kwbbench::installation(state.range(0));
    int32_t groups = 0;
    for (auto _ : state) {
        LCUInfoList::deleteInstance();
        groups = LCUInfoList::getInstance().size();
    }
    LCUInfoList::deleteInstance();
    state.counters["CUs"] = i.model.controlUnits;
    state.counters["devices"] = i.model.devices;
    state.counters["groups"] = groups;
    state.SetItemsProcessed(state.iterations() * i.model.controlUnits);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    for (int64_t factor : bench_sizes({4, 16}))
        benchmark::RegisterBenchmark("BM_LCUInfoListBuild", BM_LCUInfoListBuild)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
