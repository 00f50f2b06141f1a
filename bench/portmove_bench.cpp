// The port move wizard's port page on the large installation at factor 1
// (N) and 4 (4N), the second director the target and the first one's row
// expanded: the eligible list filled again (every switch and the expanded
// director's used ports), a selection change with implied ports on (the
// implied set rebuilt from the connection matrix of the port's director)
// and an Add of 64 ports (each checked: internal control unit, routing,
// physical and logical agreement, disconnect positions), taken back by
// Remove between runs. Goals: time(4N)/time(N) at most 5, a selection
// change under 50 ms on a 256-port director.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/prsht.h>

#include "di/conintf.h"
#include "installation.h"
#include "main/connect/portmove.h"
#include "main/explb.h"
#include "main/mainlib.h"
#include "objs/records.h"
#include "objs/vla.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

// Runs the wizard to its port page with the installation's second director
// as the target and the first director's ports shown; work gets the sheet
// and the rows of the first director's connected ports.
void onPortPage(int64_t factor, const std::function<void(kwbtest::Dialog&, const std::vector<int>&)>& work)
{
    kwbbench::Installation& inst = kwbbench::installation(factor);
    tagDIR* source = inst.model.directors.front();
    tagDIR* target = inst.model.directors.at(1);
    kwbtest::ScriptedUser user;
    user.answerDialog(PORTMOVE_INTRO_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        const HWND switches = sheet.item(PORTMOVE_IDC_SWITCHES);
        const auto lines = static_cast<int>(SendMessage(switches, LB_GETCOUNT, 0, 0));
        for (int line = 0; line < lines; ++line)
            if (SendMessage(switches, LB_GETITEMDATA, line, 0) == reinterpret_cast<LPARAM>(target))
                sheet.select(PORTMOVE_IDC_SWITCHES, line);
        sheet.click(ID_WIZNEXT);
        const HWND list = sheet.item(PORTMOVE_IDC_ELIGIBLE);
        int sourceRow = -1;
        for (int row = 0; row < static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0)); ++row)
            if (explb_getItemObject(list, row) == reinterpret_cast<ExplbObject>(source))
                sourceRow = row;
        explb_toggle(list, sourceRow);
        // The ports a cable joins to a channel path or a control unit (the
        // host model does not chain its directors' ports).
        std::vector<int> connected;
        for (int row = sourceRow + 1; explb_getItemLevel(list, row) == 1; ++row) {
            const ConnectionInterface far =
                ConnectionInterface(reinterpret_cast<tagDIRSOC*>(explb_getItemObject(list, row)))
                    .getLogicalConnection();
            if (!far.isNull() && far.getObjectType() != TYPE_DIRSOC)
                connected.push_back(row);
        }
        work(sheet, connected);
        sheet.cancel();
    });
    portmove_runWizard();
}

void BM_FillEligiblePorts(benchmark::State& state)
{
    size_t rows = 0;
    onPortPage(state.range(0), [&](kwbtest::Dialog& sheet, const std::vector<int>&) {
        const HWND list = sheet.item(PORTMOVE_IDC_ELIGIBLE);
        for (auto _ : state)
            explb_refill(list, -1);
        rows = static_cast<size_t>(SendMessage(list, LB_GETCOUNT, 0, 0));
    });
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_SelectWithImpliedPorts(benchmark::State& state)
{
    portmove_setSelectsImpliedPorts(true);
    size_t ports = 0;
    onPortPage(state.range(0), [&](kwbtest::Dialog& sheet, const std::vector<int>& connected) {
        if (connected.size() < 2) {
            state.SkipWithError("fewer than two connected ports");
            return;
        }
        bool first = true;
        for (auto _ : state) {
            sheet.select(PORTMOVE_IDC_ELIGIBLE, first ? connected.front() : connected.back());
            first = !first;
        }
        ports = connected.size();
    });
    state.counters["connected"] = static_cast<double>(ports);
}

void BM_AddSixtyFourPorts(benchmark::State& state)
{
    portmove_setSelectsImpliedPorts(false);
    size_t added = 0;
    onPortPage(state.range(0), [&](kwbtest::Dialog& sheet, const std::vector<int>& connected) {
        if (connected.size() < 64) {
            state.SkipWithError("fewer than 64 connected ports");
            return;
        }
        sheet.select(PORTMOVE_IDC_ELIGIBLE, connected.front());
        for (size_t i = 1; i < 64; ++i)
            sheet.ctrlSelect(PORTMOVE_IDC_ELIGIBLE, connected[i]);
        for (auto _ : state) {
            sheet.click(PORTMOVE_IDC_ADD);
            state.PauseTiming();
            added = static_cast<size_t>(SendMessage(sheet.item(PORTMOVE_IDC_CHOSEN), LB_GETCOUNT, 0, 0));
            // Remove selects the ports in the eligible list again.
            sheet.click(PORTMOVE_IDC_REMOVE);
            state.ResumeTiming();
        }
    });
    portmove_setSelectsImpliedPorts(true);
    state.counters["added"] = static_cast<double>(added);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    portmove_registerTemplates(main_getModule());
    explb_setMaxItems(200000);
    for (int64_t factor : {1, 4}) {
        benchmark::RegisterBenchmark("BM_FillEligiblePorts", BM_FillEligiblePorts)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SelectWithImpliedPorts", BM_SelectWithImpliedPorts)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_AddSixtyFourPorts", BM_AddSixtyFourPorts)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
