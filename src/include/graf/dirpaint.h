// Directors: the ellipse with its crescent shadow, the plugs on its rim
// (director ports above, director links below) with their lines, the
// associations between its sockets drawn inside while a selection is
// marked, the title and the port addresses. The kind's entries are the
// paint driver's (graf/painters.h). A record of another type, an
// unexpected link target or an association without a route or static mark
// is an internal failure. User-interface thread only, inside a paint pass.
#pragma once

#include <cstdint>

#include <plat/gdi.h>

#include "objs/records.h"

void dir_paintGraphics(tagDIR* director, HDC dc);
// Whether the port was in the clip.
BOOL dirPort_paintGraphics(tagDIRPORT* port, HDC dc);
void dirLink_paintGraphics(tagDIRLINK* link, HDC dc);
// Drawn with R2_NOTXORPEN, so that an association drawn twice vanishes.
void dir_paintAssociations(tagDIR* director, HDC dc);

void dir_paintText(tagDIR* director, HDC dc);
void dirPort_paintText(tagDIRPORT* port, HDC dc);
void dirLink_paintText(tagDIRLINK* link, HDC dc);
// The text walk's callback: `data` points to the DC; always 1.
int32_t dirPkg_paintListTextThis(tagHEADER* director, void* data);

// How director titles are laid out. Where neither of the title font
// classes is legible a director keeps the mode of the director painted
// before it, from paint to paint; the first director finds multi-line
// mode with a first-line offset of 0.
struct DirTitleMode {
    bool multiLine = true;
    int32_t firstLineOffset = 0;
};
DirTitleMode dir_titleMode();
// Back to the first director's mode (tests).
void dir_resetTitleMode();
