// The query function against the performance server stand-in on loopback:
// 10^4 requests in 100 calls of 100, every seventh reply closing the
// connection, so that the retry on a new connection is part of the figure.
#include <benchmark/benchmark.h>

#include <cstring>

#include "loadrun.h"
#include "perf/dxrquery.h"
#include "perfserver.h"

namespace {

void BM_QueryCallsOverAClosingConnection(benchmark::State& state)
{
    constexpr int calls = 100;
    constexpr int perCall = 100;
    kwbperfd::PerfServer server(kwbperfd::closingTable());
    DxrConnect connect{};
    std::strcpy(connect.host, "127.0.0.1");
    connect.port = server.port();
    for (auto _ : state) {
        if (kwbperfd::runClosingLoad(connect, calls, perCall, 7) != calls * perCall)
            state.SkipWithError("a call failed");
    }
    dxrCloseConnection(&connect);
    state.SetItemsProcessed(state.iterations() * calls * perCall);
    state.SetLabel("items are requests");
}
BENCHMARK(BM_QueryCallsOverAClosingConnection)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
