// The I/O device list on every device of the large installation (16,000 at
// factor 1, 64,000 at factor 4), all of them on one further control unit:
// its opening as the user sees it (the rows filled and all selected, the
// summary of their numbers), answered at once with Cancel; and one
// selection change with every row selected, which reads the summary worked
// out at the opening and so should not grow with the rows.
#include <benchmark/benchmark.h>

#include <plat/wm.h>

#include "bench_sizes.h"
#include "hi/hdev.h"
#include "hi/hilink.h"
#include "installation.h"
#include "main/dev/devres.h"
#include "main/devcre1.h"
#include "main/headerlistview.h"
#include "main/mainlib.h"
#include "objs/oclcpp.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

// The control unit of every device, made once per factor.
tagHCU* everyDevice(int64_t factor)
{
    static int64_t madeFor = 0;
    static tagHCU* unit = nullptr;
    if (madeFor == factor)
        return unit;
    kwbbench::Installation& i = kwbbench::installation(factor);
    unit = i.host.cu(0xFFFE);
    OclTemplate<tagHDEV> devices(70000);
    HDev_allSet(devices.getOclRef());
    for (tagHDEV* device : devices.toVector())
        HObjs_link(device, unit);
    madeFor = factor;
    return unit;
}

void BM_OpenDeviceList(benchmark::State& state)
{
    tagHCU* unit = everyDevice(state.range(0));
    size_t rows = 0;
    for (auto _ : state) {
        kwbtest::ScriptedUser user;
        user.answerDialog(DEVCRE1_DEVICE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
            rows = dynamic_cast<HeaderListView*>(WinControl::fromHwnd(d.item(DEVLIST_IDC_LIST)))->getAllListed().size();
            d.cancel();
        });
        benchmark::DoNotOptimize(devcre1_runCuDeviceList(nullptr, unit));
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_SelectionChange(benchmark::State& state)
{
    tagHCU* unit = everyDevice(state.range(0));
    size_t selected = 0;
    kwbtest::ScriptedUser user;
    user.answerDialog(DEVCRE1_DEVICE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        HWND list = d.item(DEVLIST_IDC_LIST);
        selected = dynamic_cast<HeaderListView*>(WinControl::fromHwnd(list))->getSelectedObjects().size();
        for (auto _ : state)
            SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(DEVLIST_IDC_LIST, HLVN_SELCHANGE),
                        reinterpret_cast<LPARAM>(list));
        d.cancel();
    });
    devcre1_runCuDeviceList(nullptr, unit);
    state.counters["selected"] = static_cast<double>(selected);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    dev_registerTemplates(main_getModule());
    HeaderListView::registerWindowClasses();
    for (int64_t factor : bench_sizes({1, 4})) {
        benchmark::RegisterBenchmark("BM_OpenDeviceList", BM_OpenDeviceList)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SelectionChange", BM_SelectionChange)
            ->Arg(factor)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
