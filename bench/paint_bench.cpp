// The diagram painting's costs. The legibility probes of text heights 1 to
// 19, as the first paint on the screen runs them before any answer is kept:
// each draws an "E" into a tiny bitmap at rising zooms until it is tall
// enough to read.
#include <benchmark/benchmark.h>

#include "graf/drawtext.h"
#include "graf/graf.h"
#include "plat/wm.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/test_window.h"

namespace {

void BM_LegibilityProbes(benchmark::State& state)
{
    int32_t sum = 0;
    for (auto _ : state)
        for (int32_t h = 1; h <= DRAWTEXT_MAX_PROBED_HEIGHT; ++h)
            sum += drawtext_minZoomForHeight(h);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * DRAWTEXT_MAX_PROBED_HEIGHT);
}

BENCHMARK(BM_LegibilityProbes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    HWND main = kwbtest::makeTestWindow();
    kwbtest::startObjs(main);
    graf_Init(nullptr, main);
    graf_setHWndDisplay(main);
    // The diagram of one printed page, as the printer start makes it.
    setGlDiagramWidth(getGPaperWidth());
    setGlDiagramHt(getGPaperLength());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
