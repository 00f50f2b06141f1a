// The diagram layout's phases over the large installation at N and 4N
// (factor 1 and 4). The visibility phase: the marks from cold after a model
// change (every attachment, managed pair and CU-interface link searched),
// and a rebuild without change (the marks stand; the routed pass searches
// each attachment of an included controller once through the route cache).
// Every machine is shown; per processor 8 CHPIDs are managed and 16 control
// units count managed CHPIDs, so that the managed-pair step, quadratic in
// the two, has its share: timed alone as the managed-pair sweep. After the
// marks: the machine table of one build, every director sized with its
// shown plugs laid out side by side, and every included controller and
// every string (VOLSER labels shown) boxed side by side. Whole builds: the
// first after a model change, a rebuild without change, a cropped build,
// the page mode (its stack passes counted) and a build forced into
// compression by a lowered width limit; and the vertical layout alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "bench_sizes.h"
#include "di/chpidtambo.h"
#include "di/dirpool.h"
#include "di/diview.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/pcuquery.h"
#include "di/route.h"
#include "di/view.h"
#include "graf/cmarks.h"
#include "graf/compress.h"
#include "graf/diagram.h"
#include "graf/dir.h"
#include "graf/dirlayout.h"
#include "graf/hos.h"
#include "graf/lanepasses.h"
#include "graf/lanes.h"
#include "graf/laydump.h"
#include "graf/layparams.h"
#include "graf/machtbl.h"
#include "graf/pcu.h"
#include "graf/pgparams.h"
#include "graf/vert.h"
#include "graf/visibility.h"
#include "installation.h"
#include "objs/globalflags.h"
#include "objs/objtypes.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

using kwbbench::Installation;
using kwbbench::installation;

constexpr int32_t kManagedChpids = 8;
constexpr int32_t kManagedCus = 16;
constexpr int32_t PREF_DASD_VOLSERS = 16;

struct Prepared {
    int64_t factor = 0;
    std::vector<std::pair<tagHCHPID*, tagHCU*>> managedPairs;
};

// Shows every machine and makes the managed CHPIDs and control units, once
// per installation.
Prepared& prepared(int64_t factor)
{
    static Prepared current;
    Installation& i = installation(factor);
    if (current.factor == factor)
        return current;
    current = Prepared{factor, {}};
    for (tagMACHINE* machine : i.model.machines)
        machine->lVisible = 1;
    std::map<tagHPROC*, std::vector<tagHCHPID*>> chpids;
    for (tagHEADER* record : op_recordsOf(TYPE_HCHPID)) {
        auto* chpid = reinterpret_cast<tagHCHPID*>(record);
        std::vector<tagHCHPID*>& own = chpids[chpid->lpChpidProc];
        if (static_cast<int32_t>(own.size()) < kManagedChpids && HChpid_isTambo(chpid) && HChpid_inCurrentView(chpid)) {
            chpid->eManaged = 'Y';
            own.push_back(chpid);
        }
    }
    // The control units the managed CHPIDs' own attachments reach, linked
    // to the processor as managed through it.
    for (auto& [proc, own] : chpids) {
        std::vector<tagHCU*> cus;
        for (tagHCHPID* chpid : own) {
            for (int32_t a = 0; a < vla_size(chpid->vlaHCuChpids) && static_cast<int32_t>(cus.size()) < kManagedCus;
                 ++a) {
                tagHCU* cu = reinterpret_cast<tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, a))->lpHCu;
                if (std::find(cus.begin(), cus.end(), cu) == cus.end())
                    cus.push_back(cu);
            }
        }
        for (tagHCU* cu : cus) {
            i.host.cuProc(cu, proc, own.front()->ulCssId)->ulMngdChpidCount = 1;
            for (tagHCHPID* chpid : own)
                current.managedPairs.emplace_back(chpid, cu);
        }
    }
    return current;
}

void countSearches(benchmark::State& state, int64_t before)
{
    state.counters["searches"] =
        static_cast<double>(snk_routeSearchCount() - before) / static_cast<double>(state.iterations());
}

void BM_VisibilityCold(benchmark::State& state)
{
    prepared(state.range(0));
    const int64_t before = snk_routeSearchCount();
    for (auto _ : state) {
        snake_clearCmInts();
        snk_computeVisibility(0);
    }
    countSearches(state, before);
}

void BM_VisibilityRebuild(benchmark::State& state)
{
    prepared(state.range(0));
    snk_computeVisibility(0);
    const int64_t before = snk_routeSearchCount();
    for (auto _ : state)
        snk_computeVisibility(0);
    countSearches(state, before);
}

// The managed-pair step of the marks alone: one search per pair.
void BM_ManagedPairSweep(benchmark::State& state)
{
    const Prepared& p = prepared(state.range(0));
    OCL pair = ocl_add(ocl_add(ocl_new(2), 0), 0);
    for (auto _ : state) {
        for (const auto& [chpid, cu] : p.managedPairs) {
            ocl_put(pair, 0, reinterpret_cast<intptr_t>(chpid));
            ocl_put(pair, 1, reinterpret_cast<intptr_t>(cu));
            benchmark::DoNotOptimize(HCuChpids_getRoutes(pair, nullptr));
        }
    }
    ocl_del(pair);
    state.counters["pairs"] = static_cast<double>(p.managedPairs.size());
}

