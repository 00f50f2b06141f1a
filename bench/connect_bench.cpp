// The connect engine over the large installation of connect_install.h, each
// CU interface cabled through its two patchports to its path or director
// socket, with the orphan lists kept; and the checks alone over the same
// pairs. The checks run first, then one round of connecting, then the cut
// positions of every CU interface, then one round of disconnecting every
// connection again, on one installation.
#include <benchmark/benchmark.h>

#include <vector>

#include "connect_install.h"
#include "di/connect.h"
#include "di/physobj.h"
#include "objs_main.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

using connectbench::buildInstallation;
using connectbench::kCuInts;
using connectbench::Pair;

const std::vector<Pair>& installation()
{
    static const std::vector<Pair> pairs = buildInstallation();
    return pairs;
}

void BM_CheckThePairsOnly(benchmark::State& state)
{
    const std::vector<Pair>& pairs = installation();
    for (auto _ : state) {
        int allowed = 0;
        for (const Pair& p : pairs)
            allowed += canConnectPatchport(p.first, p.upper, nullptr) && canConnectPhysically(p.cu, p.upper, nullptr);
        benchmark::DoNotOptimize(allowed);
    }
    state.SetItemsProcessed(state.iterations() * kCuInts);
}
BENCHMARK(BM_CheckThePairsOnly)->Unit(benchmark::kMillisecond);

void BM_ConnectThroughTwoPatchports(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Pair& p : installation()) {
            connectPatchport(p.first, p.upper);
            connectPatchport(p.second, p.first.getOtherSideOfPatchport());
            connectPhysically(p.cu, p.upper);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCuInts);
}
// Connecting changes the installation: one round.
BENCHMARK(BM_ConnectThroughTwoPatchports)->Unit(benchmark::kMillisecond)->Iterations(1);

// A benchmark run alone finds the installation as the ones before it left it.
void ensureConnected()
{
    for (const Pair& p : installation()) {
        if (p.cu.hasLogicalConnection())
            continue;
        connectPatchport(p.first, p.upper);
        connectPatchport(p.second, p.first.getOtherSideOfPatchport());
        connectPhysically(p.cu, p.upper);
    }
}

void BM_DisconnectPositions(benchmark::State& state)
{
    ensureConnected();
    for (auto _ : state) {
        size_t positions = 0;
        for (const Pair& p : installation())
            positions += getDisconnectPositions(p.cu).size();
        benchmark::DoNotOptimize(positions);
    }
    state.SetItemsProcessed(state.iterations() * kCuInts);
}
BENCHMARK(BM_DisconnectPositions)->Unit(benchmark::kMillisecond);

// Every connection apart: the CU interface from its chain, the chain from
// its path or socket, and the two patchports from each other.
void BM_DisconnectEveryConnection(benchmark::State& state)
{
    ensureConnected();
    for (auto _ : state) {
        for (const Pair& p : installation()) {
            physObj_disconnectPhysically(reinterpret_cast<tagHEADER*>(p.cu.getObject()));
            physObj_disconnectPhysically(reinterpret_cast<tagHEADER*>(p.upper.getObject()));
            disconnectPatchport(p.second, nullptr);
        }
    }
    for (const Pair& p : installation())
        if (p.cu.isConnected() || p.upper.isConnected() || p.first.isConnected() || p.second.isConnected())
            state.SkipWithError("a connection is left");
    state.SetItemsProcessed(state.iterations() * kCuInts);
}
BENCHMARK(BM_DisconnectEveryConnection)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

KWB_OBJS_BENCHMARK_MAIN()
