// The generic loader over one result context: a reply of N = 16,000 and
// 4N = 64,000 devices, each with two processor attachments in two
// containers of the large installation (factor 4), loaded through its five
// passes into host objects and the record caches, as a copy or a CHPID
// aggregation loads its reply. Reports records per second; the 4N/N ratio
// of the times shows whether the load grows linearly.
#include <benchmark/benchmark.h>

#include <plat/text.h>

#include <string>
#include <utility>
#include <vector>

#include "bench_sizes.h"
#include "hi/hifind.h"
#include "hi/hobj.h"
#include "hi/lhcache.h"
#include "hi/lhreply.h"
#include "hi/rhctxt.h"
#include "installation.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/lhload_reply.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

constexpr uint32_t ATTACHMENTS = 2;

// Every container of the installation by processor id and CSS id.
std::vector<std::pair<std::string, uint32_t>> containers()
{
    std::vector<std::pair<std::string, uint32_t>> out;
    OCL all = ocl_new(64);
    HObj_allSet(TYPE_HPROC, &all);
    for (int32_t i = 0; i < ocl_size(all); ++i) {
        const auto* proc = reinterpret_cast<const tagHPROC*>(ocl_at(all, i));
        if (vla_size(proc->vlaHCSs) == 0)
            out.emplace_back(proc->szProcId, 0);
        for (int32_t k = 0; k < vla_size(proc->vlaHCSs); ++k)
            out.emplace_back(proc->szProcId, reinterpret_cast<const tagHCS*>(vla_get(proc->vlaHCSs, k))->ulCssId);
    }
    ocl_del(all);
    return out;
}

// The low half of each id (1 on) keeps the devices apart from the
// installation's own.
uint32_t deviceId(uint32_t i)
{
    return (i % 0x10000) << 16 | (1 + i / 0x10000);
}

std::vector<kwbtest::HostRecord> reply(uint32_t devices)
{
    const auto where = containers();
    std::vector<kwbtest::HostRecord> records;
    records.reserve(devices * (1 + ATTACHMENTS));
    for (uint32_t i = 0; i < devices; ++i) {
        LHDVI dvi{};
        dvi.ulDevId = static_cast<int32_t>(deviceId(i));
        lstrcpyn(dvi.szDevUnit, "3390", sizeof dvi.szDevUnit);
        dvi.eMultExpFlag = dvi.eGroupDevFlag = dvi.eCFFlag = 'N';
        dvi.ulBaseDevId = dvi.ulDevId;
        records.push_back(kwbtest::hostRecord("DVI ", RH_DVI_SIZE, dvi, lh2rh_DVI));
        for (uint32_t k = 0; k < ATTACHMENTS; ++k) {
            const auto& [procId, cssId] = where[(i + k) % where.size()];
            LHDAI dai{};
            dai.ulDevId = dvi.ulDevId;
            lstrcpyn(dai.szProcId, procId.c_str(), sizeof dai.szProcId);
            dai.ulCssId = static_cast<int32_t>(cssId);
            records.push_back(kwbtest::hostRecord("DAI ", RH_DAI_SIZE, dai, lh2rh_DAI));
        }
    }
    return records;
}

// The loaded devices with their attachments, gone again: the unit of work
// that loaded them backed out, and the device index, which no unit logs,
// built anew before the next load.
void backOut()
{
    undo_redoInProgressPrivate();
    undo_chainSearchClear();
    hifind_resetLookupTables();
    hiHDev_find(0);
}

void BM_LoadContext(benchmark::State& state)
{
    kwbbench::installation(4);
    undo_freeMenu();
    if (!undo_inProgressIsEmpty()) {
        undo_moveInProgressToMenu();
        undo_freeMenu();
    }
    lh_termCaches();
    lh_initCaches();
    const auto devices = static_cast<uint32_t>(state.range(0));
    const auto records = reply(devices);
    uint32_t counts[LH_TYPE_COUNT + 1] = {};
    for (auto _ : state) {
        state.PauseTiming();
        size_t size = 0;
        uint8_t* buffer = kwbtest::replyBuffer(records, &size);
        rhCtxt* ctxt = rhCtxt_create(buffer, size);
        undo_startFunctionUOW(__FILE__, __LINE__);
        state.ResumeTiming();
        if (LHOBJ_loadContext(ctxt, counts) != 0)
            state.SkipWithError("the reply did not load");
        state.PauseTiming();
        rhCtxt_free(&ctxt);
        backOut();
        state.ResumeTiming();
    }
    undo_startFunctionUOWNull(__FILE__, __LINE__);
    state.counters["records"] = static_cast<double>(records.size());
    state.counters["loaded"] = static_cast<double>(counts[LHT_DVI] + counts[LHT_DAI]);
    state.counters["records/s"] = benchmark::Counter(
        static_cast<double>(records.size()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    for (int64_t devices : bench_sizes({16000, 64000}))
        benchmark::RegisterBenchmark("BM_LoadContext", BM_LoadContext)
            ->Arg(devices)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(bench_iterations(5));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
