// The connector rows of the diagram: how many patchports and converters
// stand stacked above a cable end or below a cable source, and which row
// each takes. Stands in until the connection lanes are built: the reset
// does nothing and the assigners record their calls in the call log.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Empties every zone's rows at the start of a build.
void resetConnectorRows();
// Rows of the connectors above the cable end (CU interface, crossbar port,
// director port), from the stagger level.
void assignRowsAboveEnd(tagHEADER* end, int32_t level);
// Rows of the connectors below the cable source (channel path, director
// link), from the stagger level.
void assignRowsBelowSource(tagHEADER* source, int32_t level);
