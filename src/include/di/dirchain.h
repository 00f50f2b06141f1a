// Chained directors and the port-to-port cache of routes through them.
// Partial: dropping the cache counts its calls; the cache comes with the
// route queries.
#pragma once

#include <cstdint>

// Drops the director port-to-port cache; it is rebuilt at its next use.
void dir_clearPortPortCache();

// Calls of dir_clearPortPortCache so far.
int32_t dir_clearPortPortCacheCalls();
void dir_resetPortPortCacheCalls();
