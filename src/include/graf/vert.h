// The diagram's vertical layout: the bands, the lane tables and the cabinet
// rows. Stand-ins until it is built: each records its call in the call log.
#pragma once

#include <cstdint>

// Frees the lane tables.
void vert_freeLanes();
// Stacks the bands and lets the build recompute the extents; the stand-in
// stacks none: it sets the diagram's bottom below the title and the height
// below it.
void layoutVertical();
// Places the cabinets from x (in crop mode only the marked ones) and returns
// the end of their widest row; the stand-in places none and returns x.
int32_t placeCabinets(int32_t x, bool onlyMarked);
