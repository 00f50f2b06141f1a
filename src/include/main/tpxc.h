// The performance-data client. Stand-ins until it is built: the calls record
// themselves in the call log, and no performance data is ever available.
#pragma once

#include <plat/core.h>

bool tpxc_isPerformanceDataAvailable();
// Forgets the resource cache and the client of the performance data.
void tpxc_resetPerformanceData();
// Opens the performance data of an object (the root for none).
void tpxc_showPerformanceData(HWND owner, void* object);
