// The processor band's boxes: a processor with its drop shadow, title row,
// partition rows and the grid its channel paths cross, the channel-subsystem
// blocks of a multi-CSS processor, and their texts. The processors' entries
// themselves are the paint driver's (graf/painters.h); each calls the
// channel-path painter (graf/pathpaint.h) for every path of the processor.
// A null record or one of another type is an internal failure.
// User-interface thread only, inside a paint pass.
#pragma once

#include <plat/gdi.h>

#include "objs/records.h"

// One partition's mark fill and, with select cables on, the highlight line
// from the partition to its used channel paths.
void lpar_paintGraphics(tagLPAR* lpar, HDC dc);
// Its name and, with the partition-description preference, description.
void lpar_paintText(tagLPAR* lpar, HDC dc);
// One channel subsystem of a multi-CSS processor: its mark fill.
void pcs_paintGraphics(tagPCS* pcs, HDC dc);
// Its label "CSSn", written rotated across the box.
void pcs_paintText(tagPCS* pcs, HDC dc);
