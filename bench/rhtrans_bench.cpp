// Walking a reply through a result context: every record of a reply of
// 10,000 device ("DVI ") or 500 OS-parameter ("ODI ", 40 entries each)
// records translated into its LH record, as the host refresh reads a reply.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "hi/rhctxt.h"
#include "hi/rhhrb.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

struct Base {
    kwbtest::PlatformRoot root;
    Base() { kwbtest::startObjs(); }
};

// A reply of `count` records of the type, each `length` bytes of letters
// behind its envelope, `entries` in its count at `countAt` where it has one.
std::vector<uint8_t> reply(const char* type, uint32_t length, uint32_t count, uint32_t countAt, uint32_t entries)
{
    std::vector<uint8_t> buffer(IOBUF_OVERHEAD + static_cast<size_t>(length) * count, 0);
    rhInitHRB(buffer.data() + IOBUF_HRB_OFFSET, HRB_GET, HRB_DEV);
    le_put32(buffer.data() + IOBUF_HRB_OFFSET + HRB_DATA_NR, count);
    le_put32(buffer.data() + IOBUF_HRB_OFFSET + HRB_DATA_SIZE, length * count);
    for (uint32_t k = 0; k < count; ++k) {
        uint8_t* r = buffer.data() + IOBUF_RECORDS_OFFSET + static_cast<size_t>(k) * length;
        for (uint32_t b = 8; b < length; ++b)
            r[b] = static_cast<uint8_t>('A' + (b + k) % 26);
        std::memcpy(r, type, 4);
        le_put32(r + 4, length);
        if (countAt != 0)
            le_put32(r + countAt, entries);
    }
    return buffer;
}

void walk(benchmark::State& state, const std::vector<uint8_t>& image)
{
    static Base base;
    uint64_t records = 0;
    for (auto _ : state) {
        auto* buffer = static_cast<uint8_t*>(op_allocMemNZ(static_cast<uint32_t>(image.size())));
        std::memcpy(buffer, image.data(), image.size());
        rhCtxt* ctxt = rhCtxt_create(buffer, image.size());
        rhCtxt_seekToFirst(ctxt);
        int32_t type = 0;
        while (rhCtxt_nextLHObj(ctxt, &type))
            ++records;
        benchmark::DoNotOptimize(rhCtxt_LHObj(ctxt, nullptr));
        rhCtxt_free(&ctxt);
    }
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}

void BM_DeviceReply(benchmark::State& state)
{
    walk(state, reply("DVI ", 140, 10000, 0, 0));
}
BENCHMARK(BM_DeviceReply)->Unit(benchmark::kMillisecond);

void BM_OSParameterReply(benchmark::State& state)
{
    walk(state, reply("ODI ", 112 + 92 * 40, 500, 72, 40));
}
BENCHMARK(BM_OSParameterReply)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
