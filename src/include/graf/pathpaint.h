// The channel paths of the processor band: each path's cells with their
// partition-access marks, the highlight line to its partitions, the span
// marker of a spanned CHPID, the stub under the box and the connection line
// the layout routed, and the path's texts. The processor painter
// (graf/procpaint.h) calls them for every path of a processor, in its
// passes. User-interface thread only, inside a paint pass.
#pragma once

#include <cstdint>

#include <plat/gdi.h>

#include "objs/ocl.h"
#include "objs/records.h"

// The channel subsystems a CHPID can span.
inline constexpr int32_t PATHPAINT_CSS_SLOTS = 8;

// The instance a spanned CHPID is drawn at in the vertical processor view:
// its instance in the first channel subsystem of its mask (CSS 0 first)
// that has one; any other CHPID is its own. Null for null.
tagHCHPID* pnt_representativeHChpid(tagHCHPID* chpid);

// Cells, access marks, highlight line, span marker, stub and connection.
void path_paintGraphics(tagPATH* path, HDC dc);
// The short line under the path, from the band bottom one row spacing
// down; with patchports shown, to a patchport with nothing below, further
// down to the patchport.
void path_paintStub(tagPATH* path, HDC dc, HPEN pen);
// The arrow under a spanned CHPID of a multi-CSS processor in the
// horizontal view: down at the cabled instance, towards it at the others,
// a dash when that instance is not placed.
void path_paintSpanMarker(tagPATH* path, HDC dc);
// The partitions that can use the path and its spanned instances (access
// selector as path_lparSet) appended to *list; instances[c] is the path of
// the instance in channel subsystem c, null where there is none.
int32_t path_collectInstancePartitions(const tagPATH* path, OCL* list, uint16_t selector,
                                       tagPATH* instances[PATHPAINT_CSS_SLOTS]);
// The path's number, PCHID, CSS numbers, partition CHPIDs and cable text.
void path_paintText(tagPATH* path, HDC dc);
// The "c.nn" texts of a path of a multi-CSS processor in the vertical view,
// one row per channel subsystem the processor has.
void path_paintCssNumbers(tagPATH* path, HDC dc);
// Whether an object on one of the path's routes (its chains, the routes of
// its CU-CHPID links, a channel-to-channel partner) is selected. The
// partition is not consulted.
bool path_isOnMarkedRoute(const tagPATH* path, const tagLPAR* lpar);
