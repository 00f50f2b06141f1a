// The transport cipher over a debug-echo reply's worth of data: deciphering
// 8 and 32 MiB of random bytes in one call, as the package's data is.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "bench_sizes.h"
#include "ycrypt.h"

namespace {

constexpr uint32_t kKey[8] = {0x01234567, 0x89ABCDEF, 0x0F1E2D3C, 0x4B5A6978,
                              0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00};

void Decipher(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0)) << 20;
    std::vector<uint8_t> data(size);
    std::mt19937 random(7);
    for (uint8_t& byte : data)
        byte = static_cast<uint8_t>(random());
    for (auto _ : state) {
        t_crypt cipher(kKey);
        cipher.decipher(data.data(), static_cast<int>(data.size()));
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
    state.counters["MiB"] = static_cast<double>(state.range(0));
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (const int64_t mebibytes : bench_sizes({8, 32}))
        b->Arg(mebibytes);
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(Decipher)->Apply(sizes);

BENCHMARK_MAIN();
