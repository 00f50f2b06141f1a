// The director boxes of the switch band: placed at the running x clear of
// page boundaries, centred on y 0 until the band is known, with their
// plugs laid out on the rim. User-interface thread only, inside one
// diagram build.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Places the director sized by snk_sizeDirector from x (moved past a page
// boundary the box would cross) and lays out its plugs; returns its right
// edge, which the plug layout may have widened.
int32_t graf_dir_place(tagDIR* director, int32_t x);
// Moves the director, its placed plugs and their attach points by dx.
void graf_dir_offset(tagDIR* director, int32_t dx);
