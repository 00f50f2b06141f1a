// Creating, walking and deleting one million records spread over the pools
// that a large configuration fills most.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "null_unit.h"
#include "objs/op.h"
#include "objs/undo.h"

namespace {

constexpr OBJTYPEID kTypes[] = {
    TYPE_HDEV, TYPE_DEVICE,    TYPE_HDEVOS,    TYPE_HDEVPROC, TYPE_VLA,
    TYPE_CA,   TYPE_PSC____16, TYPE_PSTR___16, TYPE_CUINT,    TYPE_HCUCHPID,
};
// Derived from the array, so a type added there joins every benchmark. With ten types each pool
// gets 1,000,000 / 10 = 100,000 records.
constexpr int kTypeCount = sizeof kTypes / sizeof kTypes[0];
constexpr int kRecords = 1000000;

// Deals the records out in turn, record 13 going to kTypes[3], so that successive creations go to
// different pools.
void createAll()
{
    for (int i = 0; i < kRecords; ++i)
        undo_saveNew(kTypes[i % kTypeCount]);
}

// Counts whole blocks, free slots included: 3 blocks of 100 records of 40 bytes give 3 *
// (sizeof(PoolBlock) + 4000). Widening to 64 bits before each multiplication keeps large pools
// from overflowing.
int64_t blockBytes()
{
    int64_t bytes = 0;
    for (OBJTYPEID type : kTypes) {
        const PoolHdr* pool = op_getPoolHdr(type);
        bytes += int64_t{pool->blockCount} * (sizeof(PoolBlock) + int64_t{pool->recordsPerBlock} * pool->recordSize);
    }
    return bytes;
}

int32_t countRecord(tagHEADER*, void* data)
{
    ++*static_cast<int64_t*>(data);
    return 1;
}

// Deletes the very record the walk is standing on, so the walk has to find its next record without
// it.
int32_t deleteRecord(tagHEADER* record, void*)
{
    op_delete(record);
    return 1;
}

void BM_Create(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        op_allocPools();
        state.ResumeTiming();
        createAll();
        state.PauseTiming();
        // Read while the pools still hold their blocks, and with the timer stopped.
        state.counters["block_MB"] = static_cast<double>(blockBytes()) / (1024.0 * 1024.0);
        op_freePools();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Walk(benchmark::State& state)
{
    // Counting changes no record, so one filling serves all iterations.
    op_allocPools();
    createAll();
    int64_t seen = 0;
    for (auto _ : state) {
        // Reset for each iteration, so the counter shows the records of one walk and not a running
        // sum.
        seen = 0;
        for (OBJTYPEID type : kTypes)
            op_forAllObjects(type, &countRecord, &seen);
        benchmark::DoNotOptimize(seen);
    }
    op_freePools();
    state.counters["records"] = static_cast<double>(seen);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_DeleteInWalk(benchmark::State& state)
{
    // The walk empties the pools, so each iteration needs a new filling, made with the timer
    // stopped.
    for (auto _ : state) {
        state.PauseTiming();
        op_allocPools();
        createAll();
        state.ResumeTiming();
        for (OBJTYPEID type : kTypes)
            op_forAllObjects(type, &deleteRecord, nullptr);
        state.PauseTiming();
        op_freePools();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// Deleting every second record, then creating as many again: each creation
// takes the lowest free slot, behind the ones already refilled.
void BM_RefillScattered(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        op_allocPools();
        createAll();
        for (OBJTYPEID type : kTypes) {
            // Starts false for each type: the first record stays, the second goes, and so on. That
            // takes 50,000 of each pool's 100,000, and the refill's 500,000 creations, dealt out
            // over ten types, put back exactly as many.
            bool odd = false;
            op_forAllObjects(
                type,
                [](tagHEADER* record, void* data) {
                    // The flag travels through the data pointer, since a lambda passed as a plain
                    // function pointer cannot capture.
                    bool& flip = *static_cast<bool*>(data);
                    if (flip)
                        op_delete(record);
                    flip = !flip;
                    return 1;
                },
                &odd);
        }
        state.ResumeTiming();
        for (int i = 0; i < kRecords / 2; ++i)
            undo_saveNew(kTypes[i % kTypeCount]);
        state.PauseTiming();
        op_freePools();
        state.ResumeTiming();
    }
    // Only the creations are timed, so only they count as items.
    state.SetItemsProcessed(state.iterations() * kRecords / 2);
}

} // namespace

BENCHMARK(BM_Create)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteInWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillScattered)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return kwbbench::runInNullUnit(argc, argv);
}
