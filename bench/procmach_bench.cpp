// Filling the processor list of "Machines" and "Processors": N and 4N host
// processors, four to a machine, sorted by machine and id and each row
// written into the list box, as the dialogs fill it after every change.
#include <benchmark/benchmark.h>

#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include "bench_sizes.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "main/host/procmach.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs_main.h"
#include "support/host_model.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

constexpr int kPerMachine = 4;
constexpr int kN = 250;

// The processors of the first `count`, built once for the largest size.
void buildProcessors(int count)
{
    static int built = 0;
    static kwbtest::HostModel host;
    if (built == 0) {
        op_allocPools();
        undo_initUOW();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
    tagMACHINE* machine = nullptr;
    for (; built < count; ++built) {
        if (built % kPerMachine == 0 || machine == nullptr)
            machine = machine_saveNew(MACHINE_STYLE_CORVELL, "M");
        const std::string id = "P" + std::to_string((built * 7919) % 100000);
        HProc_bindToMachine(host.proc(id.c_str()), machine);
    }
}

HWND listDialog()
{
    static HWND dialog = [] {
        HWND parent = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        CreateWindowEx(0, "LISTBOX", "", WS_CHILD | LBS_USETABSTOPS, 0, 0, 380, 280, parent,
                       reinterpret_cast<HMENU>(static_cast<intptr_t>(PROCMACH_IDC_LIST)), nullptr, nullptr);
        return parent;
    }();
    return dialog;
}

void BM_FillTheProcessorList(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    buildProcessors(count);
    HWND dialog = listDialog();
    for (auto _ : state)
        procmach_fillProcessorList(dialog);
    const auto rows = SendDlgItemMessage(dialog, PROCMACH_IDC_LIST, LB_GETCOUNT, 0, 0);
    if (rows != count)
        state.SkipWithError("the list does not hold every processor");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FillTheProcessorList)->ArgsProduct({bench_sizes({kN, 4 * kN})})->Unit(benchmark::kMillisecond);

} // namespace

KWB_OBJS_BENCHMARK_MAIN()
