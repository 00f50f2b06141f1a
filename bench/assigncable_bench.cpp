// The cable dialogs on large numbers of cables: "CABLEEDIT" opened with
// N = 25,000 and 4N = 100,000 kept cables (the kept set collected, sorted
// newest first and filled into the unused-cable list), answered at once with
// Cancel; the Cable IDs in Use list over the large installation's cable
// ends, every one given a labelled cable, at factor 1 (N) and 4 (4N); and
// the scroll of the unused-cable list to a typed label over 10,000 rows
// sharing a prefix. The openings sort once (n log n), so time(4N) over
// time(N) should stay near 4 to 5; the scroll is a binary search.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/newdel.h"
#include "installation.h"
#include "labelled_cables.h"
#include "main/connect/cabledlg.h"
#include "main/headerlistview.h"
#include "main/listview.h"
#include "main/mainlib.h"
#include "objs/ocl.h"
#include "objs/op.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

constexpr int kKeptN = 25000;
constexpr int kScrollRows = 10000;

// The pools hold `kept` kept cables and one serial cable end without a
// cable, built anew when the count changes.
tagCUINT* keptCables(int kept, const char* format)
{
    static int built = -1;
    static std::string builtFormat;
    static tagCUINT* end = nullptr;
    if (built == kept && builtFormat == format)
        return end;
    // After the installation's benchmarks: its pools go with it.
    const bool poolsBuilt = built >= 0 || kwbbench::currentInstallation() != nullptr;
    kwbbench::currentInstallation().reset();
    kwbtest::restartLargeInstallationPools(poolsBuilt);
    std::mt19937 rng(11);
    for (int i = 0; i < kept; ++i) {
        char label[17];
        std::snprintf(label, sizeof label, format, i);
        tagCABLE* cable = cable_saveNew(label, i % 3 == 0 ? CABLE_MM_TRUNK : CABLE_MM_JUMPER, "10");
        cable->lTimeStamp = static_cast<int32_t>(rng() % 1'000'000'000u) + 1;
    }
    end = cuInt_saveNew();
    end->cm.lInterfaceType = INTTYPE_SERIAL;
    built = kept;
    builtFormat = format;
    return end;
}

HeaderListView* unusedList(kwbtest::Dialog& d)
{
    return dynamic_cast<HeaderListView*>(WinControl::fromHwnd(d.item(CABLEEDIT_IDC_UNUSED)));
}

void BM_OpenAssignCable(benchmark::State& state)
{
    tagCUINT* end = keptCables(static_cast<int>(kKeptN * state.range(0)), "K%07d");
    size_t rows = 0;
    for (auto _ : state) {
        kwbtest::ScriptedUser user;
        user.answerDialog(CABLEEDIT_DIALOG, [&](kwbtest::Dialog& d) {
            rows = unusedList(d)->getAllListed().size();
            d.cancel();
        });
        benchmark::DoNotOptimize(cable_runAssignCableDialog(nullptr, end, false));
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_CableIdsInUse(benchmark::State& state)
{
    static int64_t labelled = 0;
    if (kwbbench::currentInstallation() == nullptr || kwbbench::currentInstallation()->factor != state.range(0)) {
        kwbbench::installation(state.range(0));
        labelled = kwbbench::labelCableEnds();
    }
    size_t rows = 0;
    for (auto _ : state) {
        kwbtest::ScriptedUser user;
        user.answerDialog(CABLEIDS_DIALOG, [&](kwbtest::Dialog& d) {
            rows = static_cast<size_t>(
                dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(CABLEIDS_IDC_LIST)))->getItemCount());
            d.ok();
        });
        cable_runCableIDsInUseDialog(nullptr);
    }
    state.counters["cable ends"] = static_cast<double>(labelled);
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_ScrollListToLabel(benchmark::State& state)
{
    tagCUINT* end = keptCables(kScrollRows, "PANEL01/J%05d");
    kwbtest::ScriptedUser user;
    user.answerDialog(CABLEEDIT_DIALOG, [&](kwbtest::Dialog& d) {
        HeaderListView* list = unusedList(d);
        FilterContext& context = list->getFilterContext();
        if (context.getSortField(0) != 0)
            context.sortByField(0);
        list->refill();
        int i = 0;
        for (auto _ : state) {
            char label[17];
            std::snprintf(label, sizeof label, "PANEL01/J%05d", (i++ * 7919) % kScrollRows);
            cable_scrollListToLabel(*list, label);
        }
        state.counters["rows"] = static_cast<double>(list->getItemCount());
        d.cancel();
    });
    cable_runAssignCableDialog(nullptr, end, false);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    cabledlg_registerTemplates(main_getModule());
    HeaderListView::registerWindowClasses();
    ListView::registerClass();
    // The installation first: the kept cables' pools replace it.
    for (int64_t scale : {1, 4})
        benchmark::RegisterBenchmark("BM_CableIdsInUse", BM_CableIdsInUse)->Arg(scale)->Unit(benchmark::kMillisecond);
    for (int64_t scale : {1, 4})
        benchmark::RegisterBenchmark("BM_OpenAssignCable", BM_OpenAssignCable)
            ->Arg(scale)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ScrollListToLabel", BM_ScrollListToLabel)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
