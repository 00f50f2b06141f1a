// LH records of host devices through the device cache in a work file:
// 10^5 devices at the cache's default size and at 2 slots, hits and misses
// (a miss is answered by the fake host at the call seam).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "hi/hdev.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/rhcalls.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "support/fake_host.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

constexpr int kDevices = 100000;

struct Model {
    kwbtest::FakeHost host;
    std::vector<tagHDEV*> devices;
};

Model& model()
{
    static Model m;
    return m;
}

void buildModel()
{
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    Model& m = model();
    for (int d = 0; d < kDevices; ++d) {
        const uint32_t id = static_cast<uint32_t>(d) << 8;
        m.devices.push_back(HDev_saveNew(id));
        LHDVI r{};
        r.ulDevId = static_cast<int32_t>(id);
        m.host.devices.push_back(r);
    }
    rh_installHostCalls(&m.host);
}

void useCacheOf(int32_t slots)
{
    hiReinitCacheToSmallAndEmpty();
    if (slots != lhDVICache.slotCount) {
        ll_freeCache(&lhDVICache);
        ll_createCache(slots, &lhDVICache, sizeof(LHDVI), "DVI", 0);
    }
}

// The same few devices again and again: every lookup a hit.
void BM_GetLHObjHits(benchmark::State& state)
{
    const int32_t slots = static_cast<int32_t>(state.range(0));
    useCacheOf(slots);
    const auto& devices = model().devices;
    size_t i = 0;
    for (auto _ : state) {
        void* record = nullptr;
        benchmark::DoNotOptimize(HObj_getLHObj(devices[i % static_cast<size_t>(slots)], &record, &lhDVICache));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

// Every device in turn: with fewer slots than devices each one is a miss
// read from the host into the oldest slot.
void BM_GetLHObjAllDevices(benchmark::State& state)
{
    useCacheOf(static_cast<int32_t>(state.range(0)));
    const auto& devices = model().devices;
    for (auto _ : state) {
        for (tagHDEV* d : devices) {
            void* record = nullptr;
            benchmark::DoNotOptimize(HObj_getLHObj(d, &record, &lhDVICache));
        }
        model().host.clearLog();
    }
    state.SetItemsProcessed(state.iterations() * kDevices);
}

BENCHMARK(BM_GetLHObjHits)->Arg(512)->Arg(2);
BENCHMARK(BM_GetLHObjAllDevices)->Arg(512)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    lh_initCaches();
    buildModel();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
