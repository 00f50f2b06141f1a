// The printed cable reports: "Cables", each used cable end of the collector
// scope with its two ends, cable and page references, and "Unused Cables",
// every cable kept unused with its last use. Both run inside the print job
// after the diagram was rebuilt; false when a page could not be started.
#pragma once

#include <cstdint>

#include <plat/gdi.h>

bool rpt_cab_printUsedCables(HDC dc, int32_t scope);
bool rpt_cab_printUnusedCables(HDC dc);
// The entries of the printed-report table.
bool rpt_cab_printUsedCablesOfScope(HDC dc);
int32_t rpt_cab_countUsedCables(int32_t collectorScope);
