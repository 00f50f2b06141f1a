// Splitting host devices into ranges: N = 16k and 4N devices of
// consecutive numbers on one string (units of 64) with one control unit, all of one type
// or of two types in turn, with the default comparison and with the OS
// comparison (each device defined to one OS configuration).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench_sizes.h"
#include "di/bind.h"
#include "di/devrnge.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "hi/hilink.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "support/host_model.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

constexpr int64_t kN = 16 * 1024;

struct Installation {
    int64_t count = 0;
    bool alternating = false;
    std::unique_ptr<kwbtest::HostModel> host;
    std::unique_ptr<OclTemplate<tagHDEV>> devices;
};

Installation& installation()
{
    static Installation i;
    return i;
}

void freshPools()
{
    undo_freeMenu();
    if (!undo_inProgressIsEmpty()) {
        undo_moveInProgressToMenu();
        undo_freeMenu();
    }
    installation().devices.reset();
    op_freePools();
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

// The devices, built once per size and kind.
const OclTemplate<tagHDEV>& devicesOf(int64_t count, bool alternating)
{
    Installation& in = installation();
    if (in.devices && in.count == count && in.alternating == alternating)
        return *in.devices;
    freshPools();
    in.count = count;
    in.alternating = alternating;
    in.host = std::make_unique<kwbtest::HostModel>();
    in.devices = std::make_unique<OclTemplate<tagHDEV>>(static_cast<int32_t>(count));
    const HDevOSAttrs a = kwbtest::HostModel::attrs("3390", "", {});
    const HDevOSAttrs b = kwbtest::HostModel::attrs("3380", "", {});
    tagHCU* cu = in.host->cu(0x100);
    tagHOPSYS* opsys = in.host->opsys("OS1");
    tagHOS* hos = hos_saveNew(stringtp_saveNew());
    tagUNIT* unit = nullptr;
    for (int64_t d = 0; d < count; ++d) {
        // Units of 64 devices: a unit's serial numbers are assigned by a
        // walk of its devices.
        if (d % 64 == 0)
            unit = unit_addToHos(hos, "U");
        const bool other = alternating && d % 2 == 1;
        tagHDEV* hdev = in.host->dev(static_cast<uint32_t>(d) << 16, other ? "3380" : "3390");
        HObjs_link(cu, hdev);
        in.host->devOS(hdev, opsys, other ? b : a);
        HDev_bindToDevice(hdev, device_createInUnit(unit));
        in.devices->add(hdev);
    }
    return *in.devices;
}

void collect(benchmark::State& state, bool alternating, HDEVCRITERION compare)
{
    const OclTemplate<tagHDEV>& devices = devicesOf(state.range(0), alternating);
    DeviceRangeList list;
    for (auto _ : state) {
        list.collectRanges(devices, compare);
        benchmark::DoNotOptimize(list.rangeCount());
    }
    state.counters["ranges"] = list.rangeCount();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AllAlike(benchmark::State& state)
{
    collect(state, false, nullptr);
}
void BM_AllAlikeForOS(benchmark::State& state)
{
    collect(state, false, compareHDevsForHOpsys);
}
void BM_TwoTypesInTurn(benchmark::State& state)
{
    collect(state, true, nullptr);
}
void BM_TwoTypesInTurnForOS(benchmark::State& state)
{
    collect(state, true, compareHDevsForHOpsys);
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int64_t n : bench_sizes({kN, 4 * kN}))
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_AllAlike)->Apply(sizes);
BENCHMARK(BM_AllAlikeForOS)->Apply(sizes);
BENCHMARK(BM_TwoTypesInTurn)->Apply(sizes);
BENCHMARK(BM_TwoTypesInTurnForOS)->Apply(sizes);

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    op_allocPools();
    undo_initUOW();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
