// The platform's virtual clock for one scope, standing at 0 at the start;
// the real clock comes back afterwards.
#pragma once

#include "plat/clock.h"

namespace kwbtest {

struct VirtualClock {
    VirtualClock() { plat_useVirtualClock(0); }
    ~VirtualClock() { plat_useRealClock(); }
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;
};

} // namespace kwbtest
