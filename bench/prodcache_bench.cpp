// A production file's cache filled from a UPKO that the HOM server stand-in
// serves over loopback (dispatcher, agent and server): N = 16,384 devices
// each attached to the one processor (16,384 DAI records) and 1,024 control
// units each attached to it (1,024 CAI records), and 4N; wall time,
// requests and reply bytes. And the attachment check's expected count, which
// runs after every command, on the tests' large installation at N and 4N
// with every device attached to two processors.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_sizes.h"
#include "hi/hdev.h"
#include "hi/hihostcalls.h"
#include "hi/hiprod.h"
#include "hi/hobj.h"
#include "hi/lhcache.h"
#include "hi/llcache.h"
#include "hi/rhcallpath.h"
#include "hom_loopback.h"
#include "installation.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/vla.h"

namespace {

using kwbtest::UpkoBuilder;

constexpr uint32_t DEVICES = 16384;
constexpr uint32_t CONTROL_UNITS = 1024;

std::string upkoName(int64_t factor)
{
    return "SYS1.PROD" + std::to_string(factor);
}

void fill(HomStore& store)
{
    for (int64_t factor : bench_sizes({1, 4})) {
        const std::string name = upkoName(factor);
        UpkoBuilder builder(store, name);
        builder.processor("P1");
        HomUpko& upko = builder.upko();
        const auto put = [&](const HomRecord& r) {
            std::string error;
            HomStore::put(upko, r.data(), static_cast<uint32_t>(r.size()), error);
        };
        for (uint32_t cu = 0; cu < CONTROL_UNITS * factor; ++cu) {
            builder.controlUnit(cu);
            HomRecord cai = UpkoBuilder::record("CAI ", 156);
            UpkoBuilder::number(cai, 8, cu);
            UpkoBuilder::text(cai, 12, 8, "P1");
            put(cai);
        }
        for (uint32_t n = 0; n < DEVICES * factor; ++n) {
            HomRecord dvi = UpkoBuilder::record("DVI ", 140);
            UpkoBuilder::number(dvi, 8, UpkoBuilder::manyDeviceId(n));
            UpkoBuilder::text(dvi, 20, 8, "3390");
            put(dvi);
            HomRecord dai = UpkoBuilder::record("DAI ", 72);
            UpkoBuilder::number(dai, 8, UpkoBuilder::manyDeviceId(n));
            UpkoBuilder::text(dai, 12, 8, "P1");
            put(dai);
        }
    }
}

HomLoopback* g_host = nullptr;
bool g_poolsStarted = false;

// The model of the factor's UPKO: its attachments, in fresh pools.
void buildModel(int64_t factor)
{
    kwbtest::restartLargeInstallationPools(g_poolsStarted);
    g_poolsStarted = true;
    kwbtest::HostModel model;
    tagHPROC* p1 = model.proc("P1");
    for (uint32_t cu = 0; cu < CONTROL_UNITS * factor; ++cu)
        HObj_saveNew(TYPE_HCUPROC);
    for (uint32_t n = 0; n < DEVICES * factor; ++n)
        model.devProc(HDev_saveNew(UpkoBuilder::manyDeviceId(n)), p1, 0);
}

void BM_PopulateProdCache(benchmark::State& state)
{
    const int64_t factor = state.range(0);
    buildModel(factor);
    if (!g_host->openUpko(upkoName(factor).c_str(), "prodcache_bench")) {
        state.SkipWithError("no session");
        return;
    }
    const RHExchangeCount before = rhCallPath_exchangeCount();
    int32_t rc = 0;
    for (auto _ : state)
        rc = hiPopulateCacheForProd();
    if (rc != 0) {
        std::fprintf(stderr, "the population failed: %08X\n", static_cast<unsigned>(rc));
        state.SkipWithError("population failed");
    }
    const RHExchangeCount after = rhCallPath_exchangeCount();
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["DAIs"] = ll_countUsed(&lhDAICache);
    state.counters["CAIs"] = ll_countUsed(&lhCAICache);
    state.counters["requests"] = static_cast<double>(after.requests - before.requests) / iterations;
    state.counters["replyKiB"] = static_cast<double>(after.replyBytes - before.replyBytes) / iterations / 1024.0;
    hiReleaseProdFileResources();
    hiReinitCacheToSmallAndEmpty();
}

// The large installation's devices attached as a host refresh would attach
// them, here each to two processors in turn; every eighth device a group of
// three exposures. Made once per factor.
void attachDevices(int64_t factor)
{
    static int64_t attached = 0;
    if (attached == factor)
        return;
    attached = factor;
    kwbbench::Installation& i = kwbbench::installation(factor);
    const std::vector<tagHEADER*> procs = op_recordsOf(TYPE_HPROC);
    uint32_t n = 0;
    for (tagHEADER* record : op_recordsOf(TYPE_HDEV)) {
        auto* device = reinterpret_cast<tagHDEV*>(record);
        for (size_t k = 0; k < 2 && k < procs.size(); ++k)
            i.host.devProc(device, reinterpret_cast<tagHPROC*>(procs[(n + k) % procs.size()]), 0);
        if (n++ % 8 == 0) {
            device->eGroupDevFlag = 'Y';
            if (device->vlaExposures == nullptr)
                device->vlaExposures = vla_saveNewLONG(0);
            for (uint32_t e = 1; e <= 3; ++e)
                vla_append(device->vlaExposures, e);
        }
    }
}

void BM_ExpectedDAICount(benchmark::State& state)
{
    attachDevices(state.range(0));
    g_poolsStarted = true;
    HiDAICounts counts;
    for (auto _ : state) {
        counts = hiExpectedDAICounts();
        benchmark::DoNotOptimize(counts);
    }
    state.counters["attachments"] = counts.attachments;
    state.counters["nonBase"] = counts.nonBase;
}

} // namespace

int main(int argc, char** argv)
{
    g_host = new HomLoopback(fill);
    lh_initCaches();
    rh_installHostCalls(&hi_hostCalls());
    // The large installation's pools first: the population restarts them.
    for (int64_t factor : bench_sizes({1, 4}))
        benchmark::RegisterBenchmark("BM_ExpectedDAICount", BM_ExpectedDAICount)
            ->Arg(factor)
            ->Unit(benchmark::kMicrosecond);
    for (int64_t factor : bench_sizes({1, 4}))
        benchmark::RegisterBenchmark("BM_PopulateProdCache", BM_PopulateProdCache)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(bench_iterations(2))
            ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_host;
    return 0;
}
