// The import's connections over the connect benchmark's installation: 10^4
// CU interfaces each joined to its path or director socket through its two
// patchports, record by record as CONNECT records come (the path or socket
// to the upper patchport, the two patchports, the CU interface to the lower
// one, half of them with the arguments the other way round); one round,
// then the mismatch resolution's disconnection of every CU interface.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "connect_install.h"
#include "di/importconn.h"
#include "objs_main.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

using connectbench::kCuInts;
using connectbench::Pair;

const std::vector<Pair>& installation()
{
    static const std::vector<Pair> pairs = connectbench::buildInstallation(1);
    return pairs;
}

bool importConnect(const ConnectionInterface& a, const ConnectionInterface& b, bool swapped, std::string& text)
{
    return swapped ? connectForImport(b, a, -1, text) : connectForImport(a, b, -1, text);
}

void BM_ConnectForImport(benchmark::State& state)
{
    std::string text;
    int refused = 0;
    for (auto _ : state) {
        bool swapped = false;
        for (const Pair& p : installation()) {
            refused += !importConnect(p.upper, p.first, swapped, text);
            refused += !importConnect(p.first.getOtherSideOfPatchport(), p.second, swapped, text);
            refused += !importConnect(p.cu, p.second.getOtherSideOfPatchport(), swapped, text);
            swapped = !swapped;
        }
    }
    if (refused != 0)
        state.SkipWithError(("refused: " + text).c_str());
    state.SetItemsProcessed(state.iterations() * kCuInts);
}
// Connecting changes the installation: one round.
BENCHMARK(BM_ConnectForImport)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_McfDisconnect(benchmark::State& state)
{
    int left = 0;
    for (auto _ : state) {
        for (const Pair& p : installation()) {
            auto* cu = reinterpret_cast<tagPHYSOBJ*>(p.cu.getObject());
            left += mcf_disconnect("CU", 0, cu, nullptr, 0, nullptr, 0) != 0;
        }
    }
    if (left != 0)
        state.SkipWithError("a connection survived");
    state.SetItemsProcessed(state.iterations() * kCuInts);
}
BENCHMARK(BM_McfDisconnect)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

KWB_OBJS_BENCHMARK_MAIN()
