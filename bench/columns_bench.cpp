// One refresh of the control-unit list: every host control unit of the large
// installation asks its "Has missing routes", "CUADD" and "Devices" columns,
// at N (factor 1, about 1,000 CUs) and 4N (factor 4, about 4,000 CUs, 16-32
// attachments each). Nothing is cached between cells, so a refresh should
// grow about four times.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "di/columns.h"
#include "di/connect.h"
#include "support/large_install.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

struct Installation {
    int32_t factor = 0;
    kwbtest::HostModel host;
    kwbtest::LargeInstallation model;
    std::vector<tagHEADER*> cus;
};

Installation& installation(int32_t factor)
{
    static std::unique_ptr<Installation> current;
    if (current != nullptr && current->factor == factor)
        return *current;
    const bool built = current != nullptr;
    current.reset();
    kwbtest::restartLargeInstallationPools(built);
    current = std::make_unique<Installation>();
    current->factor = factor;
    current->model = kwbtest::buildLargeInstallation(current->host, factor);
    getAllObjectsOfType(TYPE_HCU, current->cus);
    return *current;
}

void BM_RefreshControlUnitList(benchmark::State& state)
{
    const Installation& in = installation(static_cast<int32_t>(state.range(0)));
    int64_t missing = 0;
    size_t characters = 0;
    for (auto _ : state) {
        missing = 0;
        characters = 0;
        for (const tagHEADER* cu : in.cus) {
            missing += columns_getNonstandardBoolValue("Control Unit", "Has missing routes", cu);
            characters += std::strlen(columns_getNonstandardTextValue("Control Unit", "CUADD", cu));
            characters += std::strlen(columns_getNonstandardTextValue("Control Unit", "Devices", cu));
        }
        benchmark::DoNotOptimize(characters);
    }
    state.counters["cus"] = static_cast<double>(in.cus.size());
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
