// The whole diagram as a picture file: what the display shows at actual
// size from the diagram's top left corner, page frame and shadow included,
// written as a PNG. User-interface thread only.
#pragma once

#include <cstdint>

// The size rule. With the display's resolution d (LOGPIXELSX x 10, 960 at
// 96 dpi; the same down with LOGPIXELSY), a zoom z in thousandths and the
// page margin m = ceil(1270 / d) units (five pixels at actual size, room
// for the shadow), a diagram W units wide is drawn
//     width = (W + m) * z / 1000 * d / 254
// pixels wide (integer division from left to right, as the display's
// mapping computes it), and likewise its height. z is the wanted zoom when
// that picture is within the platform's surface bound (a side of at most
// PLAT_SURFACE_MAX_SIDE pixels, at most PLAT_SURFACE_MAX_BYTES of 32-bit
// pixels), else the largest z below it at which it is. No z fits only a
// diagram beyond the bound at zoom 1 as well, or a resolution not above 0.
// The picture wants actual size, or the zoom at which the units' texts and
// volume serials (font class 6) are legible when that is larger.
struct DiagramPng {
    int32_t zoom;
    int32_t marginX;
    int32_t marginY;
    int32_t width;
    int32_t height;
};
// The rule for a diagram of width x height units at resolutions dx, dy and
// the wanted zoom; false when no zoom fits.
bool graf_diagramPngSize(int32_t width, int32_t height, int32_t dx, int32_t dy, DiagramPng* size,
                         int32_t wanted = 1000);
// The zoom the picture wants after the last build.
int32_t graf_diagramPngZoom();

// Paints the diagram as it is placed now, at the size the rule gives for
// it and the display's resolution, into a memory DC and writes it to the
// host path. The view (zoom, scroll position) is as before afterwards.
// False when no zoom fits, the surface cannot be had or the file cannot be
// written; `written` receives the size either way when it is not null.
bool graf_writeDiagramPng(const char* path, DiagramPng* written = nullptr);

// After a build: with KWB_DIAGRAM_PNG naming a file, the picture is written
// there and "picture: <file>, <w> x <h> pixels" noted in a scripted run's
// transcript. Builds for a printer draw no picture: the screen shows
// nothing of the diagram while printing.
void picture_afterBuild();
