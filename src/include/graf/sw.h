// The crossbar switch boxes: the ports side by side from the running x,
// the links stacked in one column right of them, and room after the box
// for the lanes of the used links. User-interface thread only, inside one
// diagram build.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Places the switch with its ports and links from x, moved past a page
// boundary it would cross; returns the x after its trailing room.
int32_t graf_sw_place(tagSWITCH* crossbar, int32_t x);
// Moves the switch, its ports (with their extents) and links by dx;
// returns the new right edge.
int32_t graf_sw_offset(tagSWITCH* crossbar, int32_t dx);
