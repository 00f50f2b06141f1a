// The cable assignments list over the large installation's cable ends,
// every one given a labelled cable with a comment, at factor 1 (N) and 4
// (4N), and at factor 38 for the list of 100,000 cable ends: the list
// refilled, redrawing off while it fills, by use (the filtered set's own
// order), by cable ID and by comment. Each fill walks the cable ends once
// and a sort is n log n, so time(4N) over time(N) should stay at most 5;
// the list of 100,000 cable ends is to be shown in under a second.
#include <benchmark/benchmark.h>

#include <cstdint>

#include <plat/controls.h>
#include <plat/wm.h>

#include "bench_sizes.h"
#include "installation.h"
#include "labelled_cables.h"
#include "main/connect/cablelist.h"
#include "main/mainlib.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

void BM_FillCableList(benchmark::State& state)
{
    static int32_t ends = 0;
    if (kwbbench::currentInstallation() == nullptr || kwbbench::currentInstallation()->factor != state.range(0)) {
        kwbbench::installation(state.range(0));
        ends = kwbbench::labelCableEnds();
    }
    const auto order = static_cast<int32_t>(state.range(1));
    LRESULT rows = 0;
    kwbtest::ScriptedUser user;
    user.answerDialog(CABLELIST_DIALOG, [&](kwbtest::Dialog& d) {
        for (auto _ : state)
            cabledlg_fillCableList(d.hwnd(), CABLELIST_IDC_LIST, CABLELIST_CONNECTION_TEXT,
                                   CABLELIST_ALL_CONNECTIONS | cabledlg_typeFilterBits(true, true, true), order);
        rows = SendDlgItemMessage(d.hwnd(), CABLELIST_IDC_LIST, LB_GETCOUNT, 0, 0);
        d.cancel();
    });
    cabledlg_runCableList(nullptr);
    state.counters["cable ends"] = static_cast<double>(ends);
    state.counters["rows"] = static_cast<double>(rows);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    cablelist_registerTemplate(main_getModule());
    for (int64_t scale : bench_sizes({1, 4, 38}))
        for (int64_t order : {CABLELIST_BY_USE, CABLELIST_BY_ID, CABLELIST_BY_COMMENT})
            benchmark::RegisterBenchmark("BM_FillCableList", BM_FillCableList)
                ->Args({scale, order})
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
