// The main program of a benchmark over the base library: a platform root of
// its own and the library started as the tests start it.
#pragma once

#include <benchmark/benchmark.h>

#include "support/objs_start.h"
#include "support/platform_root.h"

#define KWB_OBJS_BENCHMARK_MAIN()                                                                                      \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        kwbtest::PlatformRoot root;                                                                                    \
        kwbtest::startObjs();                                                                                          \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
