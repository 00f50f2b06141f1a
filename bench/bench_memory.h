// The process's peak resident memory, read from and reset through /proc, so
// that a benchmark can report the peak of one phase.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

// The peak resident memory in KiB since the last reset (0 when unknown).
inline uint64_t bench_peakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoull(line.substr(6));
    return 0;
}

// Starts a new peak at the memory in use now.
inline void bench_resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
