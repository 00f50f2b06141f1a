// The live status of the diagram and the performance-data client. Stand-ins
// until they are built: the calls record themselves in the call log, and no
// performance data is ever available.
#pragma once

void diagramStatus_init();
bool tpxc_isPerformanceDataAvailable();
// Forgets the resource cache and the client of the performance data.
void tpxc_resetPerformanceData();
