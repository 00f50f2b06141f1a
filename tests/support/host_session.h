// A host session for tests above the request library: the session's HSI
// record carrying the feature bits of a host at a HOM version, and its end,
// which leaves no session behind.
#pragma once

#include <cstdint>
#include <cstring>

#include "hi/rhver.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"

namespace kwbtest {

class HostSession {
public:
    // A valid session with a host of major.minor and these feature bits.
    void start(uint32_t major, uint32_t minor, uint32_t features)
    {
        std::memset(hsi_, 0, sizeof hsi_);
        std::memcpy(hsi_, "HSI ", 4);
        le_put32(hsi_ + 4, HSI_SIZE);
        le_put32(hsi_ + HSI_FEATURES, features);
        rhSetSessionHSI(hsi_);
        rhSetSessionValid(1);
        objs_setCurrentHOMVersion(static_cast<int32_t>(rhPackVersion(major, minor)));
    }
    static void end()
    {
        rhSetSessionValid(0);
        rhSetSessionHSI(nullptr);
        objs_setCurrentHOMVersion(0);
    }

private:
    uint8_t hsi_[HSI_SIZE];
};

} // namespace kwbtest
