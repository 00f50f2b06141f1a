// The deleters on large configurations against the fake host: one set
// deletion of 10^5 devices of 98 strings, and a machine of 2,000 paths (one
// processor of 8 channel subsystems with 250 CHPIDs each) deleted with its
// processor. Each round builds its configuration untimed in fresh pools.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_sizes.h"
#include "di/bind.h"
#include "di/deleters.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "hi/chpidtype.h"
#include "hi/hifind.h"
#include "hi/hitable.h"
#include "objs/calllog.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "support/fake_host.h"
#include "support/host_model.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

constexpr int kDevices = 100000;
constexpr int kChannelSubsystems = 8;
constexpr int kChpidsPerCss = 250;

// Puts every round on empty pools. The units of work go first, then the host and lookup tables,
// and only then the pools, so nothing from the last round is carried over. The new null unit must
// be open before the built-in CHPID types are created in it.
void freshPools()
{
    undo_freeMenu();
    if (!undo_inProgressIsEmpty()) {
        undo_moveInProgressToMenu();
        undo_freeMenu();
    }
    hitable_destroy();
    hifind_resetLookupTables();
    op_freePools();
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    chpidTypeSet_createBuiltIn();
    calllog_clear();
}

// Strings of 16 units of 64 devices, each bound to its host device.
OCL buildDevices(kwbtest::HostModel& host)
{
    // A string takes 16 x 64 = 1,024 devices, so 100,000 devices need 98 strings, the last holding
    // 672.
    constexpr int kPerUnit = 64;
    constexpr int kUnitsPerString = 16;
    tagSTRINGTYPE* type = stringtp_saveNew();
    tagHOS* hos = nullptr;
    tagUNIT* unit = nullptr;
    OCL devices = ocl_new(kDevices);
    for (int d = 0; d < kDevices; ++d) {
        // The string is tested before the unit: at d = 1024 both conditions hold, and the new unit
        // must go into the new string.
        if (d % (kPerUnit * kUnitsPerString) == 0)
            hos = hos_saveNew(type);
        if (d % kPerUnit == 0)
            unit = unit_addToHos(hos, "U");
        tagDEVICE* device = device_createInUnit(unit);
        // The shift gives each device its own number with a zero low byte: device 1 becomes 0x100.
        HDev_bindToDevice(host.dev(static_cast<uint32_t>(d) << 8), device);
        // The result replaces the handle, since adding returns the list to go on with.
        devices = ocl_add(devices, reinterpret_cast<intptr_t>(device));
    }
    return devices;
}

tagMACHINE* buildMachine(kwbtest::HostModel& host)
{
    tagHPROC* proc = host.proc("P1", true);
    for (uint32_t css = 0; css < kChannelSubsystems; ++css)
        host.cs(proc, css);
    tagMACHINE* machine = machine_saveNew(MACHINE_STYLE_CORVELL, "M");
    HProc_bindToMachine(proc, machine);
    for (uint32_t css = 0; css < kChannelSubsystems; ++css) {
        // CHPID numbers 0 to 249 repeat in each channel subsystem, so only number and subsystem
        // together tell the 2,000 apart.
        for (uint32_t c = 0; c < kChpidsPerCss; ++c)
            HChpid_bindToMachine(host.chpid(proc, c, css), machine, false);
    }
    return machine;
}

void BM_DeleteASetOfDevices(benchmark::State& state)
{
    kwbtest::FakeHost fake;
    // The fake host stays installed for all rounds, and the previous calls are put back before it
    // goes out of scope.
    RHHostCalls* previous = rh_installHostCalls(&fake);
    for (auto _ : state) {
        state.PauseTiming();
        freshPools();
        kwbtest::HostModel host;
        OCL devices = buildDevices(host);
        state.ResumeTiming();
        if (!device_deleteSet(nullptr, devices))
            state.SkipWithError("the deletion was refused");
        state.PauseTiming();
        // The list is still the benchmark's own after the deletion, and it is released with the
        // timer stopped. The timer must run again before the loop takes its next step.
        ocl_del(devices);
        state.ResumeTiming();
    }
    rh_installHostCalls(previous);
    state.SetItemsProcessed(state.iterations() * kDevices);
}
// The iteration count is fixed because the untimed build is repeated in every round, and a count
// chosen from the timed part alone could repeat it many times.
BENCHMARK(BM_DeleteASetOfDevices)->Unit(benchmark::kMillisecond)->Iterations(bench_iterations(3));

void BM_DeleteAMachineOf2000Paths(benchmark::State& state)
{
    kwbtest::FakeHost fake;
    RHHostCalls* previous = rh_installHostCalls(&fake);
    for (auto _ : state) {
        state.PauseTiming();
        freshPools();
        kwbtest::HostModel host;
        tagMACHINE* machine = buildMachine(host);
        state.ResumeTiming();
        if (!machine_delete(nullptr, machine))
            state.SkipWithError("the deletion was refused");
    }
    rh_installHostCalls(previous);
    // Items are paths, 8 x 250 per round, not machines.
    state.SetItemsProcessed(state.iterations() * kChannelSubsystems * kChpidsPerCss);
}
BENCHMARK(BM_DeleteAMachineOf2000Paths)->Unit(benchmark::kMillisecond)->Iterations(bench_iterations(5));

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    // The first freshPools call asks for the unit in progress and frees the pools, so both must
    // already exist here.
    op_allocPools();
    undo_initUOW();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
