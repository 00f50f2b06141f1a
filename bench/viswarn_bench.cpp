// The recomputation of every visual-warning mask (viswarn_setViswarnFlags(1),
// which runs before each repaint) over the large installation at N and 4N
// (factor 1 and 4), with every warning of the options dialog on and with
// only the physical-route warnings. Each pass visits every record of its
// type once, with set comparisons per object.
#include <benchmark/benchmark.h>

#include "di/viswarn.h"
#include "installation.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

using kwbbench::installation;

void BM_SetViswarnFlags(benchmark::State& state)
{
    const kwbbench::Installation& i = installation(state.range(0));
    setVisWarnOptions(static_cast<uint32_t>(state.range(1)));
    for (auto _ : state)
        viswarn_setViswarnFlags(1);
    state.counters["chpids"] = i.model.chpids;
    state.counters["cus"] = i.model.controlUnits;
    state.counters["devices"] = i.model.devices;
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    // By size first, so that each installation is built once.
    for (int64_t factor : {1, 4})
        for (int64_t options : {0x3FF, 0x4})
            benchmark::RegisterBenchmark("BM_SetViswarnFlags", BM_SetViswarnFlags)
                ->Args({factor, options})
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
