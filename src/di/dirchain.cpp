#include "di/dirchain.h"

namespace {

int32_t& portPortCacheClears()
{
    static int32_t calls = 0;
    return calls;
}

} // namespace

void dir_clearPortPortCache()
{
    ++portPortCacheClears();
}

int32_t dir_clearPortPortCacheCalls()
{
    return portPortCacheClears();
}

void dir_resetPortPortCacheCalls()
{
    portPortCacheClears() = 0;
}
