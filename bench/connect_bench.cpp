// The connect engine over the large installation of connect_install.h at
// scale 1 and 4 (the first argument), each CU interface cabled through its
// two patchports to its path or director socket, with the orphan lists kept;
// and the checks alone over the same pairs. The checks run first, then one
// round of connecting, then the cut positions of every CU interface, then
// one round of disconnecting every connection again. Each round first
// brings the installation, untimed, to the state it starts from, so that
// rounds repeat. Each gives the heap allocations per pair of its timed part.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_count.h"
#include "connect_install.h"
#include "di/connect.h"
#include "di/physobj.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

using connectbench::Pair;

void countAllocations(benchmark::State& state, int64_t allocations, size_t pairs)
{
    state.counters["allocs"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * static_cast<int64_t>(pairs));
}

struct Installation {
    int64_t scale = 0;
    std::vector<Pair> pairs;
};

const std::vector<Pair>& installation(int64_t scale)
{
    static std::unique_ptr<Installation> current;
    if (current != nullptr && current->scale == scale)
        return current->pairs;
    if (current != nullptr)
        connectbench::freeInstallation();
    current = std::make_unique<Installation>();
    current->scale = scale;
    current->pairs = connectbench::buildInstallation(static_cast<int>(scale));
    return current->pairs;
}

void connectPair(const Pair& p)
{
    connectPatchport(p.first, p.upper);
    connectPatchport(p.second, p.first.getOtherSideOfPatchport());
    connectPhysically(p.cu, p.upper);
}

void disconnectPair(const Pair& p)
{
    physObj_disconnectPhysically(reinterpret_cast<tagHEADER*>(p.cu.getObject()));
    physObj_disconnectPhysically(reinterpret_cast<tagHEADER*>(p.upper.getObject()));
    disconnectPatchport(p.second, nullptr);
}

bool anyConnected(const Pair& p)
{
    return p.cu.isConnected() || p.upper.isConnected() || p.first.isConnected() || p.second.isConnected();
}

void ensureConnected(const std::vector<Pair>& pairs)
{
    for (const Pair& p : pairs)
        if (!p.cu.hasLogicalConnection())
            connectPair(p);
}

void ensureDisconnected(const std::vector<Pair>& pairs)
{
    for (const Pair& p : pairs)
        if (anyConnected(p))
            disconnectPair(p);
}

void BM_CheckThePairsOnly(benchmark::State& state)
{
    const std::vector<Pair>& pairs = installation(state.range(0));
    ensureDisconnected(pairs);
    const int64_t before = kwbbench::heapAllocations();
    for (auto _ : state) {
        int allowed = 0;
        for (const Pair& p : pairs)
            allowed += canConnectPatchport(p.first, p.upper, nullptr) && canConnectPhysically(p.cu, p.upper, nullptr);
        benchmark::DoNotOptimize(allowed);
    }
    countAllocations(state, kwbbench::heapAllocations() - before, pairs.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
}

void BM_ConnectThroughTwoPatchports(benchmark::State& state)
{
    const std::vector<Pair>& pairs = installation(state.range(0));
    int64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ensureDisconnected(pairs);
        state.ResumeTiming();
        const int64_t before = kwbbench::heapAllocations();
        for (const Pair& p : pairs)
            connectPair(p);
        allocations += kwbbench::heapAllocations() - before;
    }
    countAllocations(state, allocations, pairs.size());
    for (const Pair& p : pairs)
        if (!p.cu.hasLogicalConnection())
            state.SkipWithError("a pair is left unconnected");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
}

void BM_DisconnectPositions(benchmark::State& state)
{
    const std::vector<Pair>& pairs = installation(state.range(0));
    ensureConnected(pairs);
    const int64_t before = kwbbench::heapAllocations();
    for (auto _ : state) {
        size_t positions = 0;
        for (const Pair& p : pairs)
            positions += getDisconnectPositions(p.cu).size();
        benchmark::DoNotOptimize(positions);
    }
    countAllocations(state, kwbbench::heapAllocations() - before, pairs.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
}

// Every connection apart: the CU interface from its chain, the chain from
// its path or socket, and the two patchports from each other.
void BM_DisconnectEveryConnection(benchmark::State& state)
{
    const std::vector<Pair>& pairs = installation(state.range(0));
    int64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ensureConnected(pairs);
        state.ResumeTiming();
        const int64_t before = kwbbench::heapAllocations();
        for (const Pair& p : pairs)
            disconnectPair(p);
        allocations += kwbbench::heapAllocations() - before;
    }
    countAllocations(state, allocations, pairs.size());
    for (const Pair& p : pairs)
        if (anyConnected(p))
            state.SkipWithError("a connection is left");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    // By scale first, so that each installation is built once. A round of
    // connecting or disconnecting changes the installation: one a repetition.
    for (int64_t scale : {1, 4}) {
        benchmark::RegisterBenchmark("BM_CheckThePairsOnly", BM_CheckThePairsOnly)
            ->Arg(scale)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ConnectThroughTwoPatchports", BM_ConnectThroughTwoPatchports)
            ->Arg(scale)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark("BM_DisconnectPositions", BM_DisconnectPositions)
            ->Arg(scale)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_DisconnectEveryConnection", BM_DisconnectEveryConnection)
            ->Arg(scale)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
