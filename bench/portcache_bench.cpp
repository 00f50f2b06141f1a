// The port-to-port cache over the large installation at N and 4N (factor 1
// and 4): building it after dir_clearPortPortCache (the first question
// builds it whole), and the questions it answers once warm: the ports from
// each director to each director chained to it, and the related directors
// of each director. A build is one walk of every director's sockets, so it
// grows with the number of directors; a warm question is a map lookup.
#include <benchmark/benchmark.h>

#include <vector>

#include "di/dirchain.h"
#include "installation.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

using kwbbench::installation;

void BM_CacheBuild(benchmark::State& state)
{
    const kwbbench::Installation& i = installation(state.range(0));
    size_t duplicates = 0;
    for (auto _ : state) {
        dir_clearPortPortCache();
        std::vector<tagHEADER*> plugs;
        dir_getAllDupFabricPorts(&plugs);
        duplicates = plugs.size();
    }
    state.counters["directors"] = static_cast<double>(i.model.directors.size());
    state.counters["duplicates"] = static_cast<double>(duplicates);
}

void BM_PortsToChainedDirs(benchmark::State& state)
{
    const kwbbench::Installation& i = installation(state.range(0));
    int64_t queries = 0;
    for (auto _ : state) {
        queries = 0;
        for (const tagDIR* dir : i.model.directors) {
            std::vector<tagDIR*> chained;
            dir_getChainedDirs(dir, &chained);
            for (const tagDIR* other : chained) {
                std::vector<tagDIRPORT*> ports;
                benchmark::DoNotOptimize(dir_getDirPortsToDir(dir, other, &ports));
                ++queries;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * queries);
}

void BM_DirSet(benchmark::State& state)
{
    const kwbbench::Installation& i = installation(state.range(0));
    for (auto _ : state)
        for (const tagDIR* dir : i.model.directors) {
            OCL list = ocl_new(8);
            benchmark::DoNotOptimize(dir_dirSet(dir, &list));
            ocl_del(list);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(i.model.directors.size()));
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    // By size first, so that each installation is built once.
    for (int64_t factor : {1, 4}) {
        benchmark::RegisterBenchmark("BM_CacheBuild", BM_CacheBuild)->Arg(factor)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PortsToChainedDirs", BM_PortsToChainedDirs)
            ->Arg(factor)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_DirSet", BM_DirSet)->Arg(factor)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
