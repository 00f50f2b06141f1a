// The relationship iterators over the large installation at N and 4N
// (factor 1 and 4): the CU interfaces of each director with its chained
// ones, of each path cabled to a director port, all paths, the paths of each
// machine with and without the floating ones, and the connected CU
// interfaces of every controller.
#include <benchmark/benchmark.h>

#include "di/pathquery.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "installation.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

using kwbbench::Installation;
using kwbbench::installation;

// Runs one per-source query over all sources in each round and sums the counts it returns. Items
// are the sources, not the objects found: with 10 sources and 3 finds each, "found" is 30 while
// the item rate counts 10 a round.
template <class Sources, class Call> void run(benchmark::State& state, const Sources& sources, Call call)
{
    int64_t found = 0;
    for (auto _ : state) {
        // Starts again each round, so the counter shows one round's finds however many rounds the
        // library chooses.
        found = 0;
        for (const auto* source : sources) {
            // A fresh list for each source, so its making and deletion are part of the time
            // measured. The call gets the list's address, and the handle deleted is the one the
            // call leaves there.
            OCL list = ocl_new(8);
            found += call(source, &list);
            ocl_del(list);
        }
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sources.size()));
}

void BM_DirCuIntSetWithChained(benchmark::State& state)
{
    // Fetched ahead of the timed loop, so a build is never measured. The library may enter this
    // function several times while it settles the round count; the same factor then returns the
    // installation already built. The reference holds until another factor is asked for.
    const Installation& i = installation(state.range(0));
    run(state, i.model.directors, [](const tagDIR* dir, OCL* list) { return dir_cuIntSet(dir, list, true); });
}

void BM_PathCuIntSet(benchmark::State& state)
{
    const Installation& i = installation(state.range(0));
    run(state, i.model.directorPaths, [](const tagPATH* path, OCL* list) { return path_cuIntSet(path, list); });
}

void BM_PathAllSet(benchmark::State& state)
{
    // Only the filled pools are needed here: the query takes no source object, which is also why
    // this benchmark has its own loop.
    installation(state.range(0));
    int32_t found = 0;
    for (auto _ : state) {
        OCL list = ocl_new(8);
        found = path_allSet(&list);
        ocl_del(list);
    }
    state.counters["found"] = found;
    // Items are the paths found, unlike in run(). The last round's count stands for every round,
    // since nothing changes the model between them.
    state.SetItemsProcessed(state.iterations() * found);
}

void BM_MachinePathSet(benchmark::State& state)
{
    const Installation& i = installation(state.range(0));
    run(state, i.model.machines, [](const tagMACHINE* machine, OCL* list) { return machine_pathSet(machine, list); });
}

void BM_MachinePathAllSet(benchmark::State& state)
{
    const Installation& i = installation(state.range(0));
    run(state, i.model.machines,
        [](const tagMACHINE* machine, OCL* list) { return machine_pathAllSet(machine, list); });
}

// The orphan-list upkeep's question of every controller.
void BM_ControllerConnectedCuInts(benchmark::State& state)
{
    const Installation& i = installation(state.range(0));
    // These queries return a count and fill no list, so no list cost enters the time.
    int64_t connected = 0;
    for (auto _ : state) {
        connected = 0;
        for (const tagCONTROLLER* controller : i.model.controllers)
            connected += controller_countConnectedCuInts(controller);
    }
    state.counters["connected"] = static_cast<double>(connected);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(i.model.controllers.size()));
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    // Must come before the benchmarks run, since the first of them builds an installation, which
    // needs the base library.
    kwbtest::startObjs();
    // By size first, so that each installation is built once.
    for (int64_t factor : {1, 4}) {
        // Registering runs nothing yet. With the loops the other way round, the six benchmarks
        // would alternate between the factors and cause twelve builds instead of two.
        benchmark::RegisterBenchmark("BM_DirCuIntSetWithChained", BM_DirCuIntSetWithChained)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_PathCuIntSet", BM_PathCuIntSet)->Arg(factor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_PathAllSet", BM_PathAllSet)->Arg(factor)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_MachinePathSet", BM_MachinePathSet)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_MachinePathAllSet", BM_MachinePathAllSet)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ControllerConnectedCuInts", BM_ControllerConnectedCuInts)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