void BM_MachineTable(benchmark::State& state)
{
    prepared(state.range(0));
    snk_computeVisibility(0);
    for (auto _ : state) {
        MachineTable::reset();
        benchmark::DoNotOptimize(&MachineTable::get());
    }
    state.counters["paths"] = machtbl_nIncludedPaths;
    MachineTable::reset();
}

void BM_DirectorBoxes(benchmark::State& state)
{
    prepared(state.range(0));
    snk_computeVisibility(0);
    layparams_assign(false);
    OCL directors = ocl_new(16);
    dir_allSet(&directors);
    int32_t sized = 0;
    for (auto _ : state) {
        snk_sizeDirectors();
        int32_t x = 0;
        sized = 0;
        for (int32_t i = 0, n = ocl_size(directors); i < n; ++i) {
            auto* director = reinterpret_cast<tagDIR*>(ocl_at(directors, i));
            if (director->lHalfWidth <= 0)
                continue;
            x = graf_dir_place(director, x);
            ++sized;
        }
    }
    ocl_del(directors);
    state.counters["directors"] = sized;
}

void BM_ControllerAndStringBoxes(benchmark::State& state)
{
    prepared(state.range(0));
    snk_computeVisibility(0);
    layparams_assign(false);
    setGlobalFlag(PREF_DASD_VOLSERS, 1);
    OCL controllers = ocl_new(16);
    controller_allSet(&controllers);
    OCL strings = ocl_new(16);
    hos_allSet(&strings);
    int32_t placed = 0;
    for (auto _ : state) {
        int32_t x = 0;
        placed = 0;
        for (int32_t i = 0, n = ocl_size(controllers); i < n; ++i) {
            const int32_t right = graf_pcu_place(reinterpret_cast<tagCONTROLLER*>(ocl_at(controllers, i)), x);
            placed += right > x;
            x = std::max(x, right);
        }
        for (int32_t i = 0, n = ocl_size(strings); i < n; ++i) {
            auto* hos = reinterpret_cast<tagHOS*>(ocl_at(strings, i));
            if (hos_isInternalDirectorDevice(hos))
                continue;
            x = graf_hos_place(hos, x);
            ++placed;
        }
    }
    setGlobalFlag(PREF_DASD_VOLSERS, 0);
    ocl_del(controllers);
    ocl_del(strings);
    state.counters["boxes"] = placed;
}

enum BuildMode : int64_t { FirstBuild, Rebuild, Cropped, Pages, Compressed };

void laneCounters(benchmark::State& state)
{
    state.counters["lanes"] = gnPathLaneCount + gnDirectorLinkLaneCount + gnCrossbarLinkLaneCount +
                              gnCrossbarPortLaneCount + gnCuChainLaneCount + gnLinkageLaneCount +
                              gnDirectorPortLaneCount + gnStringLaneCount;
    state.counters["farEdgeLaneLinks"] = gnFarEdgeLaneLinks;
    state.counters["stackPasses"] = vert_stackPasses();
    state.SetLabel(laydump_summary());
}

constexpr int32_t PREF_PAGE_BREAKS = 27;

// The generator leaves its records in the unit of work in progress, which
// holds builds back: it is closed without undoing.
void closeUnit()
{
    undo_freeMenu();
    if (!undo_inProgressIsEmpty())
        undo_moveInProgressToMenu();
    undo_freeMenu();
}

void BM_DiagramBuild(benchmark::State& state)
{
    prepared(state.range(0));
    closeUnit();
    const auto mode = static_cast<BuildMode>(state.range(1));
    if (mode == Pages) {
        setGlobalFlag(PREF_PAGE_BREAKS, 1);
        PageParams::getInstance().recalculate();
    }
    if (mode == Compressed)
        snk_setWidthLimitForTest(snk_widthLimit() / 4);
    diagram_build();
    const int64_t before = snk_routeSearchCount();
    for (auto _ : state) {
        if (mode == FirstBuild)
            snake_clearCmInts();
        if (mode == Cropped)
            collectDiagramObjects(1, 1);
        else
            diagram_build();
    }
    countSearches(state, before);
    laneCounters(state);
    if (mode == Pages) {
        setGlobalFlag(PREF_PAGE_BREAKS, 0);
        PageParams::getInstance().recalculate();
    }
    if (mode == Compressed)
        snk_resetCompressionForTest();
}

void BM_VerticalLayout(benchmark::State& state)
{
    prepared(state.range(0));
    closeUnit();
    diagram_build();
    for (auto _ : state)
        layoutVertical();
    laneCounters(state);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    // Builds run only where the diagram may be painted, and show every
    // class of controller.
    setOKToPaint(1);
    setWControllerClasses(CTRLCLASS_ALL | CTRLCLASS_CTC);
    // By size first, so that each installation is built once.
    for (int64_t factor : bench_sizes({1, 4})) {
        benchmark::RegisterBenchmark("BM_VisibilityCold", BM_VisibilityCold)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_VisibilityRebuild", BM_VisibilityRebuild)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ManagedPairSweep", BM_ManagedPairSweep)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_MachineTable", BM_MachineTable)->Arg(factor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_DirectorBoxes", BM_DirectorBoxes)->Arg(factor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ControllerAndStringBoxes", BM_ControllerAndStringBoxes)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        for (int64_t mode = FirstBuild; mode <= Compressed; ++mode)
            benchmark::RegisterBenchmark("BM_DiagramBuild", BM_DiagramBuild)
                ->Args({factor, mode})
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_VerticalLayout", BM_VerticalLayout)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
