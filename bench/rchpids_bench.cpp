// One Reachable CHPIDs page of the Processor and CHPID Connections sheet on
// the large installation at N (factor 1) and 4N (factor 4): its lists
// rebuilt (refreshLists, the page without its window) and the admission of
// every CHPID of the page's processor that reaches the control unit, as the
// Reachable list's drawing asks it, for the first control unit that has
// CHPIDs.
#include <benchmark/benchmark.h>

#include <vector>

#include "di/connect.h"
#include "di/hcuchpidlist.h"
#include "di/hiterat.h"
#include "hi/hchpid.h"
#include "installation.h"
#include "main/connect/conncontext.h"
#include "main/connect/procconn.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

tagHCU* firstConnectedCu()
{
    std::vector<tagHEADER*> cus;
    getAllObjectsOfType(TYPE_HCU, cus);
    for (tagHEADER* record : cus) {
        auto* cu = reinterpret_cast<tagHCU*>(record);
        if (vla_size(cu->vlaHCuChpids) > 0 && cu->lpCtrlunit != nullptr)
            return cu;
    }
    return nullptr;
}

void BM_RefreshPage(benchmark::State& state)
{
    const kwbbench::Installation& in = kwbbench::installation(state.range(0));
    tagHCU* cu = firstConnectedCu();
    if (cu == nullptr) {
        state.SkipWithError("no connected control unit");
        return;
    }
    const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(cu->vlaHCuChpids, 0));
    tagHCP* hcp = HChpid_getHCP(link->lpHChpid);
    HCuChpidList list(cu);
    ConnectionContext context;
    ReachableProcessorTab page(hcp, {cu}, &list, &context);
    OclTemplate<tagHCHPID> reaching(64);
    HCu_reachableHChpidSet(cu, reaching.getOclRef());
    std::vector<tagHCHPID*> candidates;
    for (tagHCHPID* chpid : reaching.toVector())
        if (HChpid_getHCP(chpid) == hcp)
            candidates.push_back(chpid);
    int64_t admitted = 0;
    for (auto _ : state) {
        page.refreshLists();
        admitted = 0;
        for (tagHCHPID* chpid : candidates)
            admitted += page.canIncludeChpid(chpid, false) ? 1 : 0;
        benchmark::DoNotOptimize(admitted);
    }
    state.counters["chpids"] = in.model.chpids;
    state.counters["candidates"] = static_cast<double>(candidates.size());
    state.counters["admitted"] = static_cast<double>(admitted);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    for (int64_t factor : {1, 4})
        benchmark::RegisterBenchmark("BM_RefreshPage", BM_RefreshPage)->Arg(factor)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
