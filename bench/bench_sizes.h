// The sizes a benchmark runs at: all of them, or in the smoke run (the
// environment names KWB_BENCH_SMOKE) the first alone, which is enough to
// show that the benchmark still runs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

inline std::vector<int64_t> bench_sizes(std::vector<int64_t> sizes)
{
    if (std::getenv("KWB_BENCH_SMOKE") != nullptr && sizes.size() > 1)
        sizes.resize(1);
    return sizes;
}

// A benchmark's fixed count of iterations; the smoke run's one.
inline int64_t bench_iterations(int64_t count)
{
    return std::getenv("KWB_BENCH_SMOKE") != nullptr ? 1 : count;
}

// The large installation's factors 1 and 4 (the smoke run's first alone),
// timed in milliseconds: for BENCHMARK(...)->Apply.
inline void bench_factors(benchmark::internal::Benchmark* b)
{
    for (int64_t factor : bench_sizes({1, 4}))
        b->Arg(factor);
    b->Unit(benchmark::kMillisecond);
}
