// The road's refresh and resynchronisation of additions on a UPKO that the
// HOM server stand-in serves over loopback (dispatcher, agent and server),
// into a configuration that holds nothing of it yet: at N, one processor
// with one partition and 128 CHPIDs, the first 64 on the ports of a switch
// of 64 ports, the others direct; 256 control units in pairs, each
// attached to the processor and linked to one switched and one direct
// CHPID (512 CU-CHPID links); 4,096 devices in 128 ranges of 32, each
// range on one pair of control units. And 4N: four processors and switches
// of the same shape, 1,024 control units, 16,384 devices. Wall time of the
// refresh and of the resynchronisation (processor assignment, deletions,
// additions, the refresh's end), with the process's peak memory; and the
// resynchronisation's time alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench_memory.h"
#include "bench_sizes.h"
#include "di/hiwrap.h"
#include "di/procassign.h"
#include "di/resync.h"
#include "di/resyncadd.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/chpidtype.h"
#include "hi/lhcache.h"
#include "hom_loopback.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"

namespace {

using kwbtest::UpkoBuilder;

constexpr uint32_t CHPIDS = 128;
constexpr uint32_t SWITCHED_CHPIDS = 64;
constexpr uint32_t CU_PAIRS = 128;
constexpr uint32_t RANGE = 32;
constexpr uint32_t FIRST_DEVICE = 0x1000;
constexpr uint32_t FIRST_SWITCH = 0x10;
constexpr char EMPTY[] = "SYS1.EMPTY";

std::string upkoName(int64_t factor)
{
    return "SYS1.ROAD" + std::to_string(factor);
}

std::string processorName(uint32_t n)
{
    return "P" + std::to_string(n);
}

void fillRoad(HomStore& store, int64_t factor)
{
    UpkoBuilder builder(store, upkoName(factor));
    const auto procs = static_cast<uint32_t>(factor);
    for (uint32_t p = 0; p < procs; ++p) {
        const std::string proc = processorName(p);
        builder.processor(proc.c_str()).partition(proc.c_str(), 0, "LP1", 1).switchUnit(FIRST_SWITCH + p);
        for (uint32_t chpid = 0; chpid < CHPIDS; ++chpid) {
            builder.chpid(proc.c_str(), 0, chpid).chpidPartition(proc.c_str(), 0, chpid, "LP1");
            if (chpid < SWITCHED_CHPIDS)
                builder.port(FIRST_SWITCH + p, chpid).chpidOnPort(proc.c_str(), 0, chpid, FIRST_SWITCH + p, chpid);
        }
    }
    for (uint32_t pair = 0; pair < CU_PAIRS * procs; ++pair) {
        const std::string proc = processorName(pair % procs);
        const uint32_t switched = pair / procs % SWITCHED_CHPIDS;
        const uint32_t first = FIRST_DEVICE + pair * RANGE;
        builder.devices(first, RANGE);
        for (uint32_t cu = 2 * pair; cu < 2 * pair + 2; ++cu) {
            builder.controlUnit(cu)
                .cuProc(cu, proc.c_str(), 0)
                .cuChpid(cu, proc.c_str(), switched)
                .cuChpid(cu, proc.c_str(), SWITCHED_CHPIDS + switched);
            for (uint32_t d = first; d < first + RANGE; ++d)
                builder.deviceOnCu(d, cu);
        }
    }
}

void fill(HomStore& store)
{
    UpkoBuilder empty(store, EMPTY);
    for (int64_t factor : bench_sizes({1, 4}))
        fillRoad(store, factor);
}

HomLoopback* g_host = nullptr;

// The road's resynchronisation after the refresh's start: processors on
// machines, the physical side of what went, what came, the end.
bool resynchronise()
{
    int32_t added = 0;
    if (!resync_assignProcessors(&added)) {
        di_hiRefreshAbort();
        return false;
    }
    resync_processDeletions(nullptr);
    resync_processAdditions();
    return di_hiRefreshEnd() != FALSE;
}

// The UPKO refreshed and resynchronised; false when a step failed.
bool refreshAndResync(const char* upko)
{
    if (!g_host->openUpko(upko, "resyncroad_bench"))
        return false;
    setResyncInProgress(1);
    const bool ok = di_hiRefreshStart() && resynchronise();
    setResyncInProgress(0);
    return ok;
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// What the configuration holds of the kinds a resynchronisation makes.
struct MadeCounts {
    double machines = 0;
    double controllers = 0;
    double strings = 0;
    double devices = 0;
};

MadeCounts madeCounts()
{
    return {static_cast<double>(getNMachines()), static_cast<double>(op_countObjs(TYPE_CONTROLLER)),
            static_cast<double>(op_countObjs(TYPE_HOS)), static_cast<double>(op_countObjs(TYPE_DEVICE))};
}

// The refresh and resynchronisation of each iteration into the emptied
// configuration; with resyncTimed the iteration's time is the
// resynchronisation's alone (manual time), so that its growth from N to 4N
// shows on its own.
void intoEmpty(benchmark::State& state, bool resyncTimed)
{
    const std::string upko = upkoName(state.range(0));
    MadeCounts before;
    MadeCounts made;
    double refreshMs = 0;
    double resyncMs = 0;
    uint64_t peak = 0;
    for (auto _ : state) {
        // Everything of the last iteration goes, outside the timing.
        state.PauseTiming();
        const bool emptied = refreshAndResync(EMPTY) && g_host->openUpko(upko.c_str(), "resyncroad_bench");
        state.ResumeTiming();
        if (!emptied) {
            state.SkipWithError("emptying failed");
            return;
        }
        bench_resetPeak();
        before = madeCounts();
        setResyncInProgress(1);
        const auto start = std::chrono::steady_clock::now();
        const bool started = di_hiRefreshStart() != FALSE;
        refreshMs += msSince(start);
        const auto resyncStart = std::chrono::steady_clock::now();
        const bool done = started && resynchronise();
        const double ms = msSince(resyncStart);
        resyncMs += ms;
        if (resyncTimed)
            state.SetIterationTime(ms / 1000.0);
        setResyncInProgress(0);
        if (!done) {
            state.SkipWithError("the refresh or the resynchronisation failed");
            return;
        }
        peak = std::max(peak, bench_peakKiB());
        made = madeCounts();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["refreshMs"] = refreshMs / iterations;
    state.counters["resyncMs"] = resyncMs / iterations;
    state.counters["peakMiB"] = static_cast<double>(peak) / 1024.0;
    state.counters["machines"] = made.machines;
    state.counters["controllers"] = made.controllers - before.controllers;
    state.counters["strings"] = made.strings - before.strings;
    state.counters["devices"] = made.devices - before.devices;
}

void BM_RefreshAndResyncIntoEmpty(benchmark::State& state)
{
    intoEmpty(state, false);
}

void BM_ResyncIntoEmpty(benchmark::State& state)
{
    intoEmpty(state, true);
}

} // namespace

int main(int argc, char** argv)
{
    g_host = new HomLoopback(fill);
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    lh_initCaches();
    chpidTypeSet_createBuiltIn();
    subsystp_createDefault();
    stringtp_createDefault();
    for (int64_t factor : bench_sizes({1, 4}))
        benchmark::RegisterBenchmark("BM_RefreshAndResyncIntoEmpty", BM_RefreshAndResyncIntoEmpty)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(bench_iterations(2))
            ->UseRealTime();
    for (int64_t factor : bench_sizes({1, 4}))
        benchmark::RegisterBenchmark("BM_ResyncIntoEmpty", BM_ResyncIntoEmpty)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(bench_iterations(2))
            ->UseManualTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_host;
    return 0;
}
