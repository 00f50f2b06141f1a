// Build of the serial CTC connection list beside the large installation
// (factor 1): at scale s (the argument, 1 and 4) 1,000 s point-to-point CTC
// pairs on extra processors, each CTC side with one CTC control unit. The
// list is rebuilt from scratch each iteration; its heap allocations per
// connection are counted (allocs). And the "CTC Connections" dialog over
// 2,500 s such pairs (10,000 at scale 4), opened as the user opens it (the
// list fetched, the physical-only linkages collected, the rows formatted,
// sorted and added) and answered at once with Cancel: time(4N) over time(N)
// should stay at most 5 and the 4N opening under a second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "alloc_count.h"
#include "di/bind.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/path.h"
#include "di/sctc.h"
#include "di/subsystp.h"
#include "main/ctc/sctcdlgs.h"
#include "main/mainlib.h"
#include "objs/oglobals.h"
#include "support/host_model.h"
#include "support/large_install.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

constexpr int32_t kPairsPerProcessor = 120;
constexpr int64_t kPairsPerScale = 1000;
constexpr int64_t kDialogPairsPerScale = 2500;

struct Installation {
    int64_t pairs = 0;
    kwbtest::HostModel host;
    kwbtest::LargeInstallation model;
};

void addPairs(Installation& in)
{
    tagSUBSYSTEM* subsystem = subsystem_saveNew(subsystp_createDefault());
    uint32_t cuNumber = 0x200000;
    for (int64_t made = 0, p = 0; made < in.pairs; ++p) {
        char id[9];
        std::snprintf(id, sizeof id, "CTC%04d", static_cast<int>(p));
        tagHPROC* proc = in.host.proc(id);
        tagMACHINE* machine = machine_saveNew(MACHINE_STYLE_CORVELL, id);
        HProc_bindToMachine(proc, machine);
        tagCONTROLLER* holder = controller_createInSubsystem(subsystem, "C", "S");
        tagSEGMENT* segment = segment_createInController(holder, "SEG");
        for (int32_t i = 0; i < kPairsPerProcessor && made < in.pairs; ++i, ++made) {
            tagHCHPID* ctc = in.host.chpid(proc, static_cast<uint32_t>(2 * i), 0, 4);
            tagHCHPID* cnc = in.host.chpid(proc, static_cast<uint32_t>(2 * i + 1), 0, 3);
            HChpid_bindToMachine(ctc, machine, false);
            HChpid_bindToMachine(cnc, machine, false);
            path_connectSCTCPath(ctc->lpPath, cnc->lpPath);
            tagHCU* cu = in.host.cu(cuNumber++, "SCTC");
            HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment));
            in.host.cuProc(cu, proc, 0)->ulCuAddr = 0;
            in.host.cuChpid(cu, ctc);
        }
    }
}

Installation& installation(int64_t pairs)
{
    static std::unique_ptr<Installation> current;
    if (current != nullptr && current->pairs == pairs)
        return *current;
    const bool built = current != nullptr;
    current.reset();
    kwbtest::restartLargeInstallationPools(built);
    current = std::make_unique<Installation>();
    current->pairs = pairs;
    current->model = kwbtest::buildLargeInstallation(current->host, 1);
    addPairs(*current);
    return *current;
}

void BM_BuildConnectionList(benchmark::State& state)
{
    const int64_t pairs = kPairsPerScale * state.range(0);
    installation(pairs);
    int32_t connections = 0;
    const int64_t before = kwbbench::heapAllocations();
    for (auto _ : state) {
        SCTC_init();
        OCL list = nullptr;
        connections = SCTC_getAllConnections(&list);
        SCTC_releaseAll(&list);
    }
    state.counters["connections"] = connections;
    state.counters["allocs"] =
        static_cast<double>(kwbbench::heapAllocations() - before) / static_cast<double>(state.iterations() * pairs);
    state.SetItemsProcessed(state.iterations() * pairs);
    if (connections != pairs)
        state.SkipWithError("the list does not hold every pair");
}

void BM_OpenConnectionsDialog(benchmark::State& state)
{
    const int64_t pairs = kDialogPairsPerScale * state.range(0);
    installation(pairs);
    size_t rows = 0;
    for (auto _ : state) {
        SCTC_init();
        kwbtest::ScriptedUser user;
        user.answerDialog(SCTCDLGS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
            rows = d.items(SCTCLIST_IDC_LIST).size();
            d.cancel();
        });
        benchmark::DoNotOptimize(edsctc_runListDialog(nullptr, nullptr, nullptr, false, nullptr));
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetItemsProcessed(state.iterations() * pairs);
    if (static_cast<int64_t>(rows) != pairs)
        state.SkipWithError("the dialog does not list every pair");
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    sctcdlgs_registerTemplates(main_getModule());
    for (int64_t scale : {1, 4})
        benchmark::RegisterBenchmark("BM_BuildConnectionList", BM_BuildConnectionList)
            ->Arg(scale)
            ->Unit(benchmark::kMillisecond);
    for (int64_t scale : {1, 4})
        benchmark::RegisterBenchmark("BM_OpenConnectionsDialog", BM_OpenConnectionsDialog)
            ->Arg(scale)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
