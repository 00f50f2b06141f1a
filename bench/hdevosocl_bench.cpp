// Searching a collection of device-to-OS records by device number: 10^5
// records, two devices to each number, each found by number and device,
// then as many numbers that are absent; and the sort that precedes them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "di/hdevosocl.h"
#include "hi/hobj.h"
#include "objs/ocl.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

// Builds one shared model of 100000 records and times searches of its sorted collection and the
// sort itself. The platform root and the object layer have to be up before the model is built, and
// the model has to be sorted before a search runs. The sort benchmark works on collections of its
// own, so the shared one keeps its order.
constexpr int kRecords = 100000;

struct Model {
    std::vector<tagHDEVOS*> records;
    OCL sorted = nullptr;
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
    for (int k = 0; k < kRecords; ++k) {
        auto* dev = reinterpret_cast<tagHDEV*>(HObj_saveNew(TYPE_HDEV));
        // Numbers 2, 4, 6, ...: the odd ones are absent.
        dev->ulDevId = static_cast<uint32_t>((k / 2 + 1) * 2) << 16 | static_cast<uint32_t>(k % 2);
        auto* link = reinterpret_cast<tagHDEVOS*>(HObj_saveNew(TYPE_HDEVOS));
        link->lpHDev = dev;
        m.records.push_back(link);
    }
    // The fixed seed repeats the same order from run to run. Without the shuffle the sort would
    // meet the records in the order of their creation.
    std::shuffle(m.records.begin(), m.records.end(), std::mt19937(7));
    m.sorted = ocl_new(kRecords);
    // The handle is taken anew from each add, so a later add never works on an earlier handle.
    for (tagHDEVOS* r : m.records)
        m.sorted = ocl_add(m.sorted, reinterpret_cast<intptr_t>(r));
    HDevOSOcl_sort(m.sorted);
}

void BM_FindPredPresent(benchmark::State& state)
{
    for (auto _ : state)
        for (const tagHDEVOS* r : model().records) {
            int32_t index = 0, found = 0;
            HDevOSOcl_findPred(model().sorted, r->lpHDev->ulDevId >> 16, r->lpHDev, &index, &found);
            benchmark::DoNotOptimize(index + found);
        }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_FindPredAbsent(benchmark::State& state)
{
    for (auto _ : state)
        for (const tagHDEVOS* r : model().records) {
            int32_t index = 0, found = 0;
            // Every number stored is even, so one less is odd and matches no record; there is no
            // device to pass with it.
            HDevOSOcl_findPred(model().sorted, (r->lpHDev->ulDevId >> 16) - 1, nullptr, &index, &found);
            benchmark::DoNotOptimize(index + found);
        }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Sort(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs a fresh list in shuffled order, since the sort leaves its list
        // sorted. Building and deleting it happen with the timer paused.
        OCL list = ocl_new(kRecords);
        for (tagHDEVOS* r : model().records)
            list = ocl_add(list, reinterpret_cast<intptr_t>(r));
        state.ResumeTiming();
        HDevOSOcl_sort(list);
        state.PauseTiming();
        ocl_del(list);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(BM_FindPredPresent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPredAbsent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    buildModel();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
