// One unit of work touching 100000 records, then backed out: the time of
// logging and applying, and the heap the unit's log takes at its peak.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <vector>

#include "objs/op.h"
#include "objs/records.h"
#include "objs/undo.h"

namespace {

constexpr OBJTYPEID kTypes[] = {TYPE_HDEV, TYPE_DEVICE, TYPE_CUINT, TYPE_HCUCHPID, TYPE_CA};
constexpr int kTypeCount = sizeof kTypes / sizeof kTypes[0];
constexpr int kRecords = 100000;

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

void endUnit()
{
    undo_freeMenu();
    undo_moveInProgressToMenu();
    undo_freeMenu();
    undo_chainSearchClear();
}

std::vector<tagHEADER*> storeOf(int records)
{
    std::vector<tagHEADER*> made;
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    for (int i = 0; i < records; ++i)
        made.push_back(undo_saveNew(kTypes[i % kTypeCount]));
    endUnit();
    return made;
}

// Each iteration runs the body in a unit of work and backs it out; the
// counter is the heap the unit took at its end, in MB.
template <typename Body> void unitThenBackOut(benchmark::State& state, const char* counter, Body body)
{
    size_t peak = 0;
    for (auto _ : state) {
        size_t before = heapInUse();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        body();
        peak = heapInUse() - before;
        benchmark::DoNotOptimize(undo_redoInProgressPrivate());
        undo_chainSearchClear();
    }
    state.counters[counter] = static_cast<double>(peak) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// Changes every record of an existing store: the counter is the log's size.
void BM_ChangeThenBackOut(benchmark::State& state)
{
    op_allocPools();
    std::vector<tagHEADER*> records = storeOf(kRecords);
    unitThenBackOut(state, "log_MB", [&] {
        for (tagHEADER* record : records) {
            undo_save(record);
            reinterpret_cast<uint8_t*>(record + 1)[0] ^= 1;
        }
    });
    op_freePools();
}

// Creates the records in an empty store: the pools grow and give their
// blocks back; the counter holds the new blocks and the log.
void BM_CreateThenBackOut(benchmark::State& state)
{
    op_allocPools();
    unitThenBackOut(state, "unit_MB", [] {
        for (int i = 0; i < kRecords; ++i)
            undo_saveNew(kTypes[i % kTypeCount]);
    });
    op_freePools();
}

} // namespace

BENCHMARK(BM_ChangeThenBackOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateThenBackOut)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
