// The record stores of the import: a table's records added one by one (their
// pages kept while they fit the default memory budget, else going to the
// spill file) and read back in a forward pass, for CABINET (8 records a
// page: 0.8 and 3.2 GB, past the budget) and CABLE (256 a page: 25 and
// 100 MB, within it) at 10^5 and 4·10^5 records. Counters: spill bytes
// written per record byte and the page reads of the forward pass.
#include "bench_sizes.h"
#include <benchmark/benchmark.h>

#include <cstring>

#include "di/tmgr.h"
#include "objs_main.h"
#include "plat/fault.h"

namespace {

// The bytes a record of the table takes in its store.
int32_t slotBytes(int32_t tableId)
{
    return tableId == IETABLE_CABINET ? 8192 : 256;
}

void addRecords(int32_t tableId, int32_t count)
{
    for (int32_t n = 0; n < count; ++n) {
        ieTableRecord* record = nullptr;
        if (!tmgr_beginAdd(tableId, &record))
            return;
        record->lineNumber = n + 1;
        std::memset(record->keyText, 'k', 16);
        tmgr_commitAdd(tableId);
    }
}

void BM_AddAndReadBack(benchmark::State& state)
{
    const auto tableId = static_cast<int32_t>(state.range(0));
    const auto count = static_cast<int32_t>(state.range(1));
    uint32_t writes = 0;
    uint32_t reads = 0;
    int64_t lines = 0;
    for (auto _ : state) {
        tmgrInitTables();
        plat_failFileCall(PlatFileCall::Write, 0, 0);
        addRecords(tableId, count);
        tmgrEndLoading();
        writes = plat_fileCallCount(PlatFileCall::Write);
        plat_failFileCall(PlatFileCall::Read, 0, 0);
        for (int32_t n = 0; n < tmgr_recordCount(tableId); ++n)
            lines += tmgr_getRecord(tableId, n)->lineNumber;
        reads = plat_fileCallCount(PlatFileCall::Read);
        tmgrFreeTables();
    }
    benchmark::DoNotOptimize(lines);
    state.SetItemsProcessed(state.iterations() * count * 2);
    state.counters["spill/record bytes"] =
        static_cast<double>(writes) * TMGR_PAGE_SIZE / (static_cast<double>(count) * slotBytes(tableId));
    state.counters["page reads"] = reads;
}
// A table of eight records a page and one of 256, each at N and 4N.
void tablesAndSizes(benchmark::internal::Benchmark* b)
{
    for (int64_t table : {IETABLE_CABINET, IETABLE_CABLE})
        for (int64_t records : bench_sizes({100000, 400000}))
            b->Args({table, records});
}
BENCHMARK(BM_AddAndReadBack)->ArgNames({"table", "records"})->Apply(tablesAndSizes)->Unit(benchmark::kMillisecond);

} // namespace

// The stores read their memory budget from the settings: the base library
// started in a platform root of the benchmark's own, which holds the spill
// files.
KWB_OBJS_BENCHMARK_MAIN()
