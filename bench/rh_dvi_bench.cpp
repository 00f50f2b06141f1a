// The devices of a UPKO of 64,000 devices in 1,000 groups of 64 equal
// devices, fetched with rhDVI_all over loopback (dispatcher, agent and HOM
// server stand-in) in compressed groups, expanded and walked; the
// expansion alone over the compressed reply fetched once; and the
// expansion of one run of 64 overlapping records over 0000-FFFF.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/rhcallpath.h"
#include "hi/rhdvi.h"
#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "hom_loopback.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace {

constexpr uint32_t GROUPS = 1000;
constexpr uint32_t GROUP_DEVICES = 64;
constexpr uint32_t DEVICES = GROUPS * GROUP_DEVICES;
constexpr uint64_t EXPANDED_BYTES = uint64_t{DEVICES} * RH_DVI_SIZE;

void fill(HomStore& store)
{
    kwbtest::UpkoBuilder builder(store, "SYS1.DEVS");
    std::string error;
    for (uint32_t d = 0; d < DEVICES; ++d) {
        HomRecord dvi = kwbtest::UpkoBuilder::record("DVI ", RH_DVI_SIZE);
        // The device number sits in the upper 16 bits. The highest, 63,999 or F9FF, still fits;
        // more than 65,536 devices would lose bits in the shift and repeat numbers.
        kwbtest::UpkoBuilder::number(dvi, 8, d << 16);
        kwbtest::UpkoBuilder::text(dvi, 20, 8, "3390");
        // The serial tells the groups apart.
        kwbtest::UpkoBuilder::text(dvi, 80, 10, ("S" + std::to_string(d / GROUP_DEVICES)).c_str());
        HomStore::put(builder.upko(), dvi.data(), RH_DVI_SIZE, error);
    }
}

HomLoopback* g_host = nullptr;

bool opened()
{
    if (!g_host)
        g_host = new HomLoopback(fill);
    if (!g_host->session())
        return false;
    std::vector<uint8_t> request(IOBUF_OVERHEAD, 0), reply(IOBUF_OVERHEAD, 0);
    uint8_t* hrb = request.data() + IOBUF_HRB_OFFSET;
    rhInitHRB(hrb, HRB_OPEN, HRB_UPKO);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_USE_UPKO), "SYS1.DEVS", HRB_USE_UPKO_LEN);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_APPLICATION), "rh_dvi_bench", HRB_APPLICATION_LEN);
    rhCallHOM(request.data(), 0, reply.data(), 0, 0);
    return true;
}

// The compressed reply as the host sends it.
std::vector<uint8_t> compressedReply()
{
    uint8_t request[IOBUF_OVERHEAD] = {};
    uint8_t* hrb = request + IOBUF_HRB_OFFSET;
    rhInitHRB(hrb, HRB_GET, HRB_DEV);
    le_put32(hrb + HRB_SCOPE, 4);
    le_put32(hrb + HRB_QUAL + HRB_ENTRY_SIZE, 114);
    uint8_t* reply = nullptr;
    uint32_t capacity = 0;
    // The call sets reply to a buffer of IOBUF_OVERHEAD plus capacity bytes, which this function
    // copies and then frees with op_freeMem. Without a reply the vector stays empty, and
    // DviExpansion tests for that by size.
    rhCallHOMWithOutput(request, 0, &reply, 0, &capacity);
    std::vector<uint8_t> bytes;
    if (reply != nullptr)
        bytes.assign(reply, reply + IOBUF_OVERHEAD + capacity);
    op_freeMem(reply);
    return bytes;
}

// The copy comes from op_allocMem because the pointer passed to rhDVI_expandGroups is replaced by
// its result, which is then freed with op_freeMem; the vector's own storage could not be treated
// so.
uint8_t* copyOf(const std::vector<uint8_t>& bytes)
{
    auto* buffer = static_cast<uint8_t*>(op_allocMem(static_cast<uint32_t>(bytes.size())));
    std::memcpy(buffer, bytes.data(), bytes.size());
    return buffer;
}

void DviAllInGroups(benchmark::State& state)
{
    if (!opened()) {
        state.SkipWithError("no session");
        return;
    }
    for (auto _ : state) {
        uint32_t count = 0;
        // The count is of expanded devices: 64,000, not the 1,000 groups that came over the wire.
        if (rh_failed(static_cast<int32_t>(rhDVI_all(&count, nullptr))) || count != DEVICES) {
            state.SkipWithError("the get failed");
            break;
        }
        for (uint32_t i = 0; i < count; ++i) {
            LHDVI device{};
            rhDVI_nextFromHost(&device);
        }
        rhDVI_releaseFromHost();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * EXPANDED_BYTES));
    // Measured with one more get after the timed loop, less the overhead, so it shows the
    // compressed size beside the expanded bytes in the rate.
    state.counters["wire_KB"] = static_cast<double>(compressedReply().size() - IOBUF_OVERHEAD) / 1024.0;
}

