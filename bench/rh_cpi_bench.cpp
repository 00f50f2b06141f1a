// The CHPIDs of a UPKO of 8 processors with 4 channel subsystems of 256
// CHPIDs each (8,192 CPI records), fetched with rhCPI_all per processor
// over loopback (dispatcher, agent and HOM server stand-in) and walked with
// their lists; and the type change of a processor answered with 256 to
// 2,048 CHPIDs, walked with rhPRI_nextCPI. The label gives the reply
// records stepped over per CHPID handed out: 1 when each walk goes on from
// where it stood.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhproc.h"
#include "hi/rhsession.h"
#include "hom_loopback.h"
#include "objs/op.h"

namespace {

constexpr uint32_t PROCESSORS = 8;
constexpr uint32_t CSS_PER_PROCESSOR = 4;
constexpr uint32_t CHPIDS_PER_CSS = 256;
// The largest type-change size, shared by fill and the benchmark's range. Both double from 256, so
// every argument has a processor filled for it; changing the start or the factor in one place only
// would ask for a name that fill never built.
constexpr uint32_t TYPE_CHANGE_MAX = 2048;

std::string processorName(uint32_t n)
{
    char name[9];
    std::snprintf(name, sizeof name, "PROC%u", n);
    return name;
}
std::string typeChangeName(uint32_t chpids)
{
    return "TYP" + std::to_string(chpids);
}

void fill(HomStore& store)
{
    kwbtest::UpkoBuilder builder(store, "SYS1.CPIS");
    for (uint32_t p = 0; p < PROCESSORS; ++p) {
        const std::string proc = processorName(p);
        builder.processor(proc.c_str());
        for (uint32_t css = 0; css < CSS_PER_PROCESSOR; ++css) {
            builder.css(proc.c_str(), css);
            for (uint32_t chpid = 0; chpid < CHPIDS_PER_CSS; ++chpid)
                builder.chpid(proc.c_str(), css, chpid);
        }
    }
    for (uint32_t chpids = 256; chpids <= TYPE_CHANGE_MAX; chpids *= 2) {
        const std::string proc = typeChangeName(chpids);
        builder.processor(proc.c_str());
        // The CHPIDs run on through the channel subsystems, 256 to each: i = 700 becomes CHPID 188
        // of channel subsystem 2.
        for (uint32_t i = 0; i < chpids; ++i)
            builder.chpid(proc.c_str(), i / CHPIDS_PER_CSS, i % CHPIDS_PER_CSS);
    }
}

// Built by the first benchmark that calls opened, used again by the later ones, and deleted by
// main once they have all run.
HomLoopback* g_host = nullptr;

bool opened()
{
    if (!g_host)
        g_host = new HomLoopback(fill);
    return g_host->openUpko("SYS1.CPIS", "rh_cpi_bench", true);
}

// Every CHPID of the reply with its lists.
uint32_t walkChpids(uint32_t count)
{
    uint32_t records = 0;
    for (uint32_t i = 0; i < count; ++i) {
        LHCPI cpi{};
        uint32_t lists = 0;
        rhCPI_nextCPI(&cpi, &lists);
        // The lists belong to the CPI record just read, so they are taken before the next
        // rhCPI_nextCPI. Each one is handed over to the caller, who frees it with op_freeMem.
        for (uint32_t l = 0; l < lists; ++l) {
            void* list = nullptr;
            rhCPI_nextCII(&list);
            op_freeMem(list);
        }
        records += 1 + lists;
    }
    rhCPI_release();
    return records;
}

void CpiAllProcessors(benchmark::State& state)
{
    if (!opened()) {
        state.SkipWithError("no session");
        return;
    }
    uint64_t chpids = 0;
    uint64_t steps = 0;
    for (auto _ : state) {
        for (uint32_t p = 0; p < PROCESSORS; ++p) {
            uint32_t count = 0;
            const uint32_t rc = rhCPI_all(processorName(p).c_str(), &count);
            // 1,024 CHPIDs are expected of each processor. A reply of another length would be
            // measured as different work, so the run ends with an error instead of a figure.
            if (rh_failed(static_cast<int32_t>(rc)) || count != CSS_PER_PROCESSOR * CHPIDS_PER_CSS) {
                state.SkipWithError("the get failed");
                return;
            }
            // The step counter runs on from call to call, so the walk's share is the difference
            // around it; the steps of the get stay out.
            const uint64_t before = rhFamily_steps();
            chpids += walkChpids(count);
            steps += rhFamily_steps() - before;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * PROCESSORS * CSS_PER_PROCESSOR * CHPIDS_PER_CSS *
                            RH_CPI_SIZE);
    state.counters["chpids"] = benchmark::Counter(static_cast<double>(chpids), benchmark::Counter::kIsRate);
    char label[64];
    std::snprintf(label, sizeof label, "%.2f steps per CHPID", chpids ? static_cast<double>(steps) / chpids : 0.0);
    state.SetLabel(label);
}

// Each pass sends the type change for the processor with as many CHPIDs as the argument says, then
// reads that many back one at a time. Only the walk is counted in steps, but the request is timed
// with it.
void TypeChangeWalk(benchmark::State& state)
{
    if (!opened()) {
        state.SkipWithError("no session");
        return;
    }
    const auto chpids = static_cast<uint32_t>(state.range(0));
    const std::string proc = typeChangeName(chpids);
    uint64_t walked = 0;
    uint64_t steps = 0;
    for (auto _ : state) {
        LHPRI pri{};
        std::snprintf(pri.szProcId, sizeof pri.szProcId, "%s", proc.c_str());
        uint32_t count = 0;
        const uint32_t rc = rhPRI_updateTypeGetDflt(&pri, &count);
        if (rh_failed(static_cast<int32_t>(rc)) || count != chpids) {
            state.SkipWithError("the type change failed");
            return;
        }
        const uint64_t before = rhFamily_steps();
        for (uint32_t i = 0; i < count; ++i) {
            LHCPI cpi{};
            rhPRI_nextCPI(&cpi);
        }
        steps += rhFamily_steps() - before;
        walked += count;
        rhPRI_release();
    }
    state.counters["chpids"] = benchmark::Counter(static_cast<double>(walked), benchmark::Counter::kIsRate);
    char label[64];
    std::snprintf(label, sizeof label, "%.2f steps per CHPID", walked ? static_cast<double>(steps) / walked : 0.0);
    state.SetLabel(label);
}

} // namespace

// Real time, because the calling thread waits for the reply while the host works; its own CPU time
// would leave that wait out, and the rate counters divide by the same clock.
BENCHMARK(CpiAllProcessors)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TypeChangeWalk)
    ->RangeMultiplier(2)
    ->Range(256, TYPE_CHANGE_MAX)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_host;
    return 0;
}
