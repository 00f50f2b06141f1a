// The main program of benchmarks that measure the store alone: the store
// changes only inside units of work, so they run in a null unit.
#pragma once

#include <benchmark/benchmark.h>

#include "objs/undo.h"

namespace kwbbench {

inline int runInNullUnit(int argc, char** argv)
{
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kwbbench
