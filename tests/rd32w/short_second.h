// A time-out second of 100 ms while it stands, for a test that waits a
// time-out out: the transport's time-outs are whole seconds.
#pragma once

#include "yc0.h"

namespace kwbtest {

class ShortSecond {
public:
    static constexpr int32_t ms = 100;
    ShortSecond() { yc0_setSecondForTest(ms); }
    ~ShortSecond() { yc0_setSecondForTest(1000); }
    ShortSecond(const ShortSecond&) = delete;
    ShortSecond& operator=(const ShortSecond&) = delete;
};

} // namespace kwbtest