void DviExpansion(benchmark::State& state)
{
    if (!opened()) {
        state.SkipWithError("no session");
        return;
    }
    const std::vector<uint8_t> compressed = compressedReply();
    if (compressed.size() <= IOBUF_OVERHEAD) {
        state.SkipWithError("no reply");
        return;
    }
    uint32_t records = 0;
    for (auto _ : state) {
        // Each pass expands a fresh copy, since the buffer is given up to the expansion and its
        // result freed; the copying is left off the clock. The expansion, the reading of the
        // record count and the freeing are timed.
        state.PauseTiming();
        uint8_t* reply = copyOf(compressed);
        uint32_t capacity = static_cast<uint32_t>(compressed.size() - IOBUF_OVERHEAD);
        state.ResumeTiming();
        reply = rhDVI_expandGroups(reply, &capacity);
        records = le_get32(reply + IOBUF_HRB_OFFSET + HRB_DATA_NR);
        op_freeMem(reply);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * EXPANDED_BYTES));
    state.SetLabel(std::to_string(records) + " records");
}

// 64 records of 2,048 devices each, every one overlapping the one before,
// together over 0000-FFFF: one run.
std::vector<uint8_t> overlappingRun()
{
    constexpr uint32_t MEMBERS = 64;
    constexpr uint32_t STEP = 1024;
    std::vector<uint8_t> records;
    for (uint32_t m = 0; m < MEMBERS; ++m) {
        const uint32_t first = m * STEP;
        // The record starts 1,024 devices after the one before and covers 2,048, so neighbours
        // share half. The minimum keeps the last within FFFF: record 63 starts at 64,512, where
        // only 1,024 are left, so it has 1,023 further devices instead of 2,047.
        const uint32_t further = std::min(2 * STEP, 0x10000 - first) - 1;
        std::vector<uint8_t> dvi(RH_DVI_SIZE, 0), ddi(16 + 4 * further, 0);
        std::memcpy(dvi.data(), "DVI ", 4);
        le_put32(dvi.data() + 4, RH_DVI_SIZE);
        // The member number in the lower half keeps equal device numbers of overlapping records
        // apart: device 1,024 is 04000000 in member 0 and 04000001 in member 1.
        le_put32(dvi.data() + 8, first << 16 | m);
        std::memcpy(dvi.data() + 20, "3390    ", 8);
        le_put16(dvi.data() + 104, static_cast<uint16_t>(further));
        std::memcpy(ddi.data(), "DDI ", 4);
        le_put32(ddi.data() + 4, static_cast<uint32_t>(ddi.size()));
        le_put32(ddi.data() + 8, further);
        // The first device stands in the DVI record, so the list begins at k = 1, at offset 12 + 4
        // = 16, right behind the DDI header. The last of 2,047 ends at 8,204, exactly the size of
        // the record.
        for (uint32_t k = 1; k <= further; ++k)
            le_put32(ddi.data() + 12 + 4 * k, (first + k) << 16 | m);
        records.insert(records.end(), dvi.begin(), dvi.end());
        records.insert(records.end(), ddi.begin(), ddi.end());
    }
    std::vector<uint8_t> reply(IOBUF_RECORDS_OFFSET, 0);
    le_put32(reply.data() + IOBUF_HRB_OFFSET + HRB_DATA_NR, 2 * MEMBERS);
    le_put32(reply.data() + IOBUF_HRB_OFFSET + HRB_DATA_SIZE, static_cast<uint32_t>(records.size()));
    reply.insert(reply.end(), records.begin(), records.end());
    // Brings the total to IOBUF_OVERHEAD plus the record bytes, which is what DviAdversarialRun
    // relies on when it takes the capacity from the size.
    reply.resize(reply.size() + IOBUF_OVERHEAD - IOBUF_RECORDS_OFFSET, 0);
    return reply;
}

void DviAdversarialRun(benchmark::State& state)
{
    // Built in memory, so this benchmark needs no host and runs without opened.
    const std::vector<uint8_t> run = overlappingRun();
    uint32_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        uint8_t* reply = copyOf(run);
        uint32_t capacity = static_cast<uint32_t>(run.size() - IOBUF_OVERHEAD);
        state.ResumeTiming();
        reply = rhDVI_expandGroups(reply, &capacity);
        records = le_get32(reply + IOBUF_HRB_OFFSET + HRB_DATA_NR);
        op_freeMem(reply);
    }
    state.SetLabel(std::to_string(records) + " records");
}

} // namespace

BENCHMARK(DviAllInGroups)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DviExpansion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DviAdversarialRun)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_host;
    return 0;
}
