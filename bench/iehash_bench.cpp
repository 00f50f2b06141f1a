// The import's key index on the large installation at N and 4N (factor 1
// and 4): every table filled from the model, then lookups of DEVICE, PORT
// and CHPID keys, written as a table file writes them. The spread of the
// chains (longest chain, buckets in use) comes from the index's own
// statistics file. Last the update register: 10^5 and 10^6 objects marked in
// a scattered order and each looked up again, as one table's records are.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <plat/root.h>

#include "bench_sizes.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "installation.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

// Longest chain and buckets in use, read back from "HASHTBL.TXT".
std::pair<long, long> chainSpread()
{
    ieHashTbl_writeStatistics();
    char folder[MAX_PATH + 1] = "";
    getUserSpecificApplicationDirectory(folder, FALSE);
    std::string path;
    plat_resolvePath((std::string(folder) + "HASHTBL.TXT").c_str(), path);
    std::ifstream in(path);
    long longest = 0, used = 0, bucket = 0, length = 0;
    std::string dash;
    while (in >> bucket >> dash >> length) {
        longest = std::max(longest, length);
        ++used;
    }
    return {longest, used};
}

void BM_PopulateAll(benchmark::State& state)
{
    kwbbench::installation(state.range(0));
    for (auto _ : state) {
        ieHashTbl_init();
        ieHashTbl_populateAll();
        state.PauseTiming();
        ieHashTbl_terminate();
        state.ResumeTiming();
    }
    ieHashTbl_init();
    ieHashTbl_populateAll();
    const auto [longest, used] = chainSpread();
    ieHashTbl_terminate();
    state.counters["longest chain"] = static_cast<double>(longest);
    state.counters["buckets used"] = static_cast<double>(used);
}

// The keys of every object of the pool, as the table writes them.
template <class Key> std::vector<std::string> keysOf(OBJTYPEID type, Key key)
{
    std::vector<std::string> keys;
    for (tagHEADER* record : op_recordsOf(type))
        if (const IeKey k = key(record))
            keys.push_back(*k);
    return keys;
}

void lookups(benchmark::State& state, int32_t table, const std::vector<std::string>& keys)
{
    ieHashTbl_init();
    ieHashTbl_populateAll();
    int64_t found = 0;
    for (auto _ : state)
        for (const std::string& key : keys)
            found += ieHash_findObject(table, key, nullptr);
    ieHashTbl_terminate();
    state.counters["keys"] = static_cast<double>(keys.size());
    state.counters["found per pass"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}

void BM_DeviceLookups(benchmark::State& state)
{
    kwbbench::installation(state.range(0));
    lookups(state, IETABLE_DEVICE, keysOf(TYPE_HDEV, [](const tagHEADER* r) -> IeKey {
                return iegen_deviceKey(reinterpret_cast<const tagHDEV*>(r));
            }));
}

void BM_PortLookups(benchmark::State& state)
{
    kwbbench::installation(state.range(0));
    lookups(state, IETABLE_PORT,
            keysOf(TYPE_HPORT, [](const tagHEADER* r) { return iegen_objectKey(IETABLE_PORT, r); }));
}

void BM_ChpidLookups(benchmark::State& state)
{
    kwbbench::installation(state.range(0));
    lookups(state, IETABLE_CHPID,
            keysOf(TYPE_HCHPID, [](const tagHEADER* r) { return iegen_objectKey(IETABLE_CHPID, r); }));
}

void BM_UpdateRegister(benchmark::State& state)
{
    const size_t count = static_cast<size_t>(state.range(0));
    // The register reads only an object's type code and address.
    std::vector<tagHEADER> objects(count, tagHEADER{TYPE_CABLE, 0, nullptr});
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = (i * 7919) % count;
    int64_t held = 0;
    for (auto _ : state) {
        held = 0;
        for (size_t i : order)
            ieUpdated_mark(&objects[i], 0, static_cast<int32_t>(i));
        for (size_t i : order)
            held += ieUpdated_contains(&objects[i]) ? 1 : 0;
        ieUpdated_reset();
    }
    state.counters["held"] = static_cast<double>(held);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(2 * count));
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    // By size first, so that each installation is built once.
    for (int64_t factor : bench_sizes({1, 4})) {
        benchmark::RegisterBenchmark("BM_PopulateAll", BM_PopulateAll)->Arg(factor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_DeviceLookups", BM_DeviceLookups)->Arg(factor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_PortLookups", BM_PortLookups)->Arg(factor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ChpidLookups", BM_ChpidLookups)->Arg(factor)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_UpdateRegister", BM_UpdateRegister)
        ->Arg(100000)
        ->Arg(1000000)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
