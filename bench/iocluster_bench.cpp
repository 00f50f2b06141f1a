// The I/O clusters of every processor evaluated again, as every open does:
// the large installation with its processors in LPAR mode and 64 managed
// CHPIDs at N (factor 1, 2,048 CHPIDs) and 256 at 4N (factor 4, 8,192),
// spread over the processors and their channel subsystems, under two
// cluster names. The first run makes the cluster partitions; the runs
// measured find and keep them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "di/connect.h"
#include "di/iocluster.h"
#include "installation.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

constexpr int64_t kManagedAtN = 64;

void manage(int64_t count)
{
    std::vector<tagHEADER*> procs;
    getAllObjectsOfType(TYPE_HPROC, procs);
    for (tagHEADER* record : procs)
        reinterpret_cast<tagHPROC*>(record)->ulConfigMode = 2;
    std::vector<tagHEADER*> chpids;
    getAllObjectsOfType(TYPE_HCHPID, chpids);
    const size_t step = chpids.size() / static_cast<size_t>(count);
    for (size_t i = 0; i < chpids.size(); ++i) {
        auto* chpid = reinterpret_cast<tagHCHPID*>(chpids[i]);
        const bool managed = i % step == 0;
        chpid->eManaged = managed ? 'Y' : 'N';
        std::strcpy(chpid->szIOCluster, managed ? (i / step % 2 == 0 ? "CLA" : "CLB") : "");
    }
}

void BM_ReevaluateAllIOClusters(benchmark::State& state)
{
    const kwbbench::Installation& in = kwbbench::installation(state.range(0));
    // The store changes only inside a unit of work: a null one here.
    if (undo_inProgressIsEmpty())
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    manage(kManagedAtN * state.range(0));
    HProc_reevaluateAllIOClusters();
    for (auto _ : state)
        HProc_reevaluateAllIOClusters();
    int64_t clusters = 0;
    std::vector<tagHEADER*> procs;
    getAllObjectsOfType(TYPE_HPROC, procs);
    for (tagHEADER* record : procs) {
        OclTemplate<tagLPAR> list(8);
        clusters += HProc_getIOClusterLpars(reinterpret_cast<tagHPROC*>(record), list.getOclRef());
    }
    state.counters["processors"] = static_cast<double>(procs.size());
    state.counters["chpids"] = in.model.chpids;
    state.counters["clusters"] = static_cast<double>(clusters);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    for (int64_t factor : {1, 4})
        benchmark::RegisterBenchmark("BM_ReevaluateAllIOClusters", BM_ReevaluateAllIOClusters)
            ->Arg(factor)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
