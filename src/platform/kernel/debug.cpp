// A developer's break into the debugger.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plat/kernel.h"

namespace {

// Linux names the process that traces this one in /proc/self/status.
bool traced()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return false;
    char line[256];
    bool found = false;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "TracerPid:", 10) == 0) {
            found = std::atoi(line + 10) != 0;
            break;
        }
    }
    std::fclose(status);
    return found;
}

} // namespace

void DebugBreak()
{
    if (traced())
        std::raise(SIGTRAP);
}
