// The processor's deck hand-over: a deck file of N = 16,000 and 4N lines
// (LF line ends, as Tolvar writes them on Linux) read as card images into
// the deck the host is sent, and the text of a host listing of 30,001 lines
// as its dialog shows it (30,000 lines and "...").
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench_sizes.h"
#include "hi/rhtxti.h"
#include "main/macproc2.h"
#include "objs/op.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

constexpr int64_t kN = 16000;
constexpr uint32_t kListingLines = 30001;
constexpr uint32_t kListingWidth = 121;

// The platform root's folder, where the deck files are written.
std::string& folder()
{
    static std::string path;
    return path;
}

std::string deckFile(int64_t lines)
{
    const std::string path = folder() + "/deck" + std::to_string(lines) + ".rusk";
    std::string bytes;
    for (int64_t i = 0; i < lines; ++i)
        bytes +=
            "         CHPID PATH=(CSS(0)," + std::to_string(i % 256) + "),SHARED,PARTITION=((LP01,LP02)),TYPE=FC\n";
    kwbtest::PlatformRoot::writeFile(path, bytes);
    return path;
}

void BM_ReadDeckFile(benchmark::State& state)
{
    const std::string path = deckFile(state.range(0));
    for (auto _ : state) {
        uint8_t* deck = macproc_readDeckFile(path);
        if (deck == nullptr || macproc_textRecords(deck) != static_cast<uint32_t>(state.range(0)))
            state.SkipWithError("the deck was not read whole");
        op_freeMem(deck);
    }
}

void BM_ListingText(benchmark::State& state)
{
    std::vector<uint8_t> text(TXTI_HEADER + static_cast<size_t>(kListingLines) * kListingWidth, ' ');
    auto* head = reinterpret_cast<LHTXTI*>(text.data());
    std::memset(head, 0, TXTI_HEADER);
    head->ulLength = static_cast<uint32_t>(text.size());
    head->cRecFormat = 'F';
    head->cAsa = 'Y';
    head->ulLineLen = kListingWidth;
    head->ulLines = kListingLines;
    for (uint32_t i = 0; i < kListingLines; ++i)
        std::memcpy(text.data() + TXTI_HEADER + static_cast<size_t>(i) * kListingWidth, " 00012  CHPID PATH=10", 21);
    for (auto _ : state)
        benchmark::DoNotOptimize(macproc_listingText(text.data(), MACPROC_LISTING_MAX_LINES));
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int64_t n : bench_sizes({kN, 4 * kN}))
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadDeckFile)->Apply(sizes);
BENCHMARK(BM_ListingText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    folder() = root.path();
    kwbtest::startObjs();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
