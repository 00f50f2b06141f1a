// Crossbar switches: the box with its port strip on top and its link
// column on the right, the connectivity matrix in its body (one line per
// port and link, a dot per connection), the ports' and links' lines and
// texts, and the matrix of one stored configuration that dialogs and
// reports draw. The kind's entries are the paint driver's
// (graf/painters.h). A record of another type is an internal failure.
// User-interface thread only; the diagram painters inside a paint pass.
#pragma once

#include <cstdint>

#include <plat/gdi.h>

#include "objs/records.h"

void switch_paintGraphics(tagSWITCH* crossbar, HDC dc);
// Whether the port was in the clip.
BOOL xbarPort_paintGraphics(tagPORT* port, HDC dc);
void xbarLink_paintGraphics(tagLINK* link, HDC dc);
// The matrix of the shown configuration in the box; a switch without
// ports or links gets none.
void switch_paintConnectivity(HDC dc, tagSWITCH* crossbar, const RECT& box, BOOL selected);

void switch_paintText(tagSWITCH* crossbar, HDC dc);
void xbarPort_paintText(tagPORT* port, HDC dc);
void xbarLink_paintText(tagLINK* link, HDC dc);

// The matrix of configuration `config` in the box: ports firstPort ... in
// `columns` columns, links firstLink ... in `rows` rows, report lines of
// `lineWidth`. For the diagram it takes the pass's pens and consumes the
// crossbar-hop marks of the ports and links it draws. With no rows or
// columns nothing is drawn. The result of the last drawing call.
BOOL switch_paintConfigConnectivity(HDC dc, tagSWITCH* crossbar, int32_t config, const RECT& box, int32_t firstPort,
                                    int32_t portCount, int32_t columns, int32_t firstLink, int32_t linkCount,
                                    int32_t rows, int32_t lineWidth, BOOL forDiagram);
