#include "support/fixed_zone.h"

#include <cstdlib>
#include <ctime>

#include "plat/clock.h"

namespace kwbtest {

FixedZone::FixedZone(const char* tz)
{
    const char* previous = std::getenv("TZ");
    hadTz_ = previous != nullptr;
    if (hadTz_)
        oldTz_ = previous;
    set(tz);
    plat_useVirtualClock(0);
}

FixedZone::~FixedZone()
{
    plat_useRealClock();
    if (hadTz_)
        ::setenv("TZ", oldTz_.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

void FixedZone::set(const char* tz)
{
    ::setenv("TZ", tz, 1);
    ::tzset();
}

} // namespace kwbtest
