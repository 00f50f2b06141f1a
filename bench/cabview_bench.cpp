// The patchport matrix over one cabinet of N = 25 and 4N = 100 panels of
// 24 x 24 patchports (14,400 and 57,600), its patchports joined in series
// in runs along each row, so that the longest chain of a patchport holds 2,
// 6 or 10 entries: one measure of the whole cabinet (BM_Measure), one full
// paint of the visible cells after it (BM_MeasureAndPaint), each with the
// measure pass keeping the chains it walked (cache 1) and walking them
// afresh for every text (cache 0); and the cabinet view opened on the
// cabinet and cancelled (BM_OpenView). Measuring visits every patchport
// once, so time(4N) over time(N) should stay near 4.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <plat/wm.h>

#include "di/cabinet.h"
#include "di/conintf.h"
#include "di/connect.h"
#include "di/panel.h"
#include "main/cabinet/cabdlgs.h"
#include "main/cabinet/cabview.h"
#include "main/cabinet/ppmatrix.h"
#include "main/mainlib.h"
#include "objs/undo.h"
#include "support/large_install.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

constexpr int kPanelsN = 25;
constexpr int kSide = 24;
constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 900;

tagCABINET* g_cabinet = nullptr;
int64_t g_built = 0;

ConnectionInterface sideOf(tagCONNECTOR* patchport, int side)
{
    return ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(patchport), side);
}

// The cabinet of the scale with runs of (chain / 2 + 1) patchports joined
// front to back along each row: the run's first patchport then has a lower
// chain of `chain` entries.
void build(int64_t scale, int64_t chain)
{
    const int64_t key = scale * 100 + chain;
    if (g_built == key)
        return;
    kwbtest::restartLargeInstallationPools(g_built != 0);
    g_cabinet = cabinet_create("BIG", "", "", "", 1);
    const int run = static_cast<int>(chain) / 2 + 1;
    for (int p = 0; p < kPanelsN * scale; ++p) {
        char id[3];
        std::snprintf(id, sizeof id, "%02d", p % 100);
        tagPANEL* panel = cabinet_addPanel(g_cabinet, id, kSide, kSide, CABINET_BUILTIN_FORMATS[0], "", true);
        for (int row = 0; row < kSide; ++row)
            for (int column = 0; column + 1 < kSide; ++column)
                if ((column + 1) % run != 0)
                    connectPatchport(sideOf(panel_getPatchport(panel, row, column), 0),
                                     sideOf(panel_getPatchport(panel, row, column + 1), 1));
    }
    undo_moveInProgressToMenu();
    undo_freeMenu();
    g_built = key;
}

HWND matrixWindow()
{
    PatchportMatrix::registerClass();
    return CreateWindowEx(0, PPMATRIX_CLASS, "", WS_POPUP | WS_VISIBLE, 0, 0, kWindowWidth, kWindowHeight, nullptr,
                          nullptr, main_getModule(), nullptr);
}

void measureOrPaint(benchmark::State& state, bool paint)
{
    build(state.range(0), state.range(1));
    PatchportMatrix::setChainCache(state.range(2) != 0);
    const HWND hwnd = matrixWindow();
    auto* matrix = dynamic_cast<PatchportMatrix*>(WinControl::fromHwnd(hwnd));
    matrix->setPanel(cabinet_getPanel(g_cabinet, 0));
    for (auto _ : state) {
        matrix->measure();
        if (paint)
            UpdateWindow(hwnd);
    }
    state.counters["patchports"] = static_cast<double>(cabinet_getPatchportCount(g_cabinet));
    DestroyWindow(hwnd);
    PatchportMatrix::setChainCache(true);
}

void BM_Measure(benchmark::State& state)
{
    measureOrPaint(state, false);
}

void BM_MeasureAndPaint(benchmark::State& state)
{
    measureOrPaint(state, true);
}

void BM_OpenView(benchmark::State& state)
{
    build(state.range(0), state.range(1));
    for (auto _ : state) {
        kwbtest::ScriptedUser user;
        user.answerDialog(CABVIEW_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
        benchmark::DoNotOptimize(main_showCabinet(nullptr, g_cabinet));
    }
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    cabdlgs_registerTemplates(main_getModule());
    for (int64_t scale : {1, 4}) {
        for (int64_t chain : {2, 6, 10}) {
            for (int64_t cache : {1, 0}) {
                benchmark::RegisterBenchmark("BM_Measure", BM_Measure)
                    ->Args({scale, chain, cache})
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark("BM_MeasureAndPaint", BM_MeasureAndPaint)
                    ->Args({scale, chain, cache})
                    ->Unit(benchmark::kMillisecond);
            }
        }
        benchmark::RegisterBenchmark("BM_OpenView", BM_OpenView)->Args({scale, 10})->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
