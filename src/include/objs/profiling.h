// A small profiler: calls and elapsed milliseconds per named function, on
// the multimedia clock. User-interface thread only.
#pragma once

#include <cstdint>

constexpr int32_t PROFILING_NAME_MAX = 2048;

struct ProfilingResult {
    int32_t calls;
    int32_t totalMs;
    int32_t minMs; // 0 until the first exit
    int32_t maxMs;
    char name[PROFILING_NAME_MAX + 1];
    char reserved[3];
};
static_assert(sizeof(ProfilingResult) == 2068, "results are 2068 bytes apart");

// Entering a name that is open, or at tick 0, is an internal failure.
void profiling_functionEntry(const char* name);
// Leaving a name that is not open is an internal failure.
void profiling_functionExit(const char* name);
// False when the name was never entered.
bool profiling_getResult(const char* name, ProfilingResult* result);
// *results must be null; gets an array from op_allocMem of one result per
// name, in name order, which the caller frees. Returns their number.
int32_t profiling_getAllResults(ProfilingResult** results);
// Records one trace line per name.
void profiling_traceAllResults();
void profiling_resetAll();
