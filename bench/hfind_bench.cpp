// Finding host objects by key: 10^5 CHPIDs by a walk of their pool and
// through the key tables, and 10^5 devices through the device index.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "hi/hdev.h"
#include "hi/hifind.h"
#include "hi/hitable.h"
#include "hi/hobj.h"
#include "hi/rhkey.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

// Times lookups by key over one model that is filled before the benchmarks run. The key tables and
// the device index are global state that outlives a single benchmark, so the CHPID benchmarks set
// up or remove the tables themselves before they measure. Keys and ids are kept beside the objects
// as these are created, then looked up in shuffled order.
constexpr int kProcs = 400;
constexpr int kChpidsPerProc = 250; // 10^5 CHPIDs
constexpr int kDevices = 100000;

struct Model {
    std::vector<RHKey> chpidKeys;
    std::vector<uint32_t> devIds;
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
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    Model& m = model();
    for (int p = 0; p < kProcs; ++p) {
        auto* proc = reinterpret_cast<tagHPROC*>(HObj_saveNew(TYPE_HPROC));
        // Gives names from P00000 to P00399, distinct for each processor, so equal CHPID numbers
        // under different processors still have different keys.
        std::snprintf(proc->szProcId, sizeof proc->szProcId, "P%05d", p);
        for (int c = 0; c < kChpidsPerProc; ++c) {
            auto* chpid = reinterpret_cast<tagHCHPID*>(HObj_saveNew(TYPE_HCHPID));
            chpid->ulChpid = static_cast<uint32_t>(c);
            chpid->lpChpidProc = proc;
            vla_append(proc->vlaHChpids, reinterpret_cast<intptr_t>(chpid));
            RHKey key;
            // The key repeats the name and number just stored, so a later lookup has an object to
            // match.
            RHKey_chpid(key, proc->szProcId, chpid->ulChpid, 0);
            m.chpidKeys.push_back(key);
        }
    }
    // The first 40000 device numbers have a second device, which the map holds.
    for (int d = 0; d < kDevices; ++d) {
        // d = 5 gives 0x00050000 and d = 60005 gives 0x00050001: the same device number, told
        // apart by the low half.
        uint32_t id = (static_cast<uint32_t>(d % 60000) << 16) | static_cast<uint32_t>(d / 60000);
        HDev_saveNew(id);
        m.devIds.push_back(id);
    }
}

// Works on a copy, so the model keeps its order. The fixed seed gives lists of equal length the
// same permutation, so both CHPID benchmarks look up the same sequence.
template <typename T> std::vector<T> shuffled(std::vector<T> v)
{
    std::shuffle(v.begin(), v.end(), std::mt19937(42));
    return v;
}

void BM_HFindChpidByPoolWalk(benchmark::State& state)
{
    // With no key tables, HFind has to walk the pool.
    hitable_destroy();
    std::vector<RHKey> keys = shuffled(model().chpidKeys);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HFind(keys[i]));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_HFindChpidByPoolWalk)->Unit(benchmark::kMicrosecond);

void BM_KeyTablesFill(benchmark::State& state)
{
    for (auto _ : state) {
        // Timed along with the fill: from the second pass on, this drops the tables of the pass
        // before.
        hitable_destroy();
        hitable_create();
        hitable_fill("Loading");
    }
    hitable_destroy();
}
BENCHMARK(BM_KeyTablesFill)->Unit(benchmark::kMillisecond);

void BM_HFindChpidByKeyTables(benchmark::State& state)
{
    hitable_destroy();
    hitable_create();
    hitable_fill("Loading");
    std::vector<RHKey> keys = shuffled(model().chpidKeys);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HFind(keys[i]));
        i = (i + 1) % keys.size();
    }
    hitable_destroy();
}
BENCHMARK(BM_HFindChpidByKeyTables)->Unit(benchmark::kMicrosecond);

void BM_DeviceIndexBuild(benchmark::State& state)
{
    for (auto _ : state) {
        hifind_resetLookupTables();
        // The first lookup after the reset builds the index, so the time covers the build and one
        // lookup.
        benchmark::DoNotOptimize(hiHDev_find(0));
    }
}
BENCHMARK(BM_DeviceIndexBuild)->Unit(benchmark::kMillisecond);

void BM_HDevFind(benchmark::State& state)
{
    std::vector<uint32_t> ids = shuffled(model().devIds);
    // Has the index built before the timing starts.
    hiHDev_find(0);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hiHDev_find(ids[i]));
        i = (i + 1) % ids.size();
    }
}
BENCHMARK(BM_HDevFind);

void BM_HFindDevice(benchmark::State& state)
{
    // Keys are made in advance so that the loop times HFind alone.
    std::vector<RHKey> keys;
    for (uint32_t id : shuffled(model().devIds)) {
        RHKey key;
        RHKey_dev(key, id);
        keys.push_back(key);
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HFind(keys[i]));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_HFindDevice);

void BM_HDevFindByDeviceNumber(benchmark::State& state)
{
    OCL list = ocl_new(8);
    uint32_t number = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hiHDev_findByDeviceNumber(number << 16, &list));
        // Each lookup starts with an empty list, so matches do not pile up.
        list = ocl_del(list);
        list = ocl_new(8);
        // 7 and 60000 share no factor, so the step visits all 60000 numbers before one repeats.
        number = (number + 7) % 60000;
    }
    ocl_del(list);
}
BENCHMARK(BM_HDevFindByDeviceNumber);

} // namespace

int main(int argc, char** argv)
{
    buildModel();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
