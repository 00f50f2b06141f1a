// Serial links and hidden connections: building and destroying the links of
// 10^4 chains of four patchports each, and hiding and showing every
// connection of a machine of 2,000 paths.
#include <benchmark/benchmark.h>

#include <vector>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/connshow.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/tambolink.h"
#include "null_unit.h"
#include "objs/op.h"

namespace {

constexpr int kChains = 10000;
constexpr int kPatchportsPerChain = 4;
constexpr int kMachinePaths = 2000;

// A CU interface below the path through the patchports; returns it.
tagCUINT* chainBelow(tagPATH* path, int patchports)
{
    // Builds from the bottom up, starting at the CU interface at the end of the chain. Each
    // patchport goes above what is already there, and the path is joined last.
    tagCUINT* end = cuInt_saveNew();
    end->cm.lInterfaceType = INTTYPE_SERIAL;
    tagHEADER* below = reinterpret_cast<tagHEADER*>(end);
    tagHEADER* top = below;
    // Each pass ties one patchport in both directions: its lpLower points down, and the lower
    // object gets it as super object. With patchports at 0 the loop is skipped and top stays the
    // CU interface itself.
    for (int p = 0; p < patchports; ++p) {
        tagCONNECTOR* connector = connector_saveNew(CONNECTOR_PATCHPORT);
        connector->wOrientation = SUPER_IS_BACK;
        connector->lpLower = below;
        cmInt_setSuperObj(below, connector);
        below = top = reinterpret_cast<tagHEADER*>(connector);
    }
    cmInt_setSuperObj(top, path);
    logcableSrc_insertSubCmInt(path, top, 0);
    return end;
}

std::vector<tagCUINT*>& chainEnds()
{
    // Built on the first call and kept for the process, so later runs reuse the same records.
    static std::vector<tagCUINT*> ends = [] {
        std::vector<tagCUINT*> built;
        for (int c = 0; c < kChains; ++c)
            built.push_back(chainBelow(path_saveNew(c % 256, INTTYPE_SERIAL), kPatchportsPerChain));
        return built;
    }();
    return ends;
}

tagMACHINE* machine()
{
    static tagMACHINE* built = [] {
        tagMACHINE* m = machine_saveNew(0, "BENCH");
        for (int p = 0; p < kMachinePaths; ++p) {
            tagPATH* path = path_addToMachine(p % 256, INTTYPE_SERIAL, m);
            path->place.rc = {0, 0, 30, 10};
            chainBelow(path, 1);
        }
        return m;
    }();
    return built;
}

void BM_BuildAndDestroySerialLinks(benchmark::State& state)
{
    // Builds the chains before timing starts; otherwise the first iteration would pay for them.
    chainEnds();
    for (auto _ : state) {
        // All links are built before one is destroyed, and each iteration ends with its links
        // taken down, so the next starts from the same state.
        for (tagCUINT* end : chainEnds())
            tamboLink_build(&end->cm);
        for (tagCUINT* end : chainEnds())
            tamboLink_destroy(&end->cm);
    }
    state.SetItemsProcessed(state.iterations() * kChains);
}
BENCHMARK(BM_BuildAndDestroySerialLinks)->Unit(benchmark::kMillisecond);

void BM_HideAndShowAMachine(benchmark::State& state)
{
    tagMACHINE* m = machine();
    for (auto _ : state) {
        connection_hide(m, 0);
        connection_show(m, 0);
    }
    // One item is one path's connection, hidden and shown once.
    state.SetItemsProcessed(state.iterations() * kMachinePaths);
}
BENCHMARK(BM_HideAndShowAMachine)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The pools must exist before the run, because the benchmarks create their records on first
    // use.
    op_allocPools();
    return kwbbench::runInNullUnit(argc, argv);
}
