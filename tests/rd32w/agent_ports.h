// The agent ports of a test process: ten of its own, so that test processes
// run side by side do not start agents on each other's ports, and all below
// the system's ephemeral range (32768 up), where any outgoing connection of
// the machine may hold one and the agent could not listen on it.
#pragma once

#include <unistd.h>

#include <cstdint>

namespace kwbtest {

inline uint32_t agentPortBase()
{
    return 20000 + static_cast<uint32_t>(getpid() % 1270) * 10;
}

} // namespace kwbtest
