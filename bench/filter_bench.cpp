// The object lists' filters over many row texts: compiled wildcard patterns
// and the plain "*" filter, and one long text against a filter of many
// stars that fails only at its end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "di/gentext.h"
#include "di/pattern.h"

namespace {

constexpr int kRows = 100000;
constexpr int kLongText = 2048;

// The lambda runs on the first call only. The vector then stays until the program ends, so both
// row benchmarks match the same 100,000 strings.
const std::vector<std::string>& rows()
{
    static const std::vector<std::string> texts = [] {
        static const char* kinds[] = {"PROC", "CU", "DEV", "SWITCH", "PROD"};
        std::vector<std::string> t;
        t.reserve(kRows);
        char row[64];
        for (int i = 0; i < kRows; ++i) {
            // Row 7 takes kinds[2] and becomes DEV00007.07 3390-A "Row 7". The last index, 99999,
            // is 1869F in hex, so five digits hold every index and the longest row stays well
            // under the 64 bytes.
            std::snprintf(row, sizeof row, "%s%05X.%02X 3390-A \"Row %d\"", kinds[i % 5], i, i & 0xFF, i);
            t.emplace_back(row);
        }
        return t;
    }();
    return texts;
}

const char* const kFilters[] = {"*PROD*", "CU*", "*\"Row 9*", "DEV0*.1?*"};

void BM_PatternMatches(benchmark::State& state)
{
    PATTERN pattern{};
    // Compiled once, ahead of the timed loop, so the figure holds the matching alone. The pattern
    // must stay alive until the loop is over and is freed after it.
    pattern_initialize(kFilters[state.range(0)], 0, &pattern);
    int64_t matched = 0;
    for (auto _ : state) {
        for (const std::string& row : rows())
            matched += pattern_matches(row.c_str(), &pattern);
    }
    pattern_free(&pattern);
    benchmark::DoNotOptimize(matched);
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetLabel(kFilters[state.range(0)]);
}
// DenseRange includes both ends: 0 to 3 are the four entries of kFilters, and the range has to
// follow that array when a filter is added or removed.
BENCHMARK(BM_PatternMatches)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_TextMatchesFilter(benchmark::State& state)
{
    const char* filter = kFilters[state.range(0)];
    int64_t matched = 0;
    for (auto _ : state) {
        // Unlike the compiled pattern, the filter goes in as plain text for each row, so any work
        // on the filter text itself is part of the time.
        for (const std::string& row : rows())
            matched += gen_textMatchesFilter(row.c_str(), filter);
    }
    benchmark::DoNotOptimize(matched);
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetLabel(filter);
}
BENCHMARK(BM_TextMatchesFilter)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// "a*a*...*b" with n stars against 2048 times "a".
std::string manyStars(int64_t stars)
{
    // Two stars give "a*a*b", and 512 stars give a filter of 1,025 characters.
    std::string filter;
    for (int64_t i = 0; i < stars; ++i)
        filter += "a*";
    return filter + "b";
}

void BM_LongTextManyStarsFilter(benchmark::State& state)
{
    // The text has no "b", so the last character of the filter can never be matched, however the
    // stars share out the text.
    const std::string text(kLongText, 'a');
    const std::string filter = manyStars(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(gen_textMatchesFilter(text.c_str(), filter.c_str()));
}
BENCHMARK(BM_LongTextManyStarsFilter)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);

void BM_LongTextManyStarsPattern(benchmark::State& state)
{
    const std::string text(kLongText, 'a');
    PATTERN pattern{};
    pattern_initialize(manyStars(state.range(0)).c_str(), 1, &pattern);
    for (auto _ : state)
        benchmark::DoNotOptimize(pattern_matches(text.c_str(), &pattern));
    pattern_free(&pattern);
}
BENCHMARK(BM_LongTextManyStarsPattern)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
