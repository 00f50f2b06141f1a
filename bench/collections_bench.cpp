// Growth, sort and search of collection lists and variable-length arrays at
// a million elements. An array's largest size class holds 261760 elements,
// so the array figures spread a million elements over four arrays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "null_unit.h"
#include "objs/ocl.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

constexpr int32_t kElements = 1000000;
constexpr int32_t kArrays = 4;
// 1,000,000 / 4 = 250,000 elements, which stays under the 261,760 an array can hold.
constexpr int32_t kPerArray = kElements / kArrays;

std::vector<intptr_t> randomValues(int32_t n)
{
    // The fixed seed gives every run the same values, so figures can be compared between runs.
    std::mt19937_64 random(42);
    std::vector<intptr_t> values(static_cast<size_t>(n));
    // The shift clears the top bit, so no value is negative and the linear search can rely on -1
    // being absent.
    for (intptr_t& v : values)
        v = static_cast<intptr_t>(random() >> 1);
    return values;
}

OCL filledList(const std::vector<intptr_t>& values)
{
    OCL list = ocl_new(0);
    // ocl_add returns the list to go on with, so its result must replace the old handle each time.
    // The caller deletes the final list.
    for (intptr_t v : values)
        list = ocl_add(list, v);
    return list;
}

void BM_OclGrowth(benchmark::State& state)
{
    for (auto _ : state) {
        OCL list = filledList(std::vector<intptr_t>(kElements, 1));
        benchmark::DoNotOptimize(list);
        state.counters["capacity"] = ocl_capacity(list);
        ocl_del(list);
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_OclGrowth)->Unit(benchmark::kMillisecond);

// Sorts random, already sorted and reversed lists.
void BM_OclSort(benchmark::State& state)
{
    std::vector<intptr_t> values = randomValues(kElements);
    if (state.range(0) == 1)
        std::sort(values.begin(), values.end());
    // Sorting ascending through reverse iterators leaves the vector descending: 3, 1, 2 becomes 3,
    // 2, 1.
    if (state.range(0) == 2)
        std::sort(values.rbegin(), values.rend());
    for (auto _ : state) {
        // The sort works in place, so each pass needs a new list in the chosen order; filling and
        // deleting it stay outside the timing.
        state.PauseTiming();
        OCL list = filledList(values);
        state.ResumeTiming();
        ocl_sort(list, nullptr);
        state.PauseTiming();
        ocl_del(list);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_OclSort)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"random0_sorted1_reversed2"})->Unit(benchmark::kMillisecond);

void BM_OclBinarySearch(benchmark::State& state)
{
    std::vector<intptr_t> values = randomValues(kElements);
    std::sort(values.begin(), values.end());
    OCL list = filledList(values);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ocl_findIndexBinary(list, nullptr, values[i]));
        // 7919 shares no factor with 1,000,000, so the index reaches every element before it
        // repeats. It runs 0, 7919 and so on to 997,794, then wraps to 5,713, and successive
        // searches look for values far apart.
        i = (i + 7919) % values.size();
    }
    ocl_del(list);
}
BENCHMARK(BM_OclBinarySearch);

void BM_OclLinearSearch(benchmark::State& state)
{
    OCL list = filledList(randomValues(kElements));
    for (auto _ : state)
        benchmark::DoNotOptimize(ocl_getIndex(list, -1)); // absent: the whole list
    ocl_del(list);
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_OclLinearSearch)->Unit(benchmark::kMillisecond);

// Holds the object pools for one benchmark. It is declared before the arrays are made, and its
// destructor frees the pools when the benchmark returns.
class Pools {
public:
    Pools() { op_allocPools(); }
    ~Pools() { op_freePools(); }
};

// Four arrays holding the values, made in one growth each.
std::vector<tagVLA*> filledArrays(const std::vector<intptr_t>& values, std::vector<tagVLA*> arrays = {})
{
    // Without arrays passed in, four new ones are made. Otherwise the given ones are emptied and
    // refilled; the vector is a copy, but its pointers lead to the same arrays, so a caller may
    // ignore the result.
    if (arrays.empty()) {
        for (int32_t a = 0; a < kArrays; ++a)
            arrays.push_back(vla_saveNew(0));
    }
    for (tagVLA* array : arrays) {
        vla_removeAll(array);
        for (intptr_t v : values)
            vla_append(array, v);
    }
    return arrays;
}

std::vector<intptr_t> countingValues(int32_t n)
{
    std::vector<intptr_t> values(static_cast<size_t>(n));
    std::iota(values.begin(), values.end(), 0);
    return values;
}

void BM_VlaGrowth(benchmark::State& state)
{
    Pools pools;
    std::vector<intptr_t> values = countingValues(kPerArray);
    for (auto _ : state) {
        for (tagVLA* array : filledArrays(values))
            vla_destroy(array);
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_VlaGrowth)->Unit(benchmark::kMillisecond);

// Arrays have no sort of their own: their owners sort a list copy and copy
// it back.
void BM_VlaSortThroughList(benchmark::State& state)
{
    Pools pools;
    std::vector<intptr_t> values = randomValues(kPerArray);
    std::vector<tagVLA*> arrays = filledArrays(values);
    for (auto _ : state) {
        state.PauseTiming();
        // The previous pass copied sorted values back into the arrays, so the random order is
        // restored before the clock runs again.
        filledArrays(values, arrays);
        state.ResumeTiming();
        for (tagVLA* array : arrays) {
            OCL list = ocl_new(vla_size(array));
            // The list is passed by address, so the copy can replace the handle; the sort and the
            // copy back use whatever it holds afterwards.
            vla_copyToOcl(array, &list);
            ocl_sort(list, nullptr);
            ocl_copyToVla(list, array);
            ocl_del(list);
        }
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_VlaSortThroughList)->Unit(benchmark::kMillisecond);

void BM_VlaLinearSearch(benchmark::State& state)
{
    Pools pools;
    // The values run from 0 to 249,999, so -1 matches nothing and each search covers its full
    // array, a million elements a pass over the four.
    std::vector<tagVLA*> arrays = filledArrays(countingValues(kPerArray));
    for (auto _ : state) {
        for (tagVLA* array : arrays)
            benchmark::DoNotOptimize(vla_findObjIndex(array, -1)); // absent: the whole array
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_VlaLinearSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return kwbbench::runInNullUnit(argc, argv);
}
