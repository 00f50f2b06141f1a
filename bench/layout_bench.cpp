// The diagram layout's phases over the large installation at N and 4N
// (factor 1 and 4), built with what the layout needs beyond the route
// shape: patchports in cabinets on a tenth of the cables, daisy-chained
// parallel controllers, VOLSERs on the DASD devices and per processor 8
// managed CHPIDs with 16 control units counting them, so that the
// managed-pair step, quadratic in the two, has its share (timed alone as the
// managed-pair sweep). The visibility phase: the marks from cold after a
// model change, a rebuild without change (marks and route cache stand: no
// search; with its time per placed record), and the whole pass over the kept
// marks and routes. Every dynamic CHPID's switch by number as the searches
// ask for it, with the pass's held table and by the pool walk. After the
// marks: the machine table of one build, every director sized with its
// shown plugs laid out side by side, and every included controller and
// every string (VOLSER labels shown) boxed side by side. Whole builds: the
// first after a model change, a rebuild without change, a rebuild after one
// connect or disconnect ended as a unit (with the time the unit's end takes
// to drop the searches it reaches), a cropped build, the page mode (its
// stack passes counted) and a build forced into compression by a lowered
// width limit, each with the time of its phases (from the build driver),
// the heap allocations per build and the process's peak memory; and the
// vertical layout alone.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "bench_sizes.h"
#include "di/cmint.h"
#include "di/dirpool.h"
#include "di/diview.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/pcuquery.h"
#include "di/route.h"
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
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

std::atomic<int64_t> g_allocations{0};

} // namespace

// Every heap allocation of the program counted; the pools' arenas are not
// the heap and are not counted.
void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size != 0 ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

using kwbbench::Installation;

constexpr int32_t PREF_DASD_VOLSERS = 16;

constexpr kwbtest::LargeInstallationOptions LAYOUT_OPTIONS{true, true, true, true};

