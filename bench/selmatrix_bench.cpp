// The selection matrix of a matrix list: a drag of 1,000 Shift-extended
// clicks over a 64 x 64 grid (N cells) and a 128 x 128 grid (4N), the
// collection of a whole selected grid, and one click on the 256 x 256 grid
// of a 256-port director, which must follow the mouse (well under 1 ms).
// A click walks every cell once, so 4N should take about four times N.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_sizes.h"
#include "main/connect/selmatrix.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

constexpr int kDragClicks = 1000;

void BM_ShiftDrag(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    SelectionMatrix m;
    m.resize(side, side);
    for (auto _ : state) {
        m.select(0, 0, false, false);
        // The mouse wanders over the grid with Shift held.
        for (int i = 0; i < kDragClicks; ++i)
            benchmark::DoNotOptimize(m.select((i * 7) % side, (i * 13) % side, true, false));
        MatrixCell first, last;
        m.takeDirty(first, last);
    }
    state.counters["cells"] = static_cast<double>(side) * side;
}

void BM_CollectWholeGrid(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    SelectionMatrix m;
    m.resize(side, side);
    m.select(0, 0, false, false);
    m.select(side - 1, side - 1, true, false);
    std::vector<uint32_t> values;
    for (auto _ : state) {
        values.clear();
        m.collectSelected(values);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["values"] = static_cast<double>(values.size());
}

void BM_OneClickOnADirectorsGrid(benchmark::State& state)
{
    SelectionMatrix m;
    m.resize(256, 256);
    m.select(10, 10, false, false);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.select(10 + i % 200, 10 + i % 150, true, false));
        ++i;
    }
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    for (int64_t side : bench_sizes({64, 128})) {
        benchmark::RegisterBenchmark("BM_ShiftDrag", BM_ShiftDrag)->Arg(side)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_CollectWholeGrid", BM_CollectWholeGrid)
            ->Arg(side)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_OneClickOnADirectorsGrid", BM_OneClickOnADirectorsGrid)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
