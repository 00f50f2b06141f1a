// The refresh of the host objects from a UPKO that the HOM server stand-in
// serves over loopback (dispatcher, agent and server), at N: 8 processors
// of 4 channel subsystems of 256 CHPIDs, each CHPID in one of its CSS's 4
// partitions and on one port of 32 switches of 256 ports; and at 4N (32
// processors, 128 switches). Into an empty configuration, and again with
// the UPKO unchanged: wall time, requests, reply bytes and the process's
// peak memory during the refresh. And the reconciliation of 8,192
// port-CHPID links read against 8,192 saved at the refresh's start, each
// matched through the saved list's index, and for comparison by a walk of
// the saved list. And the read of N = 4,000 control units with 100,000
// CU-CHPID links, 64,000 devices and 10 OS configurations, and of 4N.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_memory.h"
#include "bench_sizes.h"
#include "hi/chpidtype.h"
#include "hi/hifind.h"
#include "hi/hiimpupd.h"
#include "hi/hilink.h"
#include "hi/hirefresh.h"
#include "hi/histate.h"
#include "hi/hitable.h"
#include "hi/hobj.h"
#include "hi/hport.h"
#include "hi/lhcache.h"
#include "hi/lhreply.h"
#include "hi/rhcallpath.h"
#include "hi/rhkey.h"
#include "hom_loopback.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "savedlinks.h"