// The installation with every machine shown. A new one is a new model:
// the marks and routes of the last one go, as when a file is opened.
Installation& prepared(int64_t factor)
{
    static int64_t current = 0;
    Installation& i = kwbbench::installation(factor, LAYOUT_OPTIONS);
    if (current != factor) {
        snake_clearCmInts();
        current = factor;
    }
    for (tagMACHINE* machine : i.model.machines)
        machine->lVisible = 1;
    return i;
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

// The records whose placement blocks a pass resets or restores: a rebuild
// walks each a fixed number of times, so its time per record shows what
// the memory the walks touch costs at each size.
int64_t placedRecords()
{
    int64_t count = 0;
    for (OBJTYPEID type :
         {TYPE_HOS,    TYPE_HOSINT,  TYPE_CONTROLLER, TYPE_SEGMENT, TYPE_CA,   TYPE_CUINT,     TYPE_DA,
          TYPE_DEVINT, TYPE_MACHINE, TYPE_PCS,        TYPE_LPAR,    TYPE_PATH, TYPE_CONNECTOR, TYPE_DIR,
          TYPE_DIRSOC, TYPE_DIRLINK, TYPE_DIRPORT,    TYPE_SWITCH,  TYPE_PORT, TYPE_LINK})
        count += op_countObjs(type);
    return count;
}

void BM_VisibilityRebuild(benchmark::State& state)
{
    prepared(state.range(0));
    snk_computeVisibility(0);
    const int64_t before = snk_routeSearchCount();
    for (auto _ : state)
        snk_computeVisibility(0);
    countSearches(state, before);
    const auto records = static_cast<double>(placedRecords());
    state.counters["records"] = records;
    state.counters["perRecord"] = benchmark::Counter(records * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The whole pass over the kept marks and routes: what walking them costs.
void BM_VisibilityWarm(benchmark::State& state)
{
    prepared(state.range(0));
    snk_computeVisibility(0);
    const int64_t before = snk_routeSearchCount();
    for (auto _ : state) {
        vis_forgetKept();
        snk_computeVisibility(0);
    }
    countSearches(state, before);
}

// The managed-pair step of the marks alone: one search per pair.
void BM_ManagedPairSweep(benchmark::State& state)
{
    const Installation& i = prepared(state.range(0));
    OCL pair = ocl_add(ocl_add(ocl_new(2), 0), 0);
    for (auto _ : state) {
        for (const auto& [chpid, cu] : i.model.managedPairs) {
            ocl_put(pair, 0, reinterpret_cast<intptr_t>(chpid));
            ocl_put(pair, 1, reinterpret_cast<intptr_t>(cu));
            benchmark::DoNotOptimize(HCuChpids_getRoutes(pair, nullptr));
        }
    }
    ocl_del(pair);
    state.counters["pairs"] = static_cast<double>(i.model.managedPairs.size());
}

// What the marks' searches ask of the host switches: every dynamic CHPID's
// switch by its number, held as the visibility pass holds the numbers (the
// table made once a pass) or not (a walk of the switch pool each).
void BM_DynamicSwitchFinds(benchmark::State& state)
{
    prepared(state.range(0));
    std::vector<uint32_t> numbers;
    for (tagHEADER* record : op_recordsOf(TYPE_HCHPID)) {
        const auto* chpid = reinterpret_cast<const tagHCHPID*>(record);
        if (chpid->eDynamicSwIdPresent == 'Y')
            numbers.push_back(chpid->ulDynamicSwId);
    }
    const bool held = state.range(1) != 0;
    int64_t found = 0;
    for (auto _ : state) {
        std::optional<HSwitchNumbersHeld> hold;
        if (held)
            hold.emplace();
        for (uint32_t number : numbers)
            found += HSwitch_find(number) != nullptr;
    }
    state.counters["finds"] = static_cast<double>(numbers.size());
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    state.counters["switches"] = op_countObjs(TYPE_HSWITCH);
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

enum BuildMode : int64_t { FirstBuild, Rebuild, AfterConnect, Cropped, Pages, Compressed };

// Below the width of either diagram, so that every compressed build is a
// first attempt found too wide and the compressed one (this platform's own
// limit is INT32_MAX, and a quarter of it never compresses).
constexpr int32_t FORCED_WIDTH_LIMIT = 1000;

void laneCounters(benchmark::State& state)
{
    const std::pair<const char*, int32_t> kinds[] = {
        {"pathLanes", gnPathLaneCount},
        {"dirLinkLanes", gnDirectorLinkLaneCount},
        {"xbarLinkLanes", gnCrossbarLinkLaneCount},
        {"xbarPortLanes", gnCrossbarPortLaneCount},
        {"cuChainLanes", gnCuChainLaneCount},
        {"linkageLanes", gnLinkageLaneCount},
        {"dirPortLanes", gnDirectorPortLaneCount},
        {"stringLanes", gnStringLaneCount},
    };
    int32_t lanes = 0;
    for (const auto& [name, count] : kinds) {
        state.counters[name] = count;
        lanes += count;
    }
    state.counters["lanes"] = lanes;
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

// Per build: each phase's time, the heap allocations, and the process's
// peak memory so far.
class BuildFigures {
public:
    void addBuild(int64_t allocations)
    {
        const DiagramPhaseTimes& t = diagram_lastPhaseTimes();
        sum_.visibility += t.visibility;
        sum_.placement += t.placement;
        sum_.lanes += t.lanes;
        sum_.vertical += t.vertical;
        sum_.lines += t.lines;
        allocations_ += allocations;
        ++builds_;
    }
    void report(benchmark::State& state) const
    {
        const double n = builds_ > 0 ? static_cast<double>(builds_) : 1.0;
        state.counters["visMs"] = 1000 * sum_.visibility / n;
        state.counters["placeMs"] = 1000 * sum_.placement / n;
        state.counters["lanesMs"] = 1000 * sum_.lanes / n;
        state.counters["vertMs"] = 1000 * sum_.vertical / n;
        state.counters["linesMs"] = 1000 * sum_.lines / n;
        state.counters["allocs"] = static_cast<double>(allocations_) / n;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["peakMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }

private:
    DiagramPhaseTimes sum_;
    int64_t allocations_ = 0;
    int64_t builds_ = 0;
};

// One connect or disconnect as a planner makes it: the cable from a direct
// channel path to its CU interface, both ends logged, ended as a unit of
// work ends: the unit becomes the menu unit and the searches it reaches go.
// The seconds that the unit's end took for the marks.
double toggleCable(const Installation& i)
{
    tagPATH* path = i.model.directPaths.front();
    static tagHEADER* end = nullptr;
    undo_freeMenu();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    undo_save(reinterpret_cast<tagHEADER*>(path));
    undo_save(end != nullptr ? end : path->lpSubs[0]);
    if (end == nullptr) {
        end = path->lpSubs[0];
        logcableSrc_removeSubCmInt(path, end);
        cmInt_setSuperObj(end, nullptr);
    } else {
        logcableSrc_insertSubCmInt(path, end, logcableSrc_getnSubCmInts(path));
        cmInt_setSuperObj(end, path);
        end = nullptr;
    }
    undo_moveInProgressToMenu();
    undo_chainSearchClear();
    const auto start = std::chrono::steady_clock::now();
    snake_clearCmIntsAfterUnit();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DiagramBuild(benchmark::State& state)
{
    const Installation& installation = prepared(state.range(0));
    closeUnit();
    const auto mode = static_cast<BuildMode>(state.range(1));
    if (mode == Pages) {
        setGlobalFlag(PREF_PAGE_BREAKS, 1);
        PageParams::getInstance().recalculate();
    }
    if (mode == Compressed)
        snk_setWidthLimitForTest(FORCED_WIDTH_LIMIT);
    // The first build of every other mode is not timed.
    if (mode != FirstBuild)
        diagram_build();
    const int64_t before = snk_routeSearchCount();
    BuildFigures figures;
    double unitEnds = 0;
    for (auto _ : state) {
        if (mode == FirstBuild)
            snake_clearCmInts();
        if (mode == AfterConnect)
            unitEnds += toggleCable(installation);
        const int64_t allocations = g_allocations.load(std::memory_order_relaxed);
        if (mode == Cropped)
            collectDiagramObjects(1, 1);
        else
            diagram_build();
        figures.addBuild(g_allocations.load(std::memory_order_relaxed) - allocations);
    }
    countSearches(state, before);
    laneCounters(state);
    figures.report(state);
    if (mode == AfterConnect)
        state.counters["unitEndMs"] = 1000 * unitEnds / static_cast<double>(state.iterations());
    // Connected again as it was built.
    if (mode == AfterConnect && state.iterations() % 2 != 0)
        toggleCable(installation);
    if (mode == Pages) {
        setGlobalFlag(PREF_PAGE_BREAKS, 0);
        PageParams::getInstance().recalculate();
    }
    if (mode == Compressed) {
        snk_setWidthLimitForTest(0);
        snk_resetCompressionForTest();
    }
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
        benchmark::RegisterBenchmark("BM_VisibilityWarm", BM_VisibilityWarm)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ManagedPairSweep", BM_ManagedPairSweep)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        for (int64_t held : {0, 1})
            benchmark::RegisterBenchmark("BM_DynamicSwitchFinds", BM_DynamicSwitchFinds)
                ->Args({factor, held})
                ->Unit(benchmark::kMicrosecond);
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
