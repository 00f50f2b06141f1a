// One Reachable CHPIDs page of the Processor and CHPID Connections sheet on
// the large installation at N (factor 1) and 4N (factor 4): its lists
// rebuilt (refreshLists, the page without its window) and the admission of
// every CHPID of the page's processor that reaches the control unit, as the
// Reachable list's drawing asks it, for the first control unit that has
// CHPIDs; the rows of those CHPIDs measured and drawn with partitions and
// control units shown (rows a second, and the time of a page of 500 rows);
// and the Summary page's rows of that control unit, stand-alone.
#include <benchmark/benchmark.h>

#include <vector>

#include <plat/gdi.h>

#include "di/connect.h"
#include "di/hcuchpidlist.h"
#include "di/hiterat.h"
#include "hi/hchpid.h"
#include "installation.h"
#include "main/connect/conncontext.h"
#include "main/connect/procconn.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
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

// The CHPIDs of the control unit's first CHPID's processor that reach it.
std::vector<tagHCHPID*> candidatesOf(tagHCU* cu, tagHCP* hcp)
{
    OclTemplate<tagHCHPID> reaching(64);
    HCu_reachableHChpidSet(cu, reaching.getOclRef());
    std::vector<tagHCHPID*> candidates;
    for (tagHCHPID* chpid : reaching.toVector())
        if (HChpid_getHCP(chpid) == hcp)
            candidates.push_back(chpid);
    return candidates;
}

tagHCP* firstProcessorOf(const tagHCU* cu)
{
    return HChpid_getHCP(reinterpret_cast<const tagHCUCHPID*>(vla_get(cu->vlaHCuChpids, 0))->lpHChpid);
}

void BM_DrawRows(benchmark::State& state)
{
    const kwbbench::Installation& in = kwbbench::installation(state.range(0));
    tagHCU* cu = firstConnectedCu();
    if (cu == nullptr) {
        state.SkipWithError("no connected control unit");
        return;
    }
    tagHCP* hcp = firstProcessorOf(cu);
    HCuChpidList list(cu);
    ConnectionContext context;
    ReachableProcessorTab page(hcp, {cu}, &list, &context);
    const std::vector<tagHCHPID*> candidates = candidatesOf(cu, hcp);
    rchpids_pageSettings() = PageSettings{true, true, true};
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 800, 600);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    int64_t rows = 0;
    for (auto _ : state) {
        for (tagHCHPID* chpid : candidates) {
            const int height = page.drawChpidItem(dc, chpid, RECT{0, 0, 400, 0}, RCHPIDS_IDC_REACHABLE, true);
            benchmark::DoNotOptimize(
                page.drawChpidItem(dc, chpid, RECT{0, 0, 400, height}, RCHPIDS_IDC_REACHABLE, false));
            ++rows;
        }
    }
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    rchpids_pageSettings() = PageSettings{};
    state.counters["chpids"] = in.model.chpids;
    state.counters["rows"] = static_cast<double>(candidates.size());
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}

void BM_SummaryRows(benchmark::State& state)
{
    const kwbbench::Installation& in = kwbbench::installation(state.range(0));
    tagHCU* cu = firstConnectedCu();
    if (cu == nullptr) {
        state.SkipWithError("no connected control unit");
        return;
    }
    const int32_t mode = getKWBMode();
    setKWBMode(KWBMODE_STANDALONE);
    HCuChpidList list(cu);
    std::vector<tagHCP*> hcps;
    list.getHCPs(hcps, nullptr);
    size_t length = 0;
    for (auto _ : state) {
        length = 0;
        for (tagHCP* hcp : hcps)
            length += rchpids_formatSummaryRow(list, hcp, RCHPIDS_VIEW_CHPIDS, RCHPIDS_SUM_IDC_BY_DLA, nullptr).size();
        benchmark::DoNotOptimize(length);
    }
    setKWBMode(mode);
    state.counters["chpids"] = in.model.chpids;
    state.counters["summary rows"] = static_cast<double>(hcps.size());
}

void BM_RefreshPage(benchmark::State& state)
{
    const kwbbench::Installation& in = kwbbench::installation(state.range(0));
    tagHCU* cu = firstConnectedCu();
    if (cu == nullptr) {
        state.SkipWithError("no connected control unit");
        return;
    }
    tagHCP* hcp = firstProcessorOf(cu);
    HCuChpidList list(cu);
    ConnectionContext context;
    ReachableProcessorTab page(hcp, {cu}, &list, &context);
    const std::vector<tagHCHPID*> candidates = candidatesOf(cu, hcp);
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
    for (int64_t factor : {1, 4}) {
        benchmark::RegisterBenchmark("BM_RefreshPage", BM_RefreshPage)->Arg(factor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_DrawRows", BM_DrawRows)->Arg(factor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SummaryRows", BM_SummaryRows)->Arg(factor)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
