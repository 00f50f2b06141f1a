// The cabinet boxes of the cabinet band: one row per suggested position
// (0 near processors, 1 central, 2 near devices), each with its cursor at
// which the next cabinet of the row is placed. User-interface thread only,
// inside one diagram build.
#pragma once

#include <cstdint>

#include "objs/records.h"

constexpr int32_t CABINET_ROWS = 3;

// Sets every row's cursor to the band's start x, before the cabinets are
// placed.
void graf_pan_resetCabinetCursors(int32_t x);
// Where the row of the suggested position places its next cabinet.
int32_t graf_pan_cabinetCursor(int32_t position);
// Places the cabinet at its row's cursor, moved past a page boundary it
// would cross, and advances the cursor. A suggested position outside 0..2
// is an internal failure.
void graf_pan_placeCabinet(tagCABINET* cabinet);
