// Switch Ports on the first 256-port director of the large installation at
// N and 4N (factor 1 and 4): filling its list, every port with the text the
// diagram shows of it, and one install of all its ports as one group
// through the fake host, which applies it in the model. Neither should
// grow with the installation around the director. The Switch dialog on
// the same director, opened and closed (its header, configurations and
// every installed port's row), and the CHPID count of each of its ports.
// Goals: time(4N)/time(N) at most 5, the dialog filled in under 100 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include "bench_sizes.h"
#include "di/hswitchupd.h"
#include "hi/lhcache.h"
#include "installation.h"
#include "main/dir/dircred.h"
#include "main/dir/dirdlg.h"
#include "main/dir/dirres.h"
#include "main/headerlistview.h"
#include "main/mainlib.h"
#include "main/wincontrol.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/records_dir.h"
#include "objs/vla.h"
#include "support/fake_host.h"
#include "support/host_effects.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

using kwbbench::installation;

constexpr int kList = 622;

tagDIR* firstDirector(int64_t factor)
{
    return installation(factor).model.directors.front();
}

void BM_FillSwitchPortsList(benchmark::State& state)
{
    tagDIR* dir = firstDirector(state.range(0));
    HWND owner = kwbtest::makeTestWindow("Switch Ports");
    CreateWindow("LISTBOX", "", WS_CHILD | LBS_HASSTRINGS | LBS_EXTENDEDSEL, 0, 0, 200, 200, owner,
                 reinterpret_cast<HMENU>(static_cast<intptr_t>(kList)), nullptr, nullptr);
    for (auto _ : state)
        dircred_fillPortList(owner, kList, dir, false);
    state.counters["rows"] = static_cast<double>(SendDlgItemMessage(owner, kList, LB_GETCOUNT, 0, 0));
    DestroyWindow(owner);
}

void BM_InstallAllPorts(benchmark::State& state)
{
    tagDIR* dir = firstDirector(state.range(0));
    kwbtest::FakeHost fake;
    installation(state.range(0)).host.fillHost(fake);
    kwbtest::applyUpdatesInModel(fake);
    const int32_t mode = getKWBMode();
    setKWBMode(KWBMODE_NORMAL);
    lh_initCaches();
    kwbtest::FakeHostScope scope(fake);
    OclTemplate<tagHPORT> ports(256);
    for (int32_t i = 0; i < vla_size(dir->vlaDirSocs); ++i)
        if (tagHPORT* port = reinterpret_cast<tagDIRSOC*>(vla_get(dir->vlaDirSocs, i))->lpHPort)
            ports.add(port);
    bool install = true;
    bool refused = false;
    for (auto _ : state) {
        if (!update_portGroupInstalled(ports.getOcl(), install ? TRUE : FALSE, nullptr)) {
            state.SkipWithError("the host refused the group");
            refused = true;
            break;
        }
        install = !install;
    }
    // The ports end installed whatever the number of runs: the Switch
    // dialog's measure after this one lists them.
    if (install && !refused)
        update_portGroupInstalled(ports.getOcl(), TRUE, nullptr);
    state.counters["ports"] = static_cast<double>(ports.size());
    lh_termCaches();
    setKWBMode(mode);
}

void BM_OpenSwitchDialog(benchmark::State& state)
{
    tagDIR* dir = firstDirector(state.range(0));
    kwbtest::ScriptedUser user;
    size_t rows = 0;
    for (auto _ : state) {
        user.answerDialog(DIRDLG_DIALOG, [&](kwbtest::Dialog& d) {
            if (auto* list = dynamic_cast<ObjectListView<tagHPORT*>*>(WinControl::fromHwnd(d.item(DIRDLG_IDC_LIST))))
                rows = list->getAllObjects().size();
            d.cancel();
        });
        runDirectorDialog(nullptr, dir, nullptr);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_CountPortChpids(benchmark::State& state)
{
    const tagDIR* dir = firstDirector(state.range(0));
    int64_t chpids = 0;
    for (auto _ : state) {
        chpids = 0;
        for (int32_t i = 0; i < vla_size(dir->vlaDirSocs); ++i)
            if (const tagHPORT* port = reinterpret_cast<tagDIRSOC*>(vla_get(dir->vlaDirSocs, i))->lpHPort)
                chpids += dircred_countPortChpids(port);
        benchmark::DoNotOptimize(chpids);
    }
    state.counters["chpids"] = static_cast<double>(chpids);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    dir_registerTemplates(main_getModule());
    // By size first, so that each installation is built once.
    for (int64_t factor : bench_sizes({1, 4})) {
        benchmark::RegisterBenchmark("BM_FillSwitchPortsList", BM_FillSwitchPortsList)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_InstallAllPorts", BM_InstallAllPorts)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_OpenSwitchDialog", BM_OpenSwitchDialog)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_CountPortChpids", BM_CountPortChpids)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
