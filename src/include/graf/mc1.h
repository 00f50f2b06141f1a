// The processor boxes of the processor band: the label widths that size
// them, and the placing, widening and moving of a processor with its
// channel subsystems, partitions and channel paths, from the lists of the
// machine table. Boxes keep clear of page boundaries while the page margins
// are in effect. User-interface thread only, inside one diagram build.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Measures the processor and partition texts of every processor of the
// machine table; the widths hold until the next measure. Each is the widest
// text plus a fifth, and the two label widths gnChpidPitch more; with no
// processor they equal gnChpidPitch and the CSS box width is 0.
void graf_mc1_measureTexts();
int32_t graf_mc1_machineLabelWidth();
int32_t graf_mc1_partitionLabelWidth();
int32_t graf_mc1_cssBoxWidth();

// The width the processor needs in the horizontal band.
int32_t graf_mc1_requiredWidth(tagMACHINE* machine);
// Places the processor with its CSSs, partitions and paths from x; returns
// its right edge.
int32_t graf_mc1_place(tagMACHINE* machine, int32_t x);
// Where the partition column of a multi-CSS processor laid out from x
// begins in the vertical view; the painters draw its inner lines from it.
int32_t graf_mc1_partitionColumnX(tagMACHINE* machine, int32_t x);
// Moves the processor and everything in it by dx.
void graf_mc1_offset(tagMACHINE* machine, int32_t dx);

// 1 when the last placement moved the record's column onto the next page:
// a processor's partition column, a CSS of a multi-CSS processor, a
// channel path. Processors and CSSs keep it beside their records, whose
// images have no room for it; measuring the texts clears it.
int32_t graf_mc1_pageMoved(const tagHEADER* record);
