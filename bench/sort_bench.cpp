// Sorting object sets: the keyed sort and ocl_sort ordering host
// devices by number (1,000, 10,000 and 64,000 devices, in random, sorted,
// reverse and all-equal order), processors in EBCDIC order (2,000), and
// splitting devices into ranges (N = 16,000 and 4N = 64,000 devices, all
// one range or every device a range of its own). The heap allocations of a
// sort of devices and of a splitting are counted (allocs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "alloc_count.h"
#include "di/sort.h"
#include "hi/hdev.h"
#include "hi/hobj.h"
#include "keyedsort.h"
#include "objs/op.h"
#include "objs/undo.h"

namespace {

// Also the size of each device set in Model, so no benchmark may ask for more devices than this.
constexpr int kMaxDevices = 64000;
constexpr int kProcessors = 2000;

enum Order { kRandom, kSorted, kReverse, kEqual };

// The vectors hold plain pointers to pool records and are shared by all benchmarks, which sort
// lists of these pointers and leave the vectors in order.
struct Model {
    std::vector<tagHDEV*> devices;    // numbers 0 to kMaxDevices - 1, all of one type
    std::vector<tagHDEV*> fragmented; // every device of a model of its own
    std::vector<tagHDEV*> equal;      // one number for all
    std::vector<tagHPROC*> processors;
};

// Built on first use and kept for the process. The pools and the unit of work are set up here,
// ahead of the first record, because BENCHMARK_MAIN leaves no other place for it.
Model& model()
{
    static Model m = [] {
        op_allocPools();
        undo_initUOW();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        Model built;
        // Each set in pool order, as a configuration's devices are.
        for (int d = 0; d < kMaxDevices; ++d) {
            // The number sits in the upper half of the id: device 8000 (0x1F40) gets 0x1F400000.
            // The largest, 63999 (0xF9FF), still fits in 16 bits.
            tagHDEV* hdev = HDev_saveNew(static_cast<uint32_t>(d) << 16);
            std::snprintf(hdev->szDevUnit, sizeof hdev->szDevUnit, "3390");
            built.devices.push_back(hdev);
        }
        for (int d = 0; d < kMaxDevices; ++d) {
            tagHDEV* alone = HDev_saveNew(static_cast<uint32_t>(d) << 16);
            // The model alternates 0, 1, 0, 1, so two devices with consecutive numbers always
            // differ in model and cannot share a range.
            std::snprintf(alone->szDevModel, sizeof alone->szDevModel, "%d", d % 2);
            built.fragmented.push_back(alone);
        }
        for (int d = 0; d < kMaxDevices; ++d)
            built.equal.push_back(HDev_saveNew(0x01000000));
        for (int p = 0; p < kProcessors; ++p) {
            auto* hproc = reinterpret_cast<tagHPROC*>(HObj_saveNew(TYPE_HPROC));
            // p = 1 gives B1EEF, as 7919 is 0x1EEF. The factor is odd, so the 2,000 hex parts are
            // all different. Ids mix letters and digits, which EBCDIC orders letters first and
            // ASCII digits first.
            std::snprintf(hproc->szProcId, sizeof hproc->szProcId, "%c%04X", 'A' + p % 26, (p * 7919) % 65536);
            built.processors.push_back(hproc);
        }
        return built;
    }();
    return m;
}

// n must not exceed records.size(). The list returned by ocl_add replaces the old handle, so the
// result has to be assigned back on each pass.
template <class T> OCL listOf(const std::vector<T*>& records, int n)
{
    OCL list = ocl_new(n);
    for (int i = 0; i < n; ++i)
        list = ocl_add(list, reinterpret_cast<intptr_t>(records[static_cast<size_t>(i)]));
    return list;
}

OCL devicesIn(Order order, int n)
{
    Model& m = model();
    if (order == kEqual)
        return listOf(m.equal, n);
    // A copy is reordered, so the model stays in ascending order for the next caller.
    std::vector<tagHDEV*> devices(m.devices.begin(), m.devices.begin() + n);
    if (order == kReverse)
        std::reverse(devices.begin(), devices.end());
    // The generator is seeded anew with the same value, so every iteration and both sorts get the
    // same shuffle for a given n.
    if (order == kRandom)
        std::shuffle(devices.begin(), devices.end(), std::mt19937(42));
    return listOf(devices, n);
}

// Compares instead of subtracting, because an unsigned difference can turn negative as an int32_t:
// 0xF9FF0000 against 0 gives 1 here, while the difference would read as less than zero.
int32_t compareNumbers(uint32_t a, uint32_t b)
{
    return (a > b) - (a < b);
}

void BM_ExchangeSortHDevs(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Order order = static_cast<Order>(state.range(1));
    for (auto _ : state) {
        // The sort works in place, so each iteration needs a fresh list; a reused one would
        // already be sorted. Building and deleting it are kept out of the time.
        state.PauseTiming();
        OCL list = devicesIn(order, n);
        state.ResumeTiming();
        keyedSort<uint32_t>(
            list, [](intptr_t v) { return reinterpret_cast<const tagHDEV*>(v)->ulDevId; }, compareNumbers);
        state.PauseTiming();
        ocl_delWithNoLogging(list);
        state.ResumeTiming();
    }
}

void BM_OclSortHDevs(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Order order = static_cast<Order>(state.range(1));
    int64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        OCL list = devicesIn(order, n);
        state.ResumeTiming();
        // Read right around the sort, so the allocations for building and deleting the list are
        // not counted.
        const int64_t before = kwbbench::heapAllocations();
        sort_HDevSetById(list);
        allocations += kwbbench::heapAllocations() - before;
        state.PauseTiming();
        ocl_delWithNoLogging(list);
        state.ResumeTiming();
    }
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void sizesAndOrders(benchmark::internal::Benchmark* b)
{
    // Three sizes by four orders, 12 runs for each sort.
    for (int n : {1000, 10000, kMaxDevices})
        for (int order : {kRandom, kSorted, kReverse, kEqual})
            b->Args({n, order});
}
BENCHMARK(BM_ExchangeSortHDevs)->Apply(sizesAndOrders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OclSortHDevs)->Apply(sizesAndOrders)->Unit(benchmark::kMillisecond);

void BM_SortHCPsEBCDIC(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        OCL list = listOf(model().processors, kProcessors);
        state.ResumeTiming();
        sort_HCPSetByIdEBCDIC(list);
        state.PauseTiming();
        ocl_delWithNoLogging(list);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortHCPsEBCDIC)->Unit(benchmark::kMillisecond);

// One input set serves all iterations, since splitting only reads it; the two result lists are
// made anew each time, and their allocation is part of both the time and the count.
void rangeSet(benchmark::State& state, const std::vector<tagHDEV*>& devices)
{
    const int n = static_cast<int>(state.range(0));
    OCL set = listOf(devices, n);
    int32_t ranges = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = kwbbench::heapAllocations();
        // As a caller that knows the set's size sizes its lists.
        OCL firsts = ocl_new(n + 1);
        OCL counts = ocl_new(n + 1);
        ranges = HDevSet_rangeSet(set, nullptr, &firsts, &counts);
        allocations += kwbbench::heapAllocations() - before;
        state.PauseTiming();
        ocl_delWithNoLogging(firsts);
        ocl_delWithNoLogging(counts);
        state.ResumeTiming();
    }
    // The count from the last iteration, which shows whether the set really had the intended
    // shape.
    state.counters["ranges"] = ranges;
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    ocl_delWithNoLogging(set);
}

void BM_RangeSetOneRange(benchmark::State& state)
{
    rangeSet(state, model().devices);
}
void BM_RangeSetFragmented(benchmark::State& state)
{
    rangeSet(state, model().fragmented);
}
BENCHMARK(BM_RangeSetOneRange)->Arg(kMaxDevices / 4)->Arg(kMaxDevices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RangeSetFragmented)->Arg(kMaxDevices / 4)->Arg(kMaxDevices)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
