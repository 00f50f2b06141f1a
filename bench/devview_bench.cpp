// DEVICE_OSCONFIG's consistency checks over N = 1,000 and 4N = 4,000 devices
// defined to 4 OS configurations with 128 parameters (every eighth device
// with a value of its own, so that the definitions differ): the opening's
// comparison of the devices (defined counts, differing values and
// subchannel sets, the names that differ) and OK's (the entered parameters
// against the first device's, the no-change test). And the device view's
// painting of 40 visible device-OS rows over the N definitions in ranges of
// N / 40, with 5 parameter columns each marked where the range differs. Each
// walks the devices or the ranges once, so time(4N) over time(N) should stay
// near 4.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench_sizes.h"
#include "di/hdevosocl.h"
#include "hi/hdevostemp.h"
#include "hi/hopsys.h"
#include "main/dev/devoscheck.h"
#include "main/dev/devview.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "support/host_model.h"
#include "support/memory_dc.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

constexpr int kConfigurations = 4;
constexpr int kParameters = 128;
constexpr int kColumns = 5;
constexpr int kVisibleRows = 40;

struct Devices {
    std::vector<tagHDEV*> devices;
    std::vector<tagHOPSYS*> opsyss;
    HDevOSAttrs block{};
};

HDevOSAttrs attributes(int odd)
{
    std::vector<std::string> names;
    std::vector<std::string> values;
    for (int i = 0; i < kParameters; ++i) {
        char name[12] = {};
        std::snprintf(name, sizeof name, "P%03d", i);
        names.emplace_back(name);
        values.emplace_back(i == 3 && odd >= 0 ? std::to_string(odd) : "YES");
    }
    std::vector<std::pair<const char*, const char*>> parms;
    for (int i = 0; i < kParameters; ++i)
        parms.emplace_back(names[static_cast<size_t>(i)].c_str(), values[static_cast<size_t>(i)].c_str());
    return kwbtest::HostModel::attrs("6639A", "A", parms);
}

// The devices of each size, built once into one store.
Devices& devicesOf(int64_t count)
{
    static std::vector<std::pair<int64_t, Devices>> built;
    for (auto& [n, d] : built)
        if (n == count)
            return d;
    static bool started = false;
    if (!started) {
        op_allocPools();
        undo_initUOW();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        started = true;
    }
    static kwbtest::HostModel host;
    Devices d;
    for (int c = 0; c < kConfigurations; ++c) {
        const std::string id = "S" + std::to_string(count) + "_" + std::to_string(c);
        tagHOPSYS* opsys = host.opsys(id.c_str());
        opsys->ulType = 1;
        d.opsyss.push_back(opsys);
    }
    const uint32_t base = static_cast<uint32_t>(built.size()) * 0x8000;
    const HDevOSAttrs common = attributes(-1);
    for (int64_t i = 0; i < count; ++i) {
        tagHDEV* device = host.dev((base + static_cast<uint32_t>(i)) << 16, "6639A");
        const HDevOSAttrs own = i % 8 == 7 ? attributes(static_cast<int>(i)) : common;
        for (tagHOPSYS* opsys : d.opsyss)
            host.devOS(device, opsys, own);
        d.devices.push_back(device);
    }
    d.block = common;
    d.block.aEntries[5].bUpdate = 1;
    built.emplace_back(count, d);
    return built.back().second;
}

void BM_OpenChecks(benchmark::State& state)
{
    Devices& d = devicesOf(state.range(0));
    DevOsAgreement a;
    for (auto _ : state) {
        a = devos_compareDevices(d.devices, d.opsyss);
        benchmark::DoNotOptimize(a.defined);
    }
    state.counters["devices"] = static_cast<double>(d.devices.size());
    state.counters["differing names"] = static_cast<double>(a.differingNames.size());
}

void BM_OkChecks(benchmark::State& state)
{
    Devices& d = devicesOf(state.range(0));
    bool nothing = false;
    for (auto _ : state) {
        const DevOsReview r = devos_reviewParameters(d.devices[0], d.opsyss, d.block);
        nothing = devos_nothingToSend(d.devices, d.opsyss, d.block, 0);
        benchmark::DoNotOptimize(r.names.data());
    }
    state.counters["nothing to send"] = nothing ? 1 : 0;
}

void BM_PaintRanges(benchmark::State& state)
{
    Devices& d = devicesOf(state.range(0));
    OCL sorted = ocl_new(static_cast<int32_t>(d.devices.size()));
    hiHOpsys_HDevOSSet(d.opsyss[0], &sorted);
    HDevOSOcl_sort(sorted);
    DeviceFilter attributes;
    devview_initAttributes(&attributes, 1, 0);
    attributes.columnCount[0] = kColumns;
    for (int i = 0; i < kColumns; ++i)
        std::snprintf(attributes.columnName[0][i], sizeof attributes.columnName[0][i], "P%03d", i + 2);
    DeviceView view{};
    view.mode = DEVVIEW_MODE_PARAMETERS;
    view.prefix = 1;
    view.numberX = 10;
    view.typeX = 60;
    view.columnCount = kColumns;
    for (int i = 0; i < kColumns; ++i)
        view.columnX[i] = 200 + 80 * i;
    const int32_t range = static_cast<int32_t>(d.devices.size()) / kVisibleRows;
    std::vector<DevViewOsRow> rows;
    for (int r = 0; r < kVisibleRows; ++r) {
        const auto* definition = reinterpret_cast<const tagHDEVOS*>(ocl_at(sorted, r * range));
        rows.push_back({&view, &attributes, definition, "+\t", range, sorted, definition->lpHDev});
    }
    kwbtest::MemoryDc dc(800, 20);
    for (auto _ : state)
        for (const DevViewOsRow& row : rows)
            devview_paintOsRow(dc.dc(), 0, 0, reinterpret_cast<LPARAM>(&row));
    state.counters["range"] = range;
    ocl_del(sorted);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    for (int64_t n : bench_sizes({1000, 4000})) {
        benchmark::RegisterBenchmark("BM_OpenChecks", BM_OpenChecks)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_OkChecks", BM_OkChecks)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_PaintRanges", BM_PaintRanges)->Arg(n)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
