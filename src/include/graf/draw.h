// The line primitives every connection line of the diagram is drawn with,
// the pens of one graphics pass, the small symbols of the boxes and the
// ellipse geometry of directors. Coordinates are diagram units. While a
// graphics pass runs the primitives draw at 2^s steps per unit (s up to 3,
// chosen by draw_preparePens), and outside the Windows NT family they clamp
// coordinates into the 16-bit range the older family can draw. Printing and
// report pages learn from every primitive whether it met the page.
// User-interface thread only.
#pragma once

#include <cstdint>

#include <plat/gdi.h>

struct tagDIR;

// The line pens of a graphics pass.
enum DrawPen : int32_t {
    DRAWPEN_HIGHLIGHT,
    DRAWPEN_HIGHLIGHT_TRUNK,
    DRAWPEN_HIGHLIGHT_DASHED,
    DRAWPEN_MARKED_CONNECTION,
    DRAWPEN_CABLE,
    DRAWPEN_SERIAL,
    DRAWPEN_SERIAL_TRUNK,
    DRAWPEN_PERMANENT,
    DRAWPEN_PERMANENT_TRUNK,
    DRAWPEN_DASHED,
    DRAWPEN_DOTTED_CONNECTION,
    DRAWPEN_COUNT
};

// Chooses the shift and the clamp limits from the DC's window origin and
// extent and creates the pen set and the warning brushes.
void draw_preparePens(HDC dc);
// Deletes them; the shift is 0 again.
void draw_deletePens();
// The pen, warning pen or warning brush (visual warning index 0 to 9) of
// the pass; null outside a pass.
HPEN draw_pen(DrawPen pen);
HPEN draw_warningPen(int32_t index);
HBRUSH draw_warningBrush(int32_t index);
// The width of the crossbar matrix's line pens in the pass.
int32_t draw_connectivityPenWidth();
// The coordinate shift of the pass, 0 to 3.
int32_t draw_shift();
// The diagram length of `pixels` device pixels in the DC's mapping.
int32_t draw_pixelsToUnits(HDC dc, int32_t pixels);
// The width of a pen of nominal width `a` (shifted units) by the pen width
// rule: `a` when that is wider than 4 device pixels, else 4 pixels, at most
// 2 x 2^s units (4 x 2^s when printing).
int32_t draw_penWidth(HDC dc, int32_t a);

// Tests set the platform family the next passes see: 1 the NT family, 0
// the older one, -1 the platform's own answer.
void draw_setWindowsNTForTest(int32_t family);

void draw_line(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, HPEN pen);
// A line in the pen the device context holds, as it maps: for frames and
// samples drawn outside the diagram's layers.
void draw_plainLine(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void draw_polyline(HDC dc, const POINT* points, int32_t count, HPEN pen);
// A trunk cable's polyline gets fork marks at the ends asked for.
void draw_cablePolyline(HDC dc, const POINT* points, int32_t count, HPEN pen, BOOL forkAtStart, BOOL forkAtEnd);
void draw_arc(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
              int32_t xEnd, int32_t yEnd, HPEN pen);
BOOL draw_segmentMeetsRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t left, int32_t top, int32_t right,
                           int32_t bottom);

// An arrow in the box: 1 up-down with its head below, 2 with its head left,
// 3 with its head right, 4 a bar without head; another direction is an
// internal failure.
void draw_arrow(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t direction);
// The partition-access marks of channel paths, shapes 0 to 4 (another
// shape is an internal failure).
void draw_accessMark(HDC dc, const RECT& box, int32_t shape, BOOL filled, BOOL highlighted);
// The library's star bitmap at the size: only its black pixels are painted.
void draw_bitmapMark(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height);
// The system's check mark at its menu size.
void draw_checkMark(HDC dc, int32_t x, int32_t y);
// The star bitmap's resource number; the library registers it at start-up.
inline constexpr UINT DRAW_STAR_BITMAP = 101;
void draw_registerBitmaps();

// Ellipse offsets of semi-axes (ax, ay): the y offset at horizontal offset
// x and the x offset at vertical offset y, truncated; a semi-axis of 0
// gives 0.
int32_t ellipse_yAtX(int32_t ax, int32_t ay, int32_t x);
int32_t ellipse_xAtY(int32_t ax, int32_t ay, int32_t y);
// Where a director link at x meets the lower half of its director's
// ellipse, and a director port at x the upper half.
POINT ellipse_linkPoint(const tagDIR* dir, int32_t x);
POINT ellipse_portPoint(const tagDIR* dir, int32_t x);
// `count` points on the ellipse in the box, from 270 degrees on.
void ellipse_polygon(POINT* points, int32_t count, int32_t width, int32_t height, int32_t left, int32_t top);
