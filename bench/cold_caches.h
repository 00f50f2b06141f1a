// The caches emptied of what a benchmark's last pass left in them, outside
// the timing: a buffer three times the machine's 32 MB last-level cache
// written through, so that the next pass reads its records from memory as
// a pass after other work does. A pass whose goal fails only while its
// smaller size stays cached between passes shows it in this form.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

inline void bench_coldCaches(benchmark::State& state)
{
    state.PauseTiming();
    // Made at the first call, its pages touched outside the timing too.
    static std::vector<char> buffer(size_t{96} << 20);
    for (size_t i = 0; i < buffer.size(); i += 64)
        ++buffer[i];
    benchmark::DoNotOptimize(buffer.data());
    state.ResumeTiming();
}
