// The performance-data client. Stand-ins until it is built: the calls record
// themselves in the call log, and no performance data is ever available.
#pragma once

bool tpxc_isPerformanceDataAvailable();
// Forgets the resource cache and the client of the performance data.
void tpxc_resetPerformanceData();