namespace {

constexpr uint32_t PROCESSORS = 8;
constexpr uint32_t CSS_PER_PROCESSOR = 4;
constexpr uint32_t CHPIDS_PER_CSS = 256;
constexpr uint32_t PARTITIONS_PER_CSS = 4;
constexpr uint32_t SWITCHES = 32;
constexpr uint32_t PORTS_PER_SWITCH = 256;
constexpr uint32_t FIRST_SWITCH = 0x10;
constexpr char EMPTY[] = "SYS1.EMPTY";
constexpr int64_t RECONCILED_LINKS = 8192;

std::string upkoName(int64_t factor)
{
    return "SYS1.REFRESH" + std::to_string(factor);
}

std::string processorName(uint32_t n)
{
    return "P" + std::to_string(n);
}

std::string partitionName(uint32_t css, uint32_t n)
{
    return "LP" + std::to_string(css) + std::to_string(n);
}

// A processor of several channel subsystems.
void multiCssProcessor(kwbtest::UpkoBuilder& builder, const std::string& proc)
{
    builder.processor(proc.c_str());
    RHKey key;
    RHKey_proc(key, proc.c_str());
    builder.upko().families["PRI "].at(std::string(reinterpret_cast<const char*>(key.ab), RHKEY_SIZE))[102] = 'Y';
}

// The UPKO at the factor: every CHPID in a partition and on a port, in
// order, so that the switches fill as the CHPIDs count up.
void fillUpko(HomStore& store, int64_t factor)
{
    kwbtest::UpkoBuilder builder(store, upkoName(factor));
    const auto procs = static_cast<uint32_t>(PROCESSORS * factor);
    const auto switches = static_cast<uint32_t>(SWITCHES * factor);
    for (uint32_t s = 0; s < switches; ++s) {
        builder.switchUnit(FIRST_SWITCH + s);
        for (uint32_t p = 0; p < PORTS_PER_SWITCH; ++p)
            builder.port(FIRST_SWITCH + s, p);
    }
    uint32_t link = 0;
    for (uint32_t p = 0; p < procs; ++p) {
        const std::string proc = processorName(p);
        multiCssProcessor(builder, proc);
        for (uint32_t css = 0; css < CSS_PER_PROCESSOR; ++css) {
            builder.css(proc.c_str(), css);
            for (uint32_t n = 0; n < PARTITIONS_PER_CSS; ++n)
                builder.partition(proc.c_str(), css, partitionName(css, n).c_str(), css * PARTITIONS_PER_CSS + n + 1);
            for (uint32_t chpid = 0; chpid < CHPIDS_PER_CSS; ++chpid, ++link) {
                builder.chpid(proc.c_str(), css, chpid)
                    .chpidPartition(proc.c_str(), css, chpid, partitionName(css, chpid % PARTITIONS_PER_CSS).c_str())
                    .chpidOnPort(proc.c_str(), css, chpid, FIRST_SWITCH + link / PORTS_PER_SWITCH,
                                 link % PORTS_PER_SWITCH);
            }
        }
    }
}

// The control units, devices and OS data at the factor: per 4,000 control
// units one processor of 4 CSS of 256 CHPIDs; each control unit on 25
// CHPIDs of one CSS and attached there, with 16 devices; the devices
// defined each to one of 10 OS configurations, each configuration with an
// EDT and an esoteric of 16 devices. Device numbers wrap at 16 bits, the
// ids staying distinct.
constexpr uint32_t UNITS_CUS = 4000;
constexpr uint32_t UNITS_LINKS_PER_CU = 25;
constexpr uint32_t UNITS_DEVICES_PER_CU = 16;
constexpr uint32_t UNITS_OPSYS = 10;

std::string unitsUpkoName(int64_t factor)
{
    return "SYS1.UNITS" + std::to_string(factor);
}

void fillUnits(HomStore& store, int64_t factor)
{
    using kwbtest::UpkoBuilder;
    UpkoBuilder builder(store, unitsUpkoName(factor));
    const auto procs = static_cast<uint32_t>(factor);
    for (uint32_t p = 0; p < procs; ++p) {
        const std::string proc = processorName(p);
        multiCssProcessor(builder, proc);
        for (uint32_t css = 0; css < CSS_PER_PROCESSOR; ++css) {
            builder.css(proc.c_str(), css);
            for (uint32_t chpid = 0; chpid < CHPIDS_PER_CSS; ++chpid)
                builder.chpid(proc.c_str(), css, chpid);
        }
    }
    auto put = [&](const HomRecord& r) {
        std::string error;
        HomStore::put(builder.upko(), r.data(), static_cast<uint32_t>(r.size()), error);
    };
    for (uint32_t o = 0; o < UNITS_OPSYS; ++o) {
        const std::string opsys = "OS" + std::to_string(o);
        builder.opsys(opsys.c_str());
        HomRecord edt = UpkoBuilder::record("EDI ", 100);
        UpkoBuilder::text(edt, 8, 2, "01");
        UpkoBuilder::text(edt, 12, 8, opsys.c_str());
        put(edt);
        HomRecord group = UpkoBuilder::record("EGI ", 48 + 4 * UNITS_DEVICES_PER_CU);
        UpkoBuilder::text(group, 8, 8, "TAPE");
        UpkoBuilder::text(group, 16, 8, opsys.c_str());
        UpkoBuilder::text(group, 24, 2, "01");
        UpkoBuilder::number(group, 44, UNITS_DEVICES_PER_CU);
        for (uint32_t d = 0; d < UNITS_DEVICES_PER_CU; ++d)
            UpkoBuilder::number(group, 48 + 4 * d, UpkoBuilder::manyDeviceId(o * UNITS_DEVICES_PER_CU + d));
        put(group);
    }
    const auto cus = static_cast<uint32_t>(UNITS_CUS * factor);
    for (uint32_t cu = 0; cu < cus; ++cu) {
        const std::string proc = processorName(cu % procs);
        const uint32_t css = cu / procs % CSS_PER_PROCESSOR;
        HomRecord cui = UpkoBuilder::record("CUI ", 124);
        UpkoBuilder::number(cui, 8, cu);
        UpkoBuilder::text(cui, 12, 8, "2107");
        put(cui);
        for (uint32_t k = 0; k < UNITS_LINKS_PER_CU; ++k) {
            HomRecord coi = UpkoBuilder::record("COI ", 52);
            UpkoBuilder::number(coi, 8, (cu * 7 + k * 37) % CHPIDS_PER_CSS);
            UpkoBuilder::text(coi, 12, 8, proc.c_str());
            UpkoBuilder::number(coi, 20, cu);
            UpkoBuilder::number(coi, 36, css);
            put(coi);
        }
        HomRecord cai = UpkoBuilder::record("CAI ", 156);
        UpkoBuilder::number(cai, 8, cu);
        UpkoBuilder::text(cai, 12, 8, proc.c_str());
        UpkoBuilder::number(cai, 20, css);
        put(cai);
        for (uint32_t d = 0; d < UNITS_DEVICES_PER_CU; ++d) {
            const uint32_t n = cu * UNITS_DEVICES_PER_CU + d;
            HomRecord dvi = UpkoBuilder::record("DVI ", 140);
            UpkoBuilder::number(dvi, 8, UpkoBuilder::manyDeviceId(n));
            UpkoBuilder::text(dvi, 20, 8, "3390");
            put(dvi);
            HomRecord link = UpkoBuilder::record("DCU ", 16);
            UpkoBuilder::number(link, 8, UpkoBuilder::manyDeviceId(n));
            UpkoBuilder::number(link, 12, cu);
            put(link);
            HomRecord odi = UpkoBuilder::record("ODI ", 240);
            UpkoBuilder::number(odi, 8, UpkoBuilder::manyDeviceId(n));
            UpkoBuilder::text(odi, 12, 8, ("OS" + std::to_string(n % UNITS_OPSYS)).c_str());
            UpkoBuilder::text(odi, 32, 8, "3390");
            put(odi);
        }
    }
}

void fill(HomStore& store)
{
    kwbtest::UpkoBuilder builder(store, EMPTY);
    for (int64_t factor : bench_sizes({1, 4})) {
        fillUpko(store, factor);
        fillUnits(store, factor);
    }
}

HomLoopback* g_host = nullptr;

bool opened(const char* upko)
{
    return g_host->openUpko(upko, "refresh_bench");
}

// The data interface's acknowledgement of each change, then the end.
void settle()
{
    for (uint32_t i = 0; GstaHiUpdates != nullptr && i < sta_size(GstaHiUpdates); ++i) {
        void* object = sta_at(GstaHiUpdates, i);
        if (HObj_isNew(object))
            hiHObj_clearAddPending(object);
        else
            hiHObj_clearDeletePending(object);
    }
    hiRefreshEnd();
}

// Set by a failed refresh: it leaves the host objects marked as its start
// left them, for a backout that the benchmark has no unit for, so no later
// refresh may run.
bool g_failed = false;

// One refresh of the open UPKO, settled; false when it failed, with its
// code on standard error.
bool refresh()
{
    const int32_t rc = hiRefreshStart();
    if ((rc & 0xFFFF) != 0) {
        std::fprintf(stderr, "the refresh failed: %08X\n", static_cast<unsigned>(rc));
        g_failed = true;
        return false;
    }
    settle();
    return true;
}

// The refresh of the factor's UPKO, into an emptied configuration (the
// empty UPKO refreshed first, outside the timing) or again unchanged.
void BM_Refresh(benchmark::State& state, bool fromEmpty, std::string (*name)(int64_t) = upkoName)
{
    const int64_t factor = state.range(0);
    const std::string upko = name(factor);
    if (g_failed) {
        state.SkipWithError("an earlier refresh failed");
        return;
    }
    if (!opened(upko.c_str()) || !refresh()) {
        state.SkipWithError("the first refresh failed");
        return;
    }
    RHExchangeCount exchanged{};
    uint64_t peak = 0;
    for (auto _ : state) {
        if (fromEmpty) {
            state.PauseTiming();
            const bool emptied = opened(EMPTY) && refresh() && opened(upko.c_str());
            state.ResumeTiming();
            if (!emptied) {
                state.SkipWithError("emptying failed");
                return;
            }
        }
        bench_resetPeak();
        const RHExchangeCount before = rhCallPath_exchangeCount();
        if (!refresh()) {
            state.SkipWithError("the refresh failed");
            return;
        }
        const RHExchangeCount after = rhCallPath_exchangeCount();
        exchanged.requests += after.requests - before.requests;
        exchanged.replyBytes += after.replyBytes - before.replyBytes;
        peak = std::max(peak, bench_peakKiB());
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["requests"] = static_cast<double>(exchanged.requests) / iterations;
    state.counters["replyMiB"] = static_cast<double>(exchanged.replyBytes) / iterations / (1 << 20);
    state.counters["peakMiB"] = static_cast<double>(peak) / 1024.0;
}

void BM_RefreshIntoEmpty(benchmark::State& state)
{
    BM_Refresh(state, true);
}

void BM_RefreshUnchanged(benchmark::State& state)
{
    BM_Refresh(state, false);
}

// The read of control units, devices and OS data into an empty
// configuration.
void BM_RefreshUnitsIntoEmpty(benchmark::State& state)
{
    BM_Refresh(state, true, unitsUpkoName);
    state.counters["cus"] = static_cast<double>(UNITS_CUS * state.range(0));
    state.counters["devices"] = static_cast<double>(UNITS_CUS * UNITS_DEVICES_PER_CU * state.range(0));
}

// 8,192 ports of 32 switches, each with one CHPID, their links saved and
// broken as a refresh's start does; the triples a read makes of them.
struct SavedPorts {
    std::vector<tagHPORT*> ports;
    std::vector<OCL> triples;
};

SavedPorts& savedPorts()
{
    static SavedPorts* made = nullptr;
    if (made != nullptr)
        return *made;
    made = new SavedPorts;
    hi_setHostState(HISTATE_REFRESH);
    // The ports are found by their keys as a refresh finds them: in the key
    // tables, not by a walk of the pool each.
    const bool tables = !hitable_isOn();
    if (tables)
        hitable_create();
    LHPRI pri{};
    std::snprintf(pri.szProcId, sizeof pri.szProcId, "RECON");
    LHOBJ_loadRecord(LHT_PRI, &pri);
    for (int64_t i = 0; i < RECONCILED_LINKS; ++i) {
        const auto sw = static_cast<int32_t>(0x80 + i / PORTS_PER_SWITCH);
        if (i % PORTS_PER_SWITCH == 0) {
            LHSWI swi{};
            swi.ulSwitchNum = sw;
            LHOBJ_loadRecord(LHT_SWI, &swi);
        }
        LHPOI poi{};
        poi.ulSwitchNum = sw;
        poi.ulPortNum = static_cast<int32_t>(i % PORTS_PER_SWITCH);
        LHOBJ_loadRecord(LHT_POI, &poi);
        LHCPI cpi{};
        std::snprintf(cpi.szProcId, sizeof cpi.szProcId, "RECON");
        cpi.ulChpid = static_cast<int32_t>(i % CHPIDS_PER_CSS);
        cpi.ulCssId = static_cast<int32_t>(i / CHPIDS_PER_CSS);
        LHOBJ_loadRecord(LHT_CPI, &cpi);
        RHKey key;
        RHKey_port(key, static_cast<uint32_t>(sw), static_cast<uint32_t>(poi.ulPortNum));
        auto* port = reinterpret_cast<tagHPORT*>(HFind(key));
        tagHCHPID* chpid =
            hiHChpid_find("RECON", static_cast<uint32_t>(cpi.ulCssId), static_cast<uint32_t>(cpi.ulChpid));
        HObjs_link(port, chpid);
        hiRefresh_saveAndBreakLinks(chpid);
        OCL triple = ocl_new(1);
        auto* t = static_cast<HObjLinkTriple*>(op_allocMem(sizeof(HObjLinkTriple)));
        *t = {port, chpid, 0};
        made->ports.push_back(port);
        made->triples.push_back(ocl_add(triple, reinterpret_cast<intptr_t>(t)));
    }
    if (tables)
        hitable_destroy();
    return *made;
}

void BM_ReconcilePortChpids(benchmark::State& state)
{
    SavedPorts& saved = savedPorts();
    for (auto _ : state)
        for (size_t i = 0; i < saved.ports.size(); ++i)
            hiRefresh_reconcilePortLinks(saved.ports[i], saved.triples[i]);
    OCL set = nullptr;
    state.counters["new"] = hiNewHPortHChpidLinkSet(&set);
    state.counters["links"] = static_cast<double>(saved.ports.size());
}

// Each link read matched against the saved ones, `saved` telling.
template <typename Saved> void matchSaved(benchmark::State& state, Saved saved)
{
    SavedPorts& ports = savedPorts();
    int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (OCL triples : ports.triples) {
            const auto* t = reinterpret_cast<const HObjLinkTriple*>(ocl_at(triples, 0));
            found += saved(*t) ? 1 : 0;
        }
    }
    state.counters["found"] = static_cast<double>(found);
}

void BM_MatchSavedPortChpidsByIndex(benchmark::State& state)
{
    matchSaved(state,
               [](const HObjLinkTriple& t) { return hiRefresh_isSaved(SavedKind::PortChpid, t.first, t.second); });
}

// The same matches as a walk of the saved list, as they were made before
// the list had its index.
void BM_MatchSavedPortChpidsByWalk(benchmark::State& state)
{
    matchSaved(state, [](const HObjLinkTriple& t) {
        return hiRefresh_findTriple(t.first, t.second, hiRefresh_savedLinks().hportHChpid) != nullptr;
    });
}

} // namespace

int main(int argc, char** argv)
{
    g_host = new HomLoopback(fill);
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    lh_initCaches();
    chpidTypeSet_createBuiltIn();
    for (int64_t factor : bench_sizes({1, 4})) {
        benchmark::RegisterBenchmark("BM_RefreshIntoEmpty", BM_RefreshIntoEmpty)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(bench_iterations(2))
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_RefreshUnchanged", BM_RefreshUnchanged)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(bench_iterations(2))
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_RefreshUnitsIntoEmpty", BM_RefreshUnitsIntoEmpty)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
    }
    // After the refreshes, which need the host state idle.
    benchmark::RegisterBenchmark("BM_ReconcilePortChpids", BM_ReconcilePortChpids)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MatchSavedPortChpidsByIndex", BM_MatchSavedPortChpidsByIndex)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MatchSavedPortChpidsByWalk", BM_MatchSavedPortChpidsByWalk)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(bench_iterations(2));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_host;
    return 0;
}
