// The CHPIDs dialog on channel subsystem 0 of the large installation's first
// machine (1,024 CHPIDs, 256 in each of its four channel subsystems), listing
// N = 256 rows as it stands and 4N = 1,024 rows with every path of the
// machine counted in channel subsystem 0 for the run: its opening as the
// user sees it (the machine's paths collected and sorted, the partition
// legend, the list filled with every row selected), answered at once with
// Cancel; and the buttons' update after a selection change with every row
// selected. The opening walks the rows once (the sort n log n), so time(4N)
// over time(N) should stay at most near 4 to 5; the update asks the list
// for its selection count alone and should not grow with the rows.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include <plat/wm.h>

#include "di/machine.h"
#include "di/view.h"
#include "hi/hproc.h"
#include "installation.h"
#include "main/chpidsdlg.h"
#include "main/headerlistview.h"
#include "main/listview.h"
#include "main/mainlib.h"
#include "objs/obuhcp.h"
#include "objs/vla.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

// The first machine's channel subsystem 0; with rows 4N every path of the
// machine is counted in it until the scope ends.
class ChannelSubsystem {
public:
    explicit ChannelSubsystem(int64_t scale)
    {
        kwbbench::Installation& install = kwbbench::installation(1);
        tagMACHINE* machine = install.model.machines.front();
        hcp_ = HProc_getHCP(machine_firstCurrentHProc(machine), 0);
        for (int32_t i = 0; scale == 4 && i < vla_size(machine->vlaPaths); ++i) {
            auto* path = reinterpret_cast<tagPATH*>(vla_get(machine->vlaPaths, i));
            moved_.emplace_back(path, path->lCssId);
            path->lCssId = 0;
        }
    }
    ~ChannelSubsystem()
    {
        for (auto [path, css] : moved_)
            path->lCssId = css;
    }
    ChannelSubsystem(const ChannelSubsystem&) = delete;
    ChannelSubsystem& operator=(const ChannelSubsystem&) = delete;
    tagHCP* hcp() const { return hcp_; }

private:
    tagHCP* hcp_ = nullptr;
    std::vector<std::pair<tagPATH*, int32_t>> moved_;
};

void BM_OpenChpidsDialog(benchmark::State& state)
{
    const ChannelSubsystem css(state.range(0));
    tagHCP* hcp = css.hcp();
    size_t rows = 0;
    for (auto _ : state) {
        kwbtest::ScriptedUser user;
        user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
            rows = dynamic_cast<HeaderListView*>(WinControl::fromHwnd(d.item(CHPIDS_IDC_LIST)))->getAllListed().size();
            d.cancel();
        });
        benchmark::DoNotOptimize(main_runDlgChpids(nullptr, hcp));
    }
    state.counters["machine paths"] = static_cast<double>(vla_size(HProc_machine(HCP_getHProc(hcp))->vlaPaths));
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_SelectionChangeUpdate(benchmark::State& state)
{
    const ChannelSubsystem css(state.range(0));
    tagHCP* hcp = css.hcp();
    size_t selected = 0;
    kwbtest::ScriptedUser user;
    user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        HWND list = d.item(CHPIDS_IDC_LIST);
        selected = dynamic_cast<HeaderListView*>(WinControl::fromHwnd(list))->getSelectedObjects().size();
        for (auto _ : state)
            SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(CHPIDS_IDC_LIST, HLVN_SELCHANGE),
                        reinterpret_cast<LPARAM>(list));
        d.cancel();
    });
    main_runDlgChpids(nullptr, hcp);
    state.counters["selected"] = static_cast<double>(selected);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    chpidsdlg_registerTemplate(main_getModule());
    HeaderListView::registerWindowClasses();
    for (int64_t scale : {1, 4}) {
        benchmark::RegisterBenchmark("BM_OpenChpidsDialog", BM_OpenChpidsDialog)
            ->Arg(scale)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SelectionChangeUpdate", BM_SelectionChangeUpdate)
            ->Arg(scale)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
