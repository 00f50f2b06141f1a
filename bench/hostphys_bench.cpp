// Finders and bindings between host and physical objects over a large
// model: HCu_find over 10^4 host CUs, HDev_findSet over 10^5 host devices
// (both walk their pools), and binding those devices to the devices of
// 4,000 strings.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "di/bind.h"
#include "di/find.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "hi/hdev.h"
#include "hi/hobj.h"
#include "objs/op.h"
#include "objs/undo.h"

namespace {

constexpr int kCus = 10000;
constexpr int kDevices = 100000;
constexpr int kStrings = 4000;
// Must divide evenly: 100000 / 4000 gives 25, so the strings supply exactly as many devices as
// there are host devices. With a remainder, the device list would end up shorter and the binding
// loop, which indexes both lists alike, would read past its end.
constexpr int kDevicesPerString = kDevices / kStrings;

struct Model {
    std::vector<tagHDEV*> hdevs;
    std::vector<tagDEVICE*> devices;
};

Model& model()
{
    static Model m;
    return m;
}

void buildModel()
{
    op_allocPools();
    undo_initUOW();
    // The pools and the unit of work have to stand before the first object is made below.
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    for (int c = 0; c < kCus; ++c) {
        auto* cu = reinterpret_cast<tagHCU*>(HObj_saveNew(TYPE_HCU));
        cu->ulCuNumber = static_cast<uint32_t>(c);
    }
    Model& m = model();
    for (int d = 0; d < kDevices; ++d) {
        tagHDEV* hdev = HDev_saveNew(static_cast<uint32_t>(d) << 16);
        // Each run of 25 host devices shares a serial: 0 to 24 get S00000, 25 gets S00001 and
        // 99999 gets S03999. The physical devices are made in the same runs, so one serial's host
        // devices are bound within one string.
        std::snprintf(hdev->szSerial, sizeof hdev->szSerial, "S%05d", d / kDevicesPerString);
        hdev->wHDevFlags = 1;
        m.hdevs.push_back(hdev);
    }
    tagSTRINGTYPE* type = stringtp_saveNew();
    for (int s = 0; s < kStrings; ++s) {
        tagUNIT* unit = unit_addToHos(hos_saveNew(type), "U");
        for (int d = 0; d < kDevicesPerString; ++d)
            m.devices.push_back(device_createInUnit(unit));
    }
}

void BM_HCuFind(benchmark::State& state)
{
    uint32_t number = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HCu_find(number));
        // 7919 has no common factor with 10000, so the lookups jump about (0, 7919, 5838) yet
        // reach every CU number before one repeats.
        number = (number + 7919) % kCus;
    }
}
BENCHMARK(BM_HCuFind)->Unit(benchmark::kMicrosecond);

void BM_HDevFindSet(benchmark::State& state)
{
    uint32_t number = 0;
    for (auto _ : state) {
        // Making and deleting the list is timed along with the search.
        OCL list = ocl_new(4);
        benchmark::DoNotOptimize(HDev_findSet(number, nullptr, &list));
        ocl_del(list);
        number = (number + 7919) % kDevices;
    }
}
BENCHMARK(BM_HDevFindSet)->Unit(benchmark::kMicrosecond);

// One iteration binds all 10^5 devices; the detach afterwards is not timed.
void BM_HDevBindToDevice(benchmark::State& state)
{
    Model& m = model();
    for (auto _ : state) {
        for (size_t i = 0; i < m.hdevs.size(); ++i)
            HDev_bindToDevice(m.hdevs[i], m.devices[i]);
        state.PauseTiming();
        // Every pass must start from unbound devices, or later ones would time rebinding.
        for (tagHDEV* hdev : m.hdevs)
            HDev_detachFromDevice(hdev);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kDevices);
}
BENCHMARK(BM_HDevBindToDevice)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Built once, outside all timing, since the three benchmarks share it.
    buildModel();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
