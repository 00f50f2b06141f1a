// Update CHPID Access and Candidate Lists on channel subsystem 0 of an MDF
// machine's processor with 60 partitions and N = 64 or 4N = 256 shared
// CHPIDs (a channel subsystem's numbers end at FF, so 256 is its most),
// each with 59 of the partitions in its access list: the opening as
// the user sees it (the CHPIDs collected and sorted, the list filled with
// every row selected, the partition's lists read), answered at once with
// Cancel; and OK's check pass with every row included in the access list
// of the 60th partition (four lists built, every CHPID's rules over the
// counts of its lists). The apply pass adds the host's request to the same
// walk and is left to the tests. Each walks the rows once with a look-up
// into the partition's short lists, so time(4N) over time(N) should stay
// near 4.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "di/bind.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/subsystp.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hproc.h"
#include "main/listview.h"
#include "main/mainlib.h"
#include "main/partlists.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "partitioned_proc.h"
#include "support/host_model.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

using Processor = PartitionedProcessor;

// Both processors, one of N CHPIDs and one of 4N, built once.
Processor& processor(int64_t scale)
{
    static std::vector<Processor> built;
    if (built.empty()) {
        op_allocPools();
        undo_initUOW();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        chpidTypeSet_createBuiltIn();
        subsystp_createDefault();
        static kwbtest::HostModel host;
        built.push_back(buildPartitionedProcessor(host, "P1", 64));
        built.push_back(buildPartitionedProcessor(host, "P4", 256));
    }
    return built[scale == 1 ? 0 : 1];
}

void BM_OpenPartitionChpidLists(benchmark::State& state)
{
    Processor& p = processor(state.range(0));
    int rows = 0;
    for (auto _ : state) {
        kwbtest::ScriptedUser user;
        user.answerDialog(PARTLISTS_DIALOG, [&](kwbtest::Dialog& d) {
            rows = dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(PARTLISTS_IDC_LIST)))->getSelectionCount();
            d.cancel();
        });
        benchmark::DoNotOptimize(macpart_updateChpidAccessCandLists(nullptr, p.css, p.last));
    }
    state.counters["selected rows"] = rows;
}

void BM_CheckEveryRowIncluded(benchmark::State& state)
{
    Processor& p = processor(state.range(0));
    OclTemplate<tagHCHPID> all(static_cast<int32_t>(p.chpids.size()));
    for (tagHCHPID* chpid : p.chpids)
        all.add(chpid);
    OclTemplate<tagHCHPID> none(1);
    bool passed = false;
    for (auto _ : state)
        passed = HPart_updateHChpidConnections(all.getOcl(), none.getOcl(), all.getOcl(), none.getOcl(), p.css, p.last,
                                               0, nullptr);
    state.counters["passed"] = passed ? 1 : 0;
    state.counters["chpids"] = static_cast<double>(p.chpids.size());
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    partlists_registerTemplate(main_getModule());
    for (int64_t scale : {1, 4}) {
        benchmark::RegisterBenchmark("BM_OpenPartitionChpidLists", BM_OpenPartitionChpidLists)
            ->Arg(scale)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_CheckEveryRowIncluded", BM_CheckEveryRowIncluded)
            ->Arg(scale)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
