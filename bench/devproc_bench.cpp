// What DEVICE_PROCESSOR works out on opening over every device of the large
// installation (16,000 at factor 1, 64,000 at factor 4), each attached to 8
// or 32 channel subsystems of eight further processors of four each: the
// rows (the first attachment met of each processor or channel subsystem)
// and whether every device is attached where the first is.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <utility>

#include "bench_sizes.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/view.h"
#include "hi/hdev.h"
#include "hi/hproc.h"
#include "installation.h"
#include "main/devcre5.h"
#include "objs/oclcpp.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

constexpr int32_t PROCESSORS = 8;
constexpr uint32_t CSS_PER_PROCESSOR = 4;

// The installation's devices with their attachments, made once per factor
// and attachment count.
OCL attachedDevices(int64_t factor, int64_t attachments)
{
    static std::pair<int64_t, int64_t> madeFor{0, 0};
    static OclTemplate<tagHDEV>* devices = nullptr;
    if (madeFor == std::pair{factor, attachments})
        return devices->getOcl();
    delete devices;
    kwbbench::forgetInstallation();
    kwbbench::Installation& i = kwbbench::installation(factor);
    std::vector<std::pair<tagHPROC*, uint32_t>> places;
    for (int32_t p = 0; p < PROCESSORS; ++p) {
        char id[16] = {};
        std::snprintf(id, sizeof id, "DP%d", p);
        tagHPROC* proc = i.host.proc(id, true);
        for (uint32_t css = 0; css < CSS_PER_PROCESSOR; ++css) {
            i.host.cs(proc, css);
            places.emplace_back(proc, css);
        }
        HProc_bindToMachine(proc, machine_saveNew(MACHINE_STYLE_CORVELL, id));
        setCurrentView(proc);
    }
    devices = new OclTemplate<tagHDEV>(70000);
    HDev_allSet(devices->getOclRef());
    for (tagHDEV* device : devices->toVector())
        for (int64_t a = 0; a < attachments; ++a)
            i.host.devProc(device, places[static_cast<size_t>(a)].first, places[static_cast<size_t>(a)].second);
    madeFor = {factor, attachments};
    return devices->getOcl();
}

void BM_Rows(benchmark::State& state)
{
    OCL devices = attachedDevices(state.range(0), state.range(1));
    size_t rows = 0;
    for (auto _ : state) {
        const std::vector<DevProcRow> made = devcre5_processorRows(devices);
        rows = made.size();
        benchmark::DoNotOptimize(made.data());
    }
    state.counters["devices"] = static_cast<double>(ocl_size(devices));
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_SameProcessors(benchmark::State& state)
{
    OCL devices = attachedDevices(state.range(0), state.range(1));
    bool same = false;
    for (auto _ : state) {
        same = devcre5_sameProcessors(devices);
        benchmark::DoNotOptimize(same);
    }
    state.counters["devices"] = static_cast<double>(ocl_size(devices));
    state.counters["same"] = same ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    for (int64_t factor : bench_sizes({1, 4}))
        for (int64_t attachments : {8, 32}) {
            benchmark::RegisterBenchmark("BM_Rows", BM_Rows)
                ->Args({factor, attachments})
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_SameProcessors", BM_SameProcessors)
                ->Args({factor, attachments})
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
