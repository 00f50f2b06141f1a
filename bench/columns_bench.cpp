// One refresh of the control-unit list: every host control unit of the large
// installation asks its "Has missing routes", "CUADD" and "Devices" columns,
// at N (factor 1, about 1,000 CUs) and 4N (factor 4, about 4,000 CUs, 16-32
// attachments each). Nothing is cached between cells, so a refresh should
// grow about four times.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "di/columns.h"
#include "di/connect.h"
#include "installation.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

void BM_RefreshControlUnitList(benchmark::State& state)
{
    const kwbbench::Installation& in = kwbbench::installation(state.range(0));
    std::vector<tagHEADER*> cus;
    getAllObjectsOfType(TYPE_HCU, cus);
    int64_t missing = 0;
    size_t characters = 0;
    for (auto _ : state) {
        missing = 0;
        characters = 0;
        for (const tagHEADER* cu : cus) {
            missing += columns_getNonstandardBoolValue("Control Unit", "Has missing routes", cu);
            characters += std::strlen(columns_getNonstandardTextValue("Control Unit", "CUADD", cu));
            characters += std::strlen(columns_getNonstandardTextValue("Control Unit", "Devices", cu));
        }
        benchmark::DoNotOptimize(characters);
    }
    state.counters["cus"] = static_cast<double>(cus.size());
    state.counters["attachments"] = in.model.attachments;
    state.counters["missing"] = static_cast<double>(missing);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    for (int64_t factor : {1, 4})
        benchmark::RegisterBenchmark("BM_RefreshControlUnitList", BM_RefreshControlUnitList)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
