// The master configuration file's sharing state and the host's operating
// system, as the call layer keeps them. Stand-ins until the call layer's
// master-configuration-file calls are built: they give the standalone
// answers (sharing as last set, off at start; not the hypervisor).
#pragma once

#include <cstdint>

// 0 off, 1 on, 2 on and read-only.
int32_t rh_getMCFenabled();
int32_t rh_setMCFenabled(int32_t state);
// True when the host runs under the hypervisor operating system.
int32_t rh_HostIsHollo();
// For tests: the answer of rh_HostIsHollo; returns the previous one.
int32_t rh_setHostIsHolloStandIn(int32_t hollo);
