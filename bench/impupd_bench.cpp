// The implied deletes of the processors of the large installation at N and
// 4N (factor 1 and 4), one processor and all of them in one change: their
// channel subsystems, partitions, CHPIDs and attachments, and through the
// CHPIDs' CU links the ghost attachments of every control unit and device
// they reach. Each object marked is recorded
// once in the change's array, whose membership test is a search of it, so a
// figure per marked object that grows from N to 4N would show it. The marks
// are taken off, untimed, between rounds.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_sizes.h"
#include "hi/hiimpupd.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "installation.h"
#include "objs/op.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

// The first processor (range 1 = 0) or all of them.
std::vector<tagHPROC*> processors(bool all)
{
    std::vector<tagHPROC*> procs;
    for (tagHEADER* record : op_recordsOf(TYPE_HPROC)) {
        procs.push_back(reinterpret_cast<tagHPROC*>(record));
        if (!all)
            break;
    }
    return procs;
}

void unmark()
{
    for (uint32_t i = 0; i < sta_size(GstaHiUpdates); ++i)
        HObj_check(sta_at(GstaHiUpdates, i))->wStatus &=
            static_cast<uint16_t>(~(HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK));
    GstaHiUpdates = sta_del(GstaHiUpdates);
    hi_setHostState(HISTATE_IDLE);
}

void BM_MarkProcessorDeletes(benchmark::State& state)
{
    kwbbench::installation(state.range(0));
    const std::vector<tagHPROC*> procs = processors(state.range(1) != 0);
    int64_t marked = 0;
    for (auto _ : state) {
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
        for (tagHPROC* proc : procs) {
            hiImpUpd_markForImpliedDelete(proc);
            benchmark::DoNotOptimize(hiImpUpd_markImpliedDeletes(proc));
        }
        state.PauseTiming();
        marked = sta_size(GstaHiUpdates);
        unmark();
        state.ResumeTiming();
    }
    state.counters["processors"] = static_cast<double>(procs.size());
    state.counters["marked"] = static_cast<double>(marked);
    state.SetItemsProcessed(state.iterations() * marked);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    for (int64_t factor : bench_sizes({1, 4}))
        benchmark::RegisterBenchmark("BM_MarkProcessorDeletes", BM_MarkProcessorDeletes)
            ->Args({factor, 0})
            ->Args({factor, 1})
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
