// The controller boxes of the controller band: channel adapters with their
// CU interfaces on the upper edge, device adapters with their device
// interfaces on the lower edge, laid out through the interface table for
// the whole controller (adapters of its segments interleaved) or segment by
// segment. User-interface thread only, inside one diagram build.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Places the controller from x and returns the x after it; 0 for a
// controller the diagram does not include, x itself for a control unit
// inside a director and for a linkage controller, which have no box.
int32_t graf_pcu_place(tagCONTROLLER* controller, int32_t x);
// The width the controller's adapter rows need.
int32_t graf_pcu_width(const tagCONTROLLER* controller);
// Moves the controller with its segments, adapters and interfaces by dx,
// their line x at their boxes' middles; the interfaces' extents stay.
// Returns the new right edge.
int32_t graf_pcu_offset(tagCONTROLLER* controller, int32_t dx);
