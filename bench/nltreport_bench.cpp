// A host report listing of N = 125,000 and 4N = 500,000 lines of 133 bytes
// (a carriage-control character, some text, the rest blank): the output
// dialog's text built from it, the dialog opened on it as the user sees it
// (the text built and set into its edit control, answered at once with
// Close), and the index file of the structured layout, written in pieces.
// Each walks the lines once, the text into a buffer sized to the total, so
// time(4N) over time(N) should stay near 4 and the text is never
// reallocated while it grows; a plain read of the listing shows what the
// machine's caches add to that ratio.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "bench_sizes.h"
#include "main/host/nltlisting.h"
#include "main/host/nltrep.h"
#include "main/mainlib.h"
#include "objs/lebytes.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

constexpr uint32_t kWidth = 133;

std::vector<uint8_t> listingOf(int64_t lines)
{
    std::vector<uint8_t> block(TXTI_HEADER, 0);
    block.resize(TXTI_HEADER + kWidth * static_cast<size_t>(lines), ' ');
    std::memcpy(block.data(), "TXTI", 4);
    le_put32(block.data() + 4, static_cast<uint32_t>(block.size()));
    block[9] = 'Y';
    le_put32(block.data() + 12, kWidth);
    le_put32(block.data() + 16, static_cast<uint32_t>(lines));
    for (int64_t i = 0; i < lines; ++i) {
        char text[64];
        const int n = std::snprintf(text, sizeof text, " DEVICE %06lld ON CHPID %02llX", static_cast<long long>(i),
                                    static_cast<long long>(i % 256));
        std::memcpy(block.data() + TXTI_HEADER + kWidth * static_cast<size_t>(i), text, static_cast<size_t>(n));
    }
    return block;
}

const LHTXTI& asListing(const std::vector<uint8_t>& block)
{
    return *reinterpret_cast<const LHTXTI*>(block.data());
}

void BM_OutputText(benchmark::State& state)
{
    const std::vector<uint8_t> block = listingOf(state.range(0));
    size_t bytes = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = kwbbench::heapAllocations();
        const std::string text = nltlisting_displayText(asListing(block));
        allocations = kwbbench::heapAllocations() - before;
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["lines"] = static_cast<double>(state.range(0));
    state.counters["text bytes"] = static_cast<double>(bytes);
    state.counters["allocations"] = static_cast<double>(allocations);
}

void BM_OutputDialog(benchmark::State& state)
{
    const std::vector<uint8_t> block = listingOf(state.range(0));
    size_t shown = 0;
    for (auto _ : state) {
        kwbtest::ScriptedUser user;
        user.answerDialog(NLTREP_OUTPUT_DIALOG, [&](kwbtest::Dialog& d) {
            shown = static_cast<size_t>(GetWindowTextLength(d.item(NLTREP_IDC_OUTPUT)));
            d.cancel();
        });
        nltrep_runOutputDialog(nullptr, asListing(block));
    }
    state.counters["shown bytes"] = static_cast<double>(shown);
}

// The index file of the structured layout, written a piece at a time.
void BM_IndexFile(benchmark::State& state, const std::string& path)
{
    const std::vector<uint8_t> block = listingOf(state.range(0));
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = kwbbench::heapAllocations();
        const bool written = nltrep_writeIndexFile(path.c_str(), asListing(block));
        allocations = kwbbench::heapAllocations() - before;
        benchmark::DoNotOptimize(written);
    }
    state.counters["allocations"] = static_cast<double>(allocations);
}

// What any pass over the listing costs: each byte read once. Its ratio is
// the machine's for a listing that fits the cache at N and not at 4N.
void BM_ListingRead(benchmark::State& state)
{
    const std::vector<uint8_t> block = listingOf(state.range(0));
    for (auto _ : state) {
        uint64_t sum = 0;
        for (uint8_t byte : block)
            sum += byte;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["listing bytes"] = static_cast<double>(block.size());
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    nltoutput_registerTemplate(main_getModule());
    const std::string index = root.tempDir() + "/nlt-reports.xml";
    for (int64_t lines : bench_sizes({125000, 500000})) {
        benchmark::RegisterBenchmark("BM_OutputText", BM_OutputText)->Arg(lines)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_OutputDialog", BM_OutputDialog)->Arg(lines)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_IndexFile", BM_IndexFile, index)->Arg(lines)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ListingRead", BM_ListingRead)->Arg(lines)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
