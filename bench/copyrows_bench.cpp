// The scrollable row grid of the processor copy pages: the rows created,
// laid out and shown, and a scroll from the first row to the last one row
// at a time and one page at a time, on a connection page of N = 256 rows
// (one channel subsystem) and 4N = 1,024 rows (an XMP processor of four),
// in two column groups, and on the CHPID mapping page of 256 rows in one.
// Creating and laying out walks the rows once, so time(4N) over time(N)
// should stay at most near 4 to 5; a scroll step moves the visible rows
// only and should not grow with the rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "main/copywiz/copyrows.h"
#include "main/mainlib.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

constexpr int kMapPage = 9931, kConnPage = 9932;
const CopyRowGrid kMapGrid{3, 1, {2078, 2334, 2590}, 2334, 2854, 2847};
const CopyRowGrid kConnGrid{3, 2, {2876, 3900, 4924}, 3900, 2868, 2867};

void registerTemplate(int id, const CopyRowGrid& g)
{
    plat_registerDialog(
        main_getModule(),
        PlatDialog{nullptr,
                   static_cast<UINT>(id),
                   "Grid",
                   WS_CHILD,
                   0,
                   0,
                   320,
                   180,
                   {DlgLText("", g.firstRowIds[0], 7, 20, 40, 10, 0, WS_VISIBLE),
                    DlgComboBox(g.firstRowIds[1], 50, 20, 40, 60, CBS_DROPDOWN | WS_TABSTOP, WS_VISIBLE),
                    DlgComboBox(g.firstRowIds[2], 95, 20, 50, 60, CBS_DROPDOWNLIST | WS_TABSTOP, WS_VISIBLE)}});
}

class BenchPage : public CopyProcPartScrollableWizardPage {
public:
    explicit BenchPage(const CopyRowGrid& grid) : CopyProcPartScrollableWizardPage("Grid", 0, grid)
    {
        for (int c = 0; c < 3; ++c)
            setGroupOffset(c, 150);
    }
    void build(int rows)
    {
        setEntryCount(rows);
        createRows();
        setUpScrollBar();
        showRows(1, std::min(getVisibleRows(), getRowsPerGroup()));
    }
};

// The page on its sheet, `act` run on it while it is shown.
template <class Act> void onPage(int templateId, const CopyRowGrid& grid, Act act)
{
    CopyWizard wizard("Copy Rows", 1);
    BenchPage page(grid);
    wizard.addPage(templateId, &page, false);
    kwbtest::ScriptedUser user;
    user.answerDialog(templateId, [&](kwbtest::Dialog& sheet) {
        act(page);
        sheet.cancel();
    });
    wizard.run(nullptr, false);
}

const CopyRowGrid& gridOf(int64_t page)
{
    return page == 0 ? kMapGrid : kConnGrid;
}
int templateOf(int64_t page)
{
    return page == 0 ? kMapPage : kConnPage;
}

void BM_CreateAndShowRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(1));
    onPage(templateOf(state.range(0)), gridOf(state.range(0)), [&](BenchPage& page) {
        for (auto _ : state) {
            page.build(rows);
            state.PauseTiming();
            page.destroyRows();
            state.ResumeTiming();
        }
    });
    state.counters["rows"] = rows;
}

void BM_ScrollToTheLastRow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(1));
    const int code = state.range(2) != 0 ? SB_PAGEDOWN : SB_LINEDOWN;
    int steps = 0;
    onPage(templateOf(state.range(0)), gridOf(state.range(0)), [&](BenchPage& page) {
        page.build(rows);
        for (auto _ : state) {
            steps = 0;
            while (page.getScrollPosition() < page.getScrollRange()) {
                page.scrollRows(code, 0);
                ++steps;
            }
            state.PauseTiming();
            page.scrollRows(SB_TOP, 0);
            state.ResumeTiming();
        }
        page.destroyRows();
    });
    state.counters["rows"] = rows;
    state.counters["steps"] = steps;
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    registerTemplate(kMapPage, kMapGrid);
    registerTemplate(kConnPage, kConnGrid);
    // Page 0: the CHPID mapping page; 1: a connection page.
    for (auto [page, rows] : {std::pair{1, 256}, {1, 1024}, {0, 256}}) {
        benchmark::RegisterBenchmark("BM_CreateAndShowRows", BM_CreateAndShowRows)
            ->Args({page, rows})
            ->Unit(benchmark::kMillisecond);
        for (int byPage : {0, 1})
            benchmark::RegisterBenchmark("BM_ScrollToTheLastRow", BM_ScrollToTheLastRow)
                ->Args({page, rows, byPage})
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
