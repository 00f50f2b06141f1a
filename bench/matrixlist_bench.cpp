// The grid control's painting: on the 256 x 256 grid of a 256-port switch,
// the repaint after a one-cell selection change (one cell should reach the
// painter, in well under 5 ms) and after a page scroll (the uncovered page
// only); and the full repaint of a whole visible grid of N x N cells and of
// 2N x 2N (four times the cells: about four times the time, at most five).
#include <benchmark/benchmark.h>

#include <plat/controls.h>
#include <plat/wm.h>

#include "bench_sizes.h"
#include "main/dir/matlist.h"
#include "main/mainlib.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/test_window.h"

namespace {

constexpr char kGridClass[] = "BenchMatrixList";

// Paints each cell as the port matrix does at least: one fill.
class FillingMatrix : public MatrixList {
public:
    using MatrixList::MatrixList;
    void paintCell(HDC dc, const RECT& cell, int, int, bool selected, bool) override
    {
        ++painted;
        FillRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(selected ? BLACK_BRUSH : WHITE_BRUSH)));
    }
    static WinControl* create(HWND hwnd) { return new FillingMatrix(hwnd); }
    int64_t painted = 0;
};

FillingMatrix* makeGrid(HWND parent, int side, int cell, int width, int height)
{
    HWND w = CreateWindowEx(0, kGridClass, "", WS_CHILD | WS_VISIBLE, 0, 0, width, height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(7)), main_getModule(), nullptr);
    auto* grid = static_cast<FillingMatrix*>(WinControl::fromHwnd(w));
    grid->setCellSize(cell, cell, false);
    grid->setDimensions(side, side);
    UpdateWindow(w);
    return grid;
}

// Repaints after each change; the cells that reached the painter a repaint.
template <typename Change> void measureRepaints(benchmark::State& state, FillingMatrix* grid, Change change)
{
    grid->painted = 0;
    int64_t repaints = 0;
    for (auto _ : state) {
        change(repaints);
        UpdateWindow(grid->getHwnd());
        ++repaints;
    }
    state.counters["cells a repaint"] = static_cast<double>(grid->painted) / static_cast<double>(repaints);
}

void BM_OneCellSelectionChange(benchmark::State& state)
{
    HWND parent = kwbtest::makeTestWindow("Matrix");
    FillingMatrix* grid = makeGrid(parent, 256, 16, 800, 600);
    measureRepaints(state, grid, [grid](int64_t n) { grid->setCell(5, 7, n % 2 == 0); });
    DestroyWindow(parent);
}

void BM_PageScroll(benchmark::State& state)
{
    HWND parent = kwbtest::makeTestWindow("Matrix");
    FillingMatrix* grid = makeGrid(parent, 256, 16, 800, 600);
    measureRepaints(state, grid, [grid](int64_t n) {
        SendMessage(grid->getHwnd(), WM_VSCROLL, n % 2 == 0 ? SB_PAGEDOWN : SB_PAGEUP, 0);
    });
    DestroyWindow(parent);
}

void BM_FullRepaint(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    constexpr int kCell = 4;
    HWND parent = kwbtest::makeTestWindow("Matrix");
    FillingMatrix* grid = makeGrid(parent, side, kCell, side * kCell, side * kCell);
    measureRepaints(state, grid, [grid](int64_t) { InvalidateRect(grid->getHwnd(), nullptr, FALSE); });
    DestroyWindow(parent);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    WinControl::registerWindowClass(kGridClass, FillingMatrix::create);
    benchmark::RegisterBenchmark("BM_OneCellSelectionChange", BM_OneCellSelectionChange)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PageScroll", BM_PageScroll)->Unit(benchmark::kMillisecond);
    for (int64_t side : bench_sizes({64, 128}))
        benchmark::RegisterBenchmark("BM_FullRepaint", BM_FullRepaint)->Arg(side)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
