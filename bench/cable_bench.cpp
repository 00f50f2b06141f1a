// The cable lists and finders scan whole pools: the kept-cable set and the
// label finder over 10^5 cables, and the logical-end walks up and down
// 10^4 chains of eight patchports each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/newdel.h"
#include "null_unit.h"
#include "objs/op.h"
#include "objs/set.h"

namespace {

constexpr int kCables = 100000;
constexpr int kChains = 10000;
constexpr int kPatchportsPerChain = 8;

struct Model {
    std::vector<tagCUINT*> ends;
    std::vector<tagPATH*> paths;
    // Room for 16 characters and the terminator; the labels built here take seven.
    char lastKeptLabel[17] = {};
};

// Declared ahead because model() calls both builders before their definitions.
void buildCables(Model& m);
void buildChains(Model& m);

// Built on first use, inside the benchmarks' unit of work.
Model& model()
{
    // Built once and shared by the benchmarks; the vectors hold bare pointers to records made by
    // the save calls, so those records must outlive the whole run.
    static Model m = [] {
        Model built;
        buildCables(built);
        buildChains(built);
        return built;
    }();
    return m;
}

// Half the cables kept, with time stamps in random order.
void buildCables(Model& m)
{
    // The fixed seed gives the same time stamps in each run, which keeps timings comparable.
    std::mt19937 rng(7);
    for (int i = 0; i < kCables; ++i) {
        char label[17];
        std::snprintf(label, sizeof label, "C%06d", i);
        tagCABLE* cable = cable_saveNew(label, i % 2 == 0 ? CABLE_MM_JUMPER : CABLE_SM_TRUNK, "10");
        if (i % 2 == 0) {
            // The remainder plus 1 lies in 1 to 1,000,000,000: it fits an int32_t and is never
            // zero.
            cable->lTimeStamp = static_cast<int32_t>(rng() % 1'000'000'000u) + 1;
            // Overwritten at each even i, so it ends as the label of i = 99,998, "C099998".
            std::snprintf(m.lastKeptLabel, sizeof m.lastKeptLabel, "%s", label);
        }
    }
}

// Each path holds one chain: eight patchports, then a CU interface.
void buildChains(Model& m)
{
    for (int c = 0; c < kChains; ++c) {
        // The number wraps to stay within 0 to 255, so 10,000 paths use each value 39 or 40 times.
        tagPATH* path = path_saveNew(c % 256, INTTYPE_SERIAL);
        tagCUINT* end = cuInt_saveNew();
        // The chain grows upward from the CU interface; below is the topmost record so far, viewed
        // through its header so that its type can be tested.
        tagHEADER* below = reinterpret_cast<tagHEADER*>(end);
        tagCONNECTOR* top = nullptr;
        // Links every neighbouring pair both ways, as the walks go up from the ends and down from
        // the paths. At p = 0 the record below is the CU interface, whose upward link is lpSuper;
        // from p = 1 it is a patchport, linked through lpUpper.
        for (int p = 0; p < kPatchportsPerChain; ++p) {
            top = connector_saveNew(CONNECTOR_PATCHPORT);
            top->lpLower = below;
            if (below->type == TYPE_CONNECTOR)
                reinterpret_cast<tagCONNECTOR*>(below)->lpUpper = reinterpret_cast<tagHEADER*>(top);
            else
                end->lpSuper = reinterpret_cast<tagHEADER*>(top);
            below = reinterpret_cast<tagHEADER*>(top);
        }
        // top is now the eighth patchport. The loop must have run at least once, or top would
        // still be null here.
        top->lpUpper = reinterpret_cast<tagHEADER*>(path);
        logcableSrc_insertSubCmInt(path, top, 0);
        m.ends.push_back(end);
        m.paths.push_back(path);
    }
}

void BM_KeptCableSet(benchmark::State& state)
{
    // Builds the model before the loop, so that its cost stays out of the timing.
    model();
    for (auto _ : state) {
        // A fresh set for each pass, so no pass starts with the cables of the one before; making
        // and deleting it is timed too.
        OCL set = set_new(0);
        benchmark::DoNotOptimize(cable_getFilteredSet(0xF4, &set));
        ocl_del(set);
    }
    // Counts all 100,000 cables, not just the 50,000 given time stamps, so the rate is per cable
    // scanned.
    state.SetItemsProcessed(state.iterations() * kCables);
}
BENCHMARK(BM_KeptCableSet)->Unit(benchmark::kMillisecond);

// The newest kept cable was created last: the finder scans the whole pool.
void BM_FindCableLIFO(benchmark::State& state)
{
    model();
    for (auto _ : state)
        benchmark::DoNotOptimize(cable_findCableLIFO(model().lastKeptLabel));
    state.SetItemsProcessed(state.iterations() * kCables);
}
BENCHMARK(BM_FindCableLIFO)->Unit(benchmark::kMillisecond);

// Built labels are a C and six digits, so this text matches none and the search ends without a
// hit.
void BM_FindCableLIFOMissing(benchmark::State& state)
{
    model();
    for (auto _ : state)
        benchmark::DoNotOptimize(cable_findCableLIFO("NO SUCH CABLE"));
    state.SetItemsProcessed(state.iterations() * kCables);
}
BENCHMARK(BM_FindCableLIFOMissing)->Unit(benchmark::kMillisecond);

void BM_LogicalUpperEnds(benchmark::State& state)
{
    for (auto _ : state) {
        for (const tagCUINT* end : model().ends)
            benchmark::DoNotOptimize(cmInt_logSuper(end));
    }
    // An item is one chain, so its time covers a walk past eight patchports.
    state.SetItemsProcessed(state.iterations() * kChains);
}
BENCHMARK(BM_LogicalUpperEnds)->Unit(benchmark::kMillisecond);

void BM_LogicalLowerEnds(benchmark::State& state)
{
    for (auto _ : state) {
        // Index 0 is the position at which buildChains inserted the chain's top patchport into the
        // path.
        for (const tagPATH* path : model().paths)
            benchmark::DoNotOptimize(cableSrc_logSub(path, 0));
    }
    state.SetItemsProcessed(state.iterations() * kChains);
}
BENCHMARK(BM_LogicalLowerEnds)->Unit(benchmark::kMillisecond);

void BM_FirstOnCable(benchmark::State& state)
{
    for (auto _ : state) {
        for (const tagCUINT* end : model().ends)
            benchmark::DoNotOptimize(cmInt_firstOnCable(end));
    }
    state.SetItemsProcessed(state.iterations() * kChains);
}
BENCHMARK(BM_FirstOnCable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The pools must exist before the first benchmark calls model(), which saves its records. No
    // benchmark here frees them, since the later ones use the same model.
    op_allocPools();
    return kwbbench::runInNullUnit(argc, argv);
}
