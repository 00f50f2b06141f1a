// The agent ports of a test process: ten of its own, so that test processes
// run side by side do not start agents on each other's ports.
#pragma once

#include <unistd.h>

#include <cstdint>

namespace kwbtest {

inline uint32_t agentPortBase()
{
    return 30000 + static_cast<uint32_t>(getpid() % 2000) * 10;
}

} // namespace kwbtest
