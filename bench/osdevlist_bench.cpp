// The devices of an OS configuration that defines every device of the large
// installation (16,000 at factor 1 and 64,000 at factor 4), with an
// esoteric group of every fourth device: "LIST_OS_DEVICES" opened (the
// definitions loaded and sorted, the ranges built, the list filled) and
// closed, the selected devices of every row, and the report of the
// configuration's copy. Each walks the definitions or the rows once (the
// sort n log n), so time(4N) over time(N) should stay near 4; the 64,000
// devices are to be listed in under a second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "bench_sizes.h"
#include "di/devrnge.h"
#include "di/hdevosocl.h"
#include "hi/hdev.h"
#include "hi/hilink.h"
#include "hi/hopsys.h"
#include "hi/lhcache.h"
#include "installation.h"
#include "main/explb.h"
#include "main/mainlib.h"
#include "main/opsys/copyoswiz.h"
#include "main/opsys/moscfg.h"
#include "main/opsys/opsysres.h"
#include "main/opsys/osdevlst.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

struct Defined {
    int64_t factor = 0;
    tagHOPSYS* opsys = nullptr;
    int32_t devices = 0;
};

// The installation of the factor with its configuration, made once.
Defined& definedAt(int64_t factor)
{
    static Defined d;
    if (d.factor == factor)
        return d;
    kwbbench::Installation& in = kwbbench::installation(factor);
    d = Defined{factor, in.host.opsys("OSBIG"), 0};
    d.opsys->ulType = MOSCFG_TYPE_KRQ;
    tagHESOTERIC* group = in.host.esoteric(in.host.edt(d.opsys, "00"), "QUARTER");
    const HDevOSAttrs attrs =
        kwbtest::HostModel::attrs("3390", "", {{"DYNAMIC", "YES"}, {"OFFLINE", "NO"}, {"UIRATE", "10"}});
    OclTemplate<tagHDEV> all(70000);
    HDev_allSet(all.getOclRef());
    for (int32_t i = 0; i < all.size(); ++i) {
        tagHDEV* device = all.at(i);
        in.host.devOS(device, d.opsys, attrs);
        if (i % 4 == 0)
            HObjs_link(group, device);
    }
    d.devices = all.size();
    return d;
}

void BM_ListOsDevices(benchmark::State& state)
{
    const Defined& d = definedAt(state.range(0));
    kwbtest::ScriptedUser user;
    int rows = 0;
    for (auto _ : state) {
        user.answerDialog(OSDEVLST_OS_DIALOG, [&](kwbtest::Dialog& list) {
            rows = static_cast<int>(SendMessage(list.item(OSDEVLST_IDC_LIST), LB_GETCOUNT, 0, 0));
            list.cancel();
        });
        benchmark::DoNotOptimize(osdevlst_listOsDevices(nullptr, d.opsys));
    }
    state.counters["devices"] = d.devices;
    state.counters["rows"] = rows;
}

// Every range expanded and every row selected: each device counts once.
void BM_SelectedDevices(benchmark::State& state)
{
    const Defined& d = definedAt(state.range(0));
    OclTemplate<tagHDEVOS> definitions(d.devices + 1);
    hiHOpsys_HDevOSSet(d.opsys, definitions.getOclRef());
    HDevOSOcl_sort(definitions.getOcl());
    OclTemplate<tagHDEV> devices(d.devices + 1);
    for (const tagHDEVOS* definition : definitions.toVector())
        devices.add(definition->lpHDev);
    DeviceRangeList ranges;
    ranges.collectRanges(devices, nullptr);
    kwbtest::ScriptedUser user;
    size_t selected = 0;
    int rows = 0;
    user.answerDialog(OSDEVLST_OS_DIALOG, [&](kwbtest::Dialog& list) {
        HWND box = list.item(OSDEVLST_IDC_LIST);
        for (int row = static_cast<int>(SendMessage(box, LB_GETCOUNT, 0, 0)) - 1; row >= 0; --row)
            explb_toggle(box, row);
        rows = static_cast<int>(SendMessage(box, LB_GETCOUNT, 0, 0));
        SendMessage(box, LB_SETSEL, TRUE, -1);
        for (auto _ : state) {
            selected = osdevlst_selectedDevices(box, ranges).size();
            benchmark::DoNotOptimize(selected);
        }
        list.cancel();
    });
    osdevlst_listOsDevices(nullptr, d.opsys);
    state.counters["rows"] = rows;
    state.counters["selected"] = static_cast<double>(selected);
}

void BM_CopyReport(benchmark::State& state)
{
    const Defined& d = definedAt(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = copyos_opsysReport(d.opsys).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_ListOsDevices)->Apply(bench_factors);
BENCHMARK(BM_SelectedDevices)->Apply(bench_factors);
BENCHMARK(BM_CopyReport)->Apply(bench_factors);

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    // The report asks the host records of the groups; offline it has none.
    lh_initCaches();
    opsys_registerTemplates(main_getModule());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
